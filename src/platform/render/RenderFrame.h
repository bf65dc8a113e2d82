// The seam between the engine and a renderer: plain data the engine's
// components fill every frame. Nothing here owns what it points at; the
// pointers only have to stay valid until the call that takes them returns.
//
// One frame, in this order:
//   renderer.BeginFrame(drawableWidth, drawableHeight);
//   for each enabled camera, by ascending depth:
//       renderer.DrawCamera(camera, items, environment);
//   renderer.DrawUI(drawList);          // optional, after every camera
//   renderer.EndFrame();
//   renderer.ReadPixels();              // optional: the finished frame
//   window.Swap();
//
// Space: the engine's own (left-handed, Y up, Z forward). worldToCamera
// maps world points to camera space, where the camera looks along +Z with Y
// up (the inverse of the camera's unscaled local-to-world matrix); the
// renderer alone converts to the graphics API's clip space.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"

class Mesh;
class Material;
class RenderTexture;
class Texture;

// One submesh of one mesh drawn with one material at one place.
struct RenderItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4x4 model;        // local to world
    uint32_t layer = 0;     // 0..31, tested against RenderCamera::cullingMask
    bool castShadows = true;     // both these and the material's flags must agree
    bool receiveShadows = true;
    // Moved lately: drawn into the shadow map every frame, while still
    // casters are drawn once and kept.
    bool dynamic = false;
};

enum class CameraClearFlags {
    Skybox = 1,      // drawn as the solid clear colour
    SolidColor = 2,
    Depth = 3,       // keeps the colour, clears depth
    Nothing = 4,
};

struct RenderCamera {
    Matrix4x4 worldToCamera;
    bool orthographic = false;
    float orthographicSize = 5;   // half the viewport's height in world units
    float fieldOfView = 60;       // vertical, degrees
    float nearClip = 0.3f, farClip = 1000;
    Rect viewport{0, 0, 1, 1};    // normalised, origin bottom-left of the target
    RenderTexture* target = nullptr;  // null: the screen
    Color clearColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;              // the caller draws cameras in ascending depth
    uint32_t cullingMask = 0xffffffffu;
    bool shadows = true;          // sun shadows wanted in this view

    // Clip-space projection for a viewport of this aspect (width / height).
    Matrix4x4 ProjectionMatrix(float aspect) const;
    // The viewport in whole pixels of a target of the given size.
    Rect PixelViewport(int targetWidth, int targetHeight) const;
    // The camera's world position and viewing direction.
    Vector3 Position() const;
    Vector3 Forward() const;
};

struct RenderEnvironment {
    Color ambient{0.6f, 0.64f, 0.72f, 1};         // light from the sky (upward faces)
    Color ambientGround{0.44f, 0.42f, 0.4f, 1};   // light bounced from the floor (downward faces)
    Vector3 sunDirection{-0.35f, -0.85f, 0.4f};   // the direction the light travels
    Color sunColor{1, 0.96f, 0.9f, 1};
    float sunIntensity = 0.9f;
    bool shadows = true;
    float shadowStrength = 0.6f;  // 0 no darkening, 1 black shadows
    int qualityLevel = 2;         // 0 Low .. 3 Ultra
};

// Interface geometry in screen pixels of the drawable, origin bottom-left.
struct UIVertex {
    Vector2 pos;
    Vector2 uv;
    Color color = Color::white();  // straight alpha, multiplied with the texture
};

struct UIDrawCommand {
    const Texture* texture = nullptr;  // a Texture2D or RenderTexture; null draws plain colour
    Rect clip;                         // pixels, origin bottom-left; zero size: no clipping
    uint32_t firstIndex = 0, indexCount = 0;
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UIDrawCommand> commands;  // drawn in order, blended over what is below
    void Clear();
    // Appends a quad (pixels; uv with v up), joining the last command when
    // it has the same texture and clip.
    void AddQuad(const Rect& rect, const Rect& uv, Color color, const Texture* texture, const Rect& clip = Rect());
    // False when a command or an index points past the arrays; renderers
    // then skip the whole list (a missing frame of UI beats reading past a buffer).
    bool InRange() const;
};

// What the last frame did, for tests and the developer overlay.
struct RenderStats {
    int cameras = 0;
    int itemsSubmitted = 0;   // handed to DrawCamera
    int itemsVisible = 0;     // left after the layer mask and view culling
    int drawCalls = 0;        // including shadow passes and the interface
    int shadowCasters = 0;    // items drawn into the shadow map (still and moving)
    int shadowPasses = 0;     // times the still casters were drawn again
    int uiCommands = 0;
    int uiTriangles = 0;
};
