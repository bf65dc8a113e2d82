// The warehouse manager's speech bubbles: shows one bubble at a time with
// its localized text, and the extra elements that go with it (an arrow at
// the loot pallet, a highlighted button). Used by the first visit to the
// main menu and by the tutorial level.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Animator;
class GameObject;

class ManagerTalking : public Behaviour {
    COMPONENT(ManagerTalking)
public:
    // Each bubble holds a label with a localization key.
    std::vector<Ref<GameObject>> _dialogues;
    // Same indexing as the bubbles; entries may be empty.
    std::vector<Ref<GameObject>> _additionalElementsToShow;
    Ref<Animator> _animator;
    // Where the manager stands in 3D for the picture of him, when he is drawn
    // that way: shown while he is, so its camera only draws while he talks.
    Ref<GameObject> _stage;

    void OnEnable() override;
    void OnDisable() override;
    void Say(int _dialogueID);

private:
    static void ShowBubbleText(GameObject& bubble);
    void ShowAdditionalElement(int id);
};
