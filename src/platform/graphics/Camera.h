// A camera: perspective or orthographic, a normalised viewport, a depth
// order, and an optional render texture target. The camera looks along its
// object's forward (+Z).
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/graphics/Assets3D.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"

class Camera : public Behaviour {
    COMPONENT(Camera)
public:
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};
    float depth = 0;
    Color backgroundColor{0.74f, 0.82f, 0.9f, 1};
    int clearFlags = 2;  // 1 skybox (drawn as colour), 2 solid colour, 3 depth only, 4 nothing
    uint32_t cullingMask = 0xffffffffu;
    bool allowShadows = true;
    TextureRef targetTexture;  // a render texture ("rt:NAME") or none
    // A render-texture camera draws only when something it sees changed;
    // set this when its picture must be drawn every frame anyway.
    bool redrawEveryFrame = false;

    // The first enabled camera of an active object tagged "MainCamera".
    static Camera* main();
    static std::vector<Camera*> allCameras();

    float aspect() const;
    // The camera's rectangle in screen (or target) pixels, origin bottom-left.
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Screen points are pixels with the origin bottom-left; z is the
    // distance along the camera's forward.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 TargetSize() const;
};
