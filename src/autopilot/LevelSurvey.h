// What the autopilot reads of the running level, the way a player looks at
// the screen: the forklift, the interface, the pallets with their zones, the
// finish, the letters and the poster, the tutorial's zones, the doors and
// barriers, and the floor grid of everything that stands in the way. It
// only reads; it never moves or changes anything.
#pragma once
#include <vector>

#include "autopilot/FloorGrid.h"
#include "platform/engine/Ref.h"
#include "platform/math/Geometry.h"

class BigDoor;
class CollectibleObject;
class Collider;
class Forklift_Controller;
class GameObject;
class LevelManager;
class Mechanism;
class PressurePlate;
class RodeoLevelManager;
class UIManager;
class palletBase;
class tutorialElement;

class LevelSurvey {
public:
    // A door leaf or a boom across the way, with where it stands when shut.
    struct Gate {
        Ref<BigDoor> door;
        Ref<Mechanism> boom;
        Bounds shut;
        std::vector<Ref<PressurePlate>> plates;
    };

    // Finds the level's objects; false while the level is not up yet.
    bool Find();
    // Builds the floor grid from the colliders as they stand now.
    void BuildGrid();
    // Whether a pallet or crash object moved since the grid was built.
    // What moved more than 20 cm since the grid was built.
    std::vector<const GameObject*> Moved() const;

    Forklift_Controller* forklift() const;
    UIManager* ui() const;
    LevelManager* manager() const;
    // A rodeo level's manager, where the level has one instead.
    RodeoLevelManager* rodeo() const;
    const FloorGrid& grid() const { return grid_; }
    FloorGrid& grid() { return grid_; }
    const std::vector<Gate>& gates() const { return gates_; }

    int palletCount() const;
    palletBase* Pallet(int index) const;
    bool Delivered(int index) const;
    // The zone a pallet belongs to (the common one in reversed mode).
    GameObject* ZoneOf(int index) const;
    // The trigger box of a zone or finish in the world.
    static Bounds Area(GameObject& go);
    // The world box of a pallet's own colliders.
    static Bounds PalletBox(palletBase& pallet);
    // The parking place when it is shown: the finish, or the tutorial's end.
    GameObject* Finish() const;
    // Tutorial zones still to pass, in the order of their ids.
    std::vector<tutorialElement*> TutorialZones() const;
    // A tutorial zone whose dialogue cannot be closed.
    static bool LocksForGood(int tutorialId);
    // The sensors that toggle a door.
    std::vector<BigDoor*> DoorSensors(const BigDoor& door) const;
    // The checkpoint of a driving lesson to pass next, while one is shown.
    GameObject* NextCheckpoint() const;
    // A letters lesson: the finish shows once the four letters are in.
    bool LettersOpenTheFinish() const;
    // Letters and the poster still to collect.
    std::vector<CollectibleObject*> Collectibles() const;

private:
    void MarkCollider(Collider& collider);
    std::vector<Vector3> MovablePositions() const;

    Ref<Forklift_Controller> forklift_;
    Ref<UIManager> ui_;
    Ref<LevelManager> manager_;
    Ref<RodeoLevelManager> rodeo_;
    const std::vector<Ref<palletBase>>& pallets() const;
    FloorGrid grid_;
    std::vector<Gate> gates_;
    std::vector<Ref<GameObject>> movables_;
    std::vector<Vector3> movablesAtBuild_;
};
