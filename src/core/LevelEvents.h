// What happens in a level that its screens show. The level's objects (the
// manager, the pallets, the letters, the forklift, the rodeo's people and
// balls) emit these; the in-level interface connects to them when it wakes
// and hears them for as long as it lives. The objects never know who
// listens, so nothing below the interface includes it.
//
// Two signals go the other way: the forklift and the camera fill a small
// struct by emitting `readDriveInput` or `readInterface`, and whoever shows
// the controls writes into it. With no interface the structs keep their
// defaults: nothing pressed, nothing locked.
//
// One set per run (EngineContext), so a new engine starts with no listeners.
#pragma once
#include <string>

#include "core/DriveInput.h"
#include "core/Signal.h"

class Behaviour;
class GameObject;

// What the in-level interface answers when the level asks about it.
struct InterfaceState {
    bool present = false;  // an interface answered
    bool controlsLocked = false;
    bool cameraControlLocked = false;
    bool touchingControls = false;
    bool thisLevelIsSpecial = false;
    float mainCameraAspect = 16.0f / 9.0f;
    GameObject* directionalArrowTarget = nullptr;
    GameObject* drivenForklift = nullptr;  // the forklift the controls drive
};

struct LevelEvents {
    // Pallets (and the rodeo's balls and pins) brought home or taken back.
    Signal<> palletDelivered;
    Signal<> palletWithdrawn;
    // A reversed-mode pallet has vanished: its tick (the pallet's first
    // child, may be null) shows over the counter.
    Signal<GameObject*> palletVanished;
    // The level's loot pallet was picked up.
    Signal<> lootPalletCollected;
    // A checkpoint counted; `checkpointChimed` follows once the next one shows.
    Signal<> checkpointCollected;
    Signal<> checkpointChimed;
    // The on-screen arrow points at an object (null: nothing).
    Signal<GameObject*> arrowTargetChanged;
    // A short note slides in (the park-the-forklift hint).
    Signal<const std::string&> hintShown;
    // The level is over: the summary comes (maybe after an advert).
    Signal<> levelEnded;

    // A crash prop was knocked over: seconds added to the clock.
    Signal<GameObject*, float> timePenalty;
    // A rodeo run failed on this object (a person, a wall, a zone).
    Signal<GameObject*> rodeoFailed;

    // Rewards: a letter by its name, the safety poster, the snowball's size.
    Signal<const std::string&> letterCollected;
    Signal<> posterFound;
    Signal<float> snowballGrew;

    // The tutorial route: a dialogue by id, control groups shut or opened,
    // the camera held still or let go.
    Signal<int> tutorialPopup;
    Signal<int> controlsEnabled;
    Signal<int> controlsDisabled;
    Signal<bool> cameraControlLock;

    // A forklift (its Forklift_Controller) asks to be driven: it started
    // outside the menu, not as a computer driver.
    Signal<Behaviour*> forkliftEntered;
    // The forklift's pedals are both up: the pedal travel goes back to 0.
    Signal<> pedalsReleased;

    // Filled by whoever shows the controls, when asked.
    Signal<DriveInput&> readDriveInput;
    Signal<InterfaceState&> readInterface;

    static LevelEvents& Get();

    DriveInput ReadDriveInput() {
        DriveInput input;
        readDriveInput.Emit(input);
        return input;
    }
    InterfaceState ReadInterface() {
        InterfaceState state;
        readInterface.Emit(state);
        return state;
    }

    // The in-level interface on the object "UI Root", without naming its
    // type (the lower folders keep it only to know whether it is there).
    static Behaviour* FindInterface();
};
