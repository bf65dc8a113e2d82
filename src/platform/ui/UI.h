// The interface toolkit's entry points for the rest of the engine and for
// game code.
//
// Drawing: after LateUpdate every frame the toolkit builds one draw list of
// every visible widget (pixels of the drawable, origin bottom-left, straight
// alpha). The render system draws `UI::CurrentDrawList()` after every camera
// (the toolkit hands it over with RenderSystem::SetUISource).
//
// Seams with defaults that tests may replace (null restores the default):
//  - `SetWorldToScreen`: how anchors see 3D objects; by default through the
//    main camera's WorldToScreenPoint (pixels, origin bottom-left, z = depth).
//    Without a main camera anchors to 3D objects stay where they are.
//  - `SetTextureResolver`: textures by name for UITexture; by default the
//    texture library and the cameras' render textures ("rt:NAME").
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderFrame.h"

class Texture;
class UIRoot;
class UISystem;

namespace UI {
// The running engine's interface system; null without an engine.
UISystem* System();
// The last draw list built, or null when no engine runs.
const UIDrawList* CurrentDrawList();

// Lets go of every touch the toolkit holds (no clicks).
void ReleaseAllTouches();
// True when that finger (-1 the mouse) is held by a widget or is over one.
bool IsPointerOverWidget(int fingerId);

// The game's sound volume (0..1); multiplies the toolkit's click sounds.
void SetSoundVolume(float volume);
float soundVolume();

// Virtual pixels of a root to screen pixels.
Matrix4x4 RootToPixels(const UIRoot& root);

using WorldToScreenFn = std::function<std::optional<Vector3>(Vector3 world)>;
void SetWorldToScreen(WorldToScreenFn fn);
std::optional<Vector3> WorldToScreenPoint(Vector3 world);

using TextureResolver = std::function<std::shared_ptr<Texture>(const std::string& name)>;
void SetTextureResolver(TextureResolver resolver);
std::shared_ptr<Texture> FindTexture(const std::string& name);
}  // namespace UI
