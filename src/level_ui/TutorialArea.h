// The tutorial level's chain of dialogues, spoken by the warehouse manager,
// and the sound question he asks. Owned by the in-level interface, which
// keeps the scene's names for this state and forwards its operations here;
// delayed steps are invoked on the interface by those operations' names.
#pragma once
#include "platform/engine/Ref.h"

class GameObject;
class UIManager;

class TutorialArea {
public:
    explicit TutorialArea(UIManager& ui) : ui_(ui) {}
    TutorialArea(const TutorialArea&) = delete;
    TutorialArea& operator=(const TutorialArea&) = delete;

    int _currentTutorialPopup = 0;
    Ref<GameObject> _talkingManager, _talkingManagerModel, _talkingManagerDialogueWindow, _cameraBg;

    // The tutorial starts with the HUD and most controls away.
    void Prepare();
    void ShowDialogue(int id);
    // The bubble's button: the next dialogue, or back to driving.
    void Continue();
    void TweenManagerIn();
    void ShowDialogueWindow();
    void TweenManagerOut();
    void DisableManager();
    void EnableSoundAndMusic();
    void DisableSoundAndMusic();

private:
    void BackToDriving();
    void SetSoundAndMusic(int level);

    UIManager& ui_;
};
