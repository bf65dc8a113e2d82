// The tutorial level's chain of dialogues: what closing each dialogue leads
// to, which dialogues bring the manager character in, and which text a
// dialogue speaks in the chosen steering mode.
#pragma once

struct TutorialStep {
    int nextDialogue = -1;           // -1: none follows at once
    bool enableDriveControlsLater = false;  // pedals a second after the next dialogue opens
    bool enableForksCameraButton = false;
    bool toggleForksCamera = false;
    bool backToDriving = false;      // HUD back, character out, forks camera restored
};

class TutorialDialogue {
public:
    static TutorialStep After(int closedDialogue);
    // The manager slides in for these dialogues.
    static bool CharacterSlidesIn(int dialogue);
    // Dialogue 4 explains the wheel; with buttons steering dialogue 14 does.
    static int Spoken(int dialogue, bool steeringWheelMode);
};
