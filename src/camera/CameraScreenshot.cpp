/*
 * Renders a chosen camera into an image on a key press and saves it as a numbered PNG in the
 * persistent data folder. LateUpdate watches the key; Capture does the work and can also be run as
 * a registered operation.
 */
#include "camera/CameraScreenshot.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Application.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/input/Input.h"

REGISTER_COMPONENT(CameraScreenshot);

void CameraScreenshot::Reflect(TypeBuilder<CameraScreenshot>& t) {
    t.field("fileCounter", &CameraScreenshot::fileCounter);
    t.field("screenshotKey", &CameraScreenshot::screenshotKey);
    t.field("_camera", &CameraScreenshot::_camera);
    t.op("Capture", &CameraScreenshot::Capture);
}

void CameraScreenshot::LateUpdate() {
    if (Input::GetKeyDown(screenshotKey)) Capture();
}

void CameraScreenshot::Capture() {
    RenderSystem* rs = RenderSystem::Get();
    // Both are checked before anything is rendered, so a failed press leaves no file and no change
    // to the counter.
    if (!_camera || !rs) {
        Debug::LogError("CameraScreenshot needs a camera that renders into a target texture");
        return;
    }
    Image picture = rs->RenderCameraToImage(*_camera);
    if (picture.empty()) {
        Debug::LogError("CameraScreenshot: camera '" + _camera->name() + "' has no target texture");
        return;
    }
    std::string folder = Application::persistentDataPath() + "/Backgrounds";
    std::error_code ec;
    // The error code overload does not throw. If the folder cannot be made, the write below fails
    // and reports it.
    std::filesystem::create_directories(folder, ec);
    std::string path = folder + "/" + std::to_string(fileCounter) + ".png";
    Status written = picture.WritePng(path);
    if (!written.ok()) {
        // The counter stays, so the next press tries the same name again.
        Debug::LogError("CameraScreenshot could not write " + path + ": " + written.error());
        return;
    }
    // Moves on only after a successful write, so failures leave no gaps in the numbers.
    ++fileCounter;
}
