// A game-mode button of the play screen with three looks: locked, the
// test-build ("alpha") lock and unlocked.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

class GameModeMenuButton : public Behaviour {
    COMPONENT(GameModeMenuButton)
public:
    Ref<GameObject> _lockedState;
    Ref<GameObject> _lockedStateAlpha;
    Ref<GameObject> _unlockedState;

    void Lock();
    void LockAlpha();
    void Unlock();
    bool IsUnlocked() const;
};
