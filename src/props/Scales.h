// The four-digit display of a platform scale. Each digit is a mesh whose
// texture coordinates are shifted along a strip of symbols: entry 0 of
// `xOffset` is the blank symbol, entry d + 1 the digit d.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Vector.h"

class Scales : public Behaviour {
    COMPONENT(Scales)
public:
    std::vector<Ref<MeshFilter>> _digits;  // thousands, hundreds, tens, units
    std::vector<float> xOffset;
    int _finalWeightCurrent = 0;           // the value to show; written by the platform
    Ref<GameObject> _powerOffScreen;       // shown while the value is -1

    void SetCurrentWeight(int _newWeight);
    int shownWeight() const { return _finalWeight; }

    void Start() override;
    void Update() override;

private:
    void Draw();
    // Symbol index into xOffset minus one: -1 blank, 0..9 digits.
    std::vector<int> Symbols() const;
    std::vector<Vector2>& BaseUvs(size_t digit);
    std::vector<Vector2>& CurrentUvs(size_t digit);

    int _finalWeight = 0;
    std::vector<Vector2> baseUvs0, baseUvs1, baseUvs2, baseUvs3;
    std::vector<Vector2> currentUvs0, currentUvs1, currentUvs2, currentUvs3;
};
