// A number that changes whenever anything a camera would draw changes: its
// own settings, the light, and every item it sees (mesh, pose, material,
// textures). Render-texture cameras whose picture would come out the same
// are not drawn again (the menu's forklift on its turntable, the shop's
// preview): on a software rasteriser each of them costs as much as the
// screen. Items out of the camera's mask or view do not count, so another
// stage moving elsewhere does not redraw this one.
#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "platform/render/RenderFrame.h"

class ViewSignature {
public:
    // How far a render texture's picture has come (it changes when its own
    // camera draws it again); other textures have their revision.
    using ContentVersion = std::function<uint64_t(const Texture&)>;

    static uint64_t Of(const RenderCamera& camera, float aspect, std::span<const RenderItem> items,
                       const RenderEnvironment& environment, const ContentVersion& version);
};
