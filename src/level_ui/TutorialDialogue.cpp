/*
 * Holds the tutorial's order as plain lookups without state; the caller carries out the returned
 * step.
 */
#include "level_ui/TutorialDialogue.h"

// The chains are 0-1-2-3-11-12, 6-7-13 and 8-9, each ending in driving; 4, 5, 10 and 14 stand
// alone. An unknown id gives an empty step that does not return to driving either.
TutorialStep TutorialDialogue::After(int closed) {
    TutorialStep step;
    switch (closed) {
        case 0: step.nextDialogue = 1; break;
        case 1: step.nextDialogue = 2; break;
        case 2:
            step.nextDialogue = 3;
            step.enableDriveControlsLater = true;
            break;
        case 3: step.nextDialogue = 11; break;
        case 6: step.nextDialogue = 7; break;
        case 7:
            step.nextDialogue = 13;
            step.enableForksCameraButton = true;
            break;
        case 8: step.nextDialogue = 9; break;
        case 11: step.nextDialogue = 12; break;
        case 13:
            step.toggleForksCamera = true;
            step.backToDriving = true;
            break;
        case 4:
        case 5:
        case 9:
        case 10:
        case 12:
        case 14: step.backToDriving = true; break;
        default: break;
    }
    return step;
}

bool TutorialDialogue::CharacterSlidesIn(int d) {
    // These are the first dialogues of each chain; later ones find him already there.
    return d == 0 || d == 4 || d == 5 || d == 6 || d == 8 || d == 10;
}

int TutorialDialogue::Spoken(int dialogue, bool steeringWheelMode) {
    // Closing 14 leads to the same step as closing 4, so the swap does not alter the chain.
    if (dialogue == 4 && !steeringWheelMode) return 14;
    return dialogue;
}
