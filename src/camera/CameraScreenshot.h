// Capture tool for background pictures: a key renders a camera into its
// render texture and writes it to <data folder>/Backgrounds/<n>.png.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Camera;

class CameraScreenshot : public Behaviour {
    COMPONENT(CameraScreenshot)
public:
    int fileCounter = 0;
    std::string screenshotKey = "F12";
    Ref<Camera> _camera;

    void LateUpdate() override;
    void Capture();
};
