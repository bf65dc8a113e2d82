// The menu's hidden developer panel: the tap sequence that opens it and its
// test actions. Owned by the menu, which keeps the scene's names for this
// state and forwards its operations here.
#pragma once
#include "platform/engine/Ref.h"

class GameObject;
class mainMenuManager;

class DeveloperArea {
public:
    explicit DeveloperArea(mainMenuManager& menu) : menu_(menu) {}
    DeveloperArea(const DeveloperArea&) = delete;
    DeveloperArea& operator=(const DeveloperArea&) = delete;

    Ref<GameObject> _DevMenu, _alphaIndicator;
    bool _secretComboFirstHit = false, _secretComboSecondHit = false, _secretComboThirdHit = false;
    float devMenuTimer = 1;
    float devMenuCurrentTimer = 0;

    enum class ComboStep { OpenMoney, OpenLetters, CloseLetters };
    void AdvanceSecretCombo(ComboStep step);
    void ClearSecretCombo();
    bool DeveloperMenuRequested() const;

    void ShowDevMenu();
    void HideDevMenu();
    void AddAndRefresh(int cash, int letters, int experience);
    void ResetCashAndLetters();
    void FinishLevels();
    void UnlockChallenges();
    void UnlockCustomization();
    void ForceUnlockSpecialWarehouse();
    void ToggleAlpha();

private:
    mainMenuManager& menu_;
};
