// One safety poster of the collection screen: locked or unlocked, with an
// optional exclamation mark.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

class Poster : public Behaviour {
    COMPONENT(Poster)
public:
    Ref<GameObject> _lockedState;
    Ref<GameObject> _unlockedState;
    Ref<GameObject> _exclamation;

    void Lock();
    void Unlock();
    void ShowExclamation();
    void HideExclamation();
    bool IsUnlocked() const;
};
