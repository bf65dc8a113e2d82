// A training lesson's button: locked, unlocked or completed, with a
// selected look (and a selected look for a locked lesson).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

class GameObject;
class UILabel;

class trainingLevelButton : public Behaviour {
    COMPONENT(trainingLevelButton)
public:
    Ref<GameObject> _lockedState;
    Ref<GameObject> _unlockedState;
    Ref<GameObject> _completedState;
    Ref<GameObject> _selectedState;
    Ref<GameObject> _selectedLockedState;
    Ref<UILabel> buttonName;
    Color _selectedLabelColor = Color::white();
    Color _notSelectedLabelColor = Color::white();

    void Lock();
    void Unlock();
    void Complete();
    void Select();
    void Deselect();
    bool IsLocked() const { return _locked; }

private:
    void ShowStates(bool locked, bool unlocked, bool completed);
    bool _locked = false;
};
