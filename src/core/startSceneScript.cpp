/*
 * Start only launches the coroutine, which resumes at the end of that frame and loads mainMenu in
 * place of this scene.
 */
#include "core/startSceneScript.h"

#include "platform/engine/SceneManager.h"

REGISTER_COMPONENT(startSceneScript);

void startSceneScript::Reflect(TypeBuilder<startSceneScript>&) {}

void startSceneScript::Start() { StartCoroutine(LoadMenuAtEndOfFrame()); }

Coroutine startSceneScript::LoadMenuAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    SceneManager::LoadScene("mainMenu", LoadSceneMode::Single);
}
