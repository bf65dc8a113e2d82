/*
 * Hands out the run's set of level signals and finds the interface by its registered type name,
 * which spares this code its header.
 */
#include "core/LevelEvents.h"

#include "platform/engine/EngineContext.h"
#include "platform/engine/GameObject.h"

LevelEvents& LevelEvents::Get() { return EngineContext::Get<LevelEvents>(); }

Behaviour* LevelEvents::FindInterface() {
    GameObject* root = GameObject::Find("UI Root");
    if (!root) return nullptr;
    const TypeInfo* type = TypeRegistry::Find("UIManager");
    if (!type) return nullptr;
    for (const std::unique_ptr<Component>& c : root->components()) {
        // Components already being destroyed do not count as present.
        if (c->IsDestroying() || !type->isInstance(c.get())) continue;
        return dynamic_cast<Behaviour*>(c.get());
    }
    return nullptr;
}
