// The route a careful good driver takes through a level, measured on the
// floor plan: from the start to each pallet in turn (the stand in front of
// its entry side), on to its zone, and to the finish; and the shortest tour
// of the four letters. The challenge times of a level come from it (see
// docs/levels.md), and a test keeps every level's times in step with its
// plan.
#pragma once
#include "level/LevelFile.h"

class LevelRoute {
public:
    // Average speed over a level, seconds on the forks per pallet (in, lift,
    // back out, set down), and the extra seconds for each raised place,
    // where the forks must be brought to a shelf's or a dock's height.
    static constexpr float kPace = 1.3f;
    static constexpr float kSecondsPerPallet = 8;
    static constexpr float kSecondsPerRaisedPlace = 4;

    // The level must have passed the validator.
    static LevelRoute Of(const LevelFile& level);

    float metres = 0;         // start, pallets and zones in order, finish
    float letterMetres = 0;   // start and the shortest tour of the four letters
    int pallets = 0;
    int raisedPlaces = 0;     // raised pallets and deliveries to raised zones

    float FinishSeconds() const;
    float LetterSeconds() const { return letterMetres / kPace; }
};
