// Lays out a random delivery level. The warehouse holds every possible
// content switched off; when the scene starts this picks the sun's direction,
// places the letters, and switches on a random choice of cones, obstacles,
// pallets with their pickup markers and delivery spots, and special objects.
// It runs before the level manager starts, and hands it the pickup markers
// and delivery spots in the order the pallets were put in its container.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class LevelManager;

class RandomLevelCreator : public Behaviour {
    COMPONENT(RandomLevelCreator)
public:
    std::vector<Ref<GameObject>> LettersObjects;
    std::vector<Ref<GameObject>> LettersPositions;
    std::vector<Ref<GameObject>> ConeSpawnPositions;  // each with the same variants as children
    int _MinConesToSpawn = 0, _MaxConesToSpawn = 0;
    std::vector<Ref<GameObject>> PotykaczSpawnPositions;  // obstacles; variants as children
    int _MinPotykaczToSpawn = 0, _MaxPotykaczToSpawn = 0;
    std::vector<Ref<GameObject>> PalletsSpawnPositions;  // pallet models as children
    std::vector<Ref<GameObject>> _PalletsPickupObjects;  // the marker of each pallet place, same index
    std::vector<Ref<GameObject>> _PalletsDeliveryObjects;
    int _MinPalletsToSpawn = 0, _MaxPalletsToSpawn = 0;
    Ref<GameObject> _PalletsFolder;
    std::vector<Ref<GameObject>> SpecialObjectsSpawnPositions;
    int _MinSpecialObjectsToSpawn = 0, _MaxSpecialObjectsToSpawn = 0;

    // The layout is made as the scene wakes, before any behaviour starts.
    void Awake() override;
    void CreateLevel();

    // What makes some draw impossible: too few places for a kind's maximum,
    // an inverted range, places of one kind with different variant counts,
    // a pallet place without its marker. Empty when every draw can be made.
    std::vector<std::string> Problems() const;

private:
    Ref<LevelManager> _lm;

    void PlaceLetters();
    void SpawnCones();
    void SpawnPotykacz();
    void SpawnPallets();
    void SpawnSpecialObjects();
};
