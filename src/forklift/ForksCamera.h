// The small camera that looks along the forks. When the scene starts it
// takes its place in the top right of the screen, sized by the screen's
// aspect ratio as the in-level interface measured it.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Geometry.h"

class Camera;

class ForksCamera : public Behaviour {
    COMPONENT(ForksCamera)
public:
    Ref<Camera> _camera;
    float _aspect = 0;

    void Start() override;

    // Normalised viewport (x, y, width, height) for a screen aspect ratio.
    static Rect ViewportFor(float aspect);
};
