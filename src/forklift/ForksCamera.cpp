/*
 * Chooses the viewport slot of the forks camera once, at start, from a screen aspect ratio. The
 * ratio comes from the in-level interface if present, otherwise from the main camera; with
 * neither, the field's own value stands.
 */
#include "forklift/ForksCamera.h"

#include "core/LevelEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"

REGISTER_COMPONENT(ForksCamera);

void ForksCamera::Reflect(TypeBuilder<ForksCamera>& t) {
    t.field("_camera", &ForksCamera::_camera);
    t.field("_aspect", &ForksCamera::_aspect);
}

Rect ForksCamera::ViewportFor(float a) {
    struct Row {
        float minAspect, x, width;
    };
    // Wider screens get a narrower slot so the picture keeps its shape.
    static const Row kRows[] = {
        {2.2f, 0.715f, 0.2f}, {2.1f, 0.699f, 0.213f}, {1.9f, 0.684f, 0.222f},
        {1.7f, 0.644f, 0.25f}, {1.5f, 0.605f, 0.279f},
    };
    // Rows run from widest to narrowest and the first match wins, so their order matters: 16:9
    // (about 1.78) fails 1.9 and takes the 1.7 row, width 0.25.
    for (const Row& row : kRows) {
        if (a >= row.minAspect) return {row.x, 0.648f, row.width, 0.195f};
    }
    // Anything below 1.5 ends here, including an aspect still at 0.
    return {0.525f, 0.648f, 0.335f, 0.195f};
}

void ForksCamera::Start() {
    if (!_camera) _camera = GetComponent<Camera>();
    if (const InterfaceState ui = LevelEvents::Get().ReadInterface(); ui.present) {
        _aspect = ui.mainCameraAspect;
    } else if (Camera* main = Camera::main()) {
        _aspect = main->aspect();
    }
    if (_camera) _camera->rect = ViewportFor(_aspect);
}
