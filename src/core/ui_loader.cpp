#include "core/ui_loader.h"

#include "platform/engine/SceneManager.h"

REGISTER_COMPONENT(ui_loader);

void ui_loader::Reflect(TypeBuilder<ui_loader>&) {}

void ui_loader::Awake() {
    // A restart reloads the level alone; the interface is then gone and comes
    // back here. Never a second copy while one is loaded or on its way.
    if (!SceneManager::IsLoadedOrLoading("Ingame_UI")) SceneManager::LoadScene("Ingame_UI", LoadSceneMode::Additive);
}
