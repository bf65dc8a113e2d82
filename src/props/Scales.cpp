/*
 * Shows a weight by shifting each digit mesh's texture coordinates. Writers change only
 * `_finalWeightCurrent`; Update notices the difference from `_finalWeight`, copies it and redraws,
 * so the meshes are touched only on a change.
 */
#include "props/Scales.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

REGISTER_COMPONENT(Scales);

void Scales::Reflect(TypeBuilder<Scales>& t) {
    t.field("_digits", &Scales::_digits);
    t.field("xOffset", &Scales::xOffset);
    t.field("_finalWeightCurrent", &Scales::_finalWeightCurrent);
    t.field("_powerOffScreen", &Scales::_powerOffScreen);
    t.readonly("_finalWeight", &Scales::shownWeight);
    t.op("SetCurrentWeight", &Scales::SetCurrentWeight);
}

void Scales::SetCurrentWeight(int _newWeight) { _finalWeightCurrent = _newWeight; }

std::vector<Vector2>& Scales::BaseUvs(size_t digit) {
    std::vector<Vector2>* all[4] = {&baseUvs0, &baseUvs1, &baseUvs2, &baseUvs3};
    return *all[digit];
}

std::vector<Vector2>& Scales::CurrentUvs(size_t digit) {
    std::vector<Vector2>* all[4] = {&currentUvs0, &currentUvs1, &currentUvs2, &currentUvs3};
    return *all[digit];
}

void Scales::Start() {
    for (size_t i = 0; i < _digits.size() && i < 4; ++i) {
        if (!_digits[i]) continue;
        // The untouched coordinates are kept because every shift is measured from them; shifting
        // the current ones would add up from draw to draw.
        BaseUvs(i) = _digits[i]->mesh()->uv();
        CurrentUvs(i) = BaseUvs(i);
    }
    // The display starts from `_finalWeight`, replacing any weight written before Start.
    _finalWeightCurrent = _finalWeight;
    Draw();
}

void Scales::Update() {
    if (_finalWeightCurrent == _finalWeight) return;
    _finalWeight = _finalWeightCurrent;
    Draw();
}

// Positions are counted from the right of the written number; a number of
// five or more digits shows its last four.
std::vector<int> Scales::Symbols() const {
    std::string written = std::to_string(_finalWeight);
    // Unwritten places stay blank: 57 gives -1, -1, 5, 7, and 12345 gives 2, 3, 4, 5.
    std::vector<int> symbols(4, -1);
    for (size_t k = 0; k < 4 && k < written.size(); ++k) {
        char c = written[written.size() - 1 - k];
        if (c < '0' || c > '9') continue;  // a minus sign shows as blank
        // For 1234 and k = 1, the character 3 becomes "30", and 30 / 10 puts 3 in the tens place.
        int padded = std::stoi(std::string(1, c) + std::string(k, '0'));
        Debug::Log("Final = " + std::to_string(padded));
        int power = 1;
        for (size_t i = 0; i < k; ++i) power *= 10;
        symbols[3 - k] = padded / power;
    }
    return symbols;
}

void Scales::Draw() {
    if (_finalWeight == -1) {
        if (_powerOffScreen) _powerOffScreen->SetActive(true);
        // The digits keep their last symbols behind the power-off screen.
        return;
    }
    if (_powerOffScreen && _powerOffScreen->activeSelf()) _powerOffScreen->SetActive(false);
    std::vector<int> symbols = Symbols();
    for (size_t i = 0; i < _digits.size() && i < 4; ++i) {
        // The shift by one turns blank (-1) into entry 0 and digit 7 into entry 8. If `xOffset` is
        // too short for the entry, that digit keeps its old symbol.
        size_t entry = static_cast<size_t>(symbols[i] + 1);
        if (!_digits[i] || entry >= xOffset.size()) continue;
        std::vector<Vector2>& uvs = CurrentUvs(i);
        const std::vector<Vector2>& base = BaseUvs(i);
        for (size_t v = 0; v < uvs.size() && v < base.size(); ++v) uvs[v] = {base[v].x + xOffset[entry], base[v].y};
        _digits[i]->mesh()->SetUVs(uvs);
    }
}
