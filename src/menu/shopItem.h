// One item of a shop grid (a driver, forklift type, paint or decal): its
// price in cash or letters, and the looks of its states: locked, unlocked
// (may be bought), bought and in use. The state flags are rebuilt from the
// profile every time the shop is prepared.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

class GameObject;
class UILabel;
class UISprite;
class UIWidget;

class shopItem : public Behaviour {
    COMPONENT(shopItem)
public:
    float _price = 0;
    bool _BuyForLetters = false;
    bool _unlocked = false;
    bool _purchased = false;
    bool _used = false;
    Ref<GameObject> _lockedState;
    Ref<GameObject> _unlockedState;
    Ref<GameObject> _purchasedState;
    Ref<GameObject> _usedState;
    Ref<UILabel> _priceLabel;
    Ref<GameObject> _canBuyBg;
    Ref<GameObject> _cantBuyBg;
    Color _canBuyColor = Color::white();
    Color _cantBuyColor = Color::grey();
    Ref<UILabel> _nameLabel;
    Color _selectedColor = Color::white();
    Color _notSelectedColor = Color::white();
    // Child 0 frames an unlocked item, child 1 a locked one.
    Ref<GameObject> _SelectionObject;
    // The letters icon beside a letters price, tinted by affordability.
    Ref<UISprite> _Ficon;
    Color _FiconYellow = Color::white();
    Color _FiconGrey = Color::grey();

    void Lock();
    void Unlock();
    void Buy();
    void UnlockAndBuy();
    void Use(bool used);
    void Select();
    void Deselect();
    void UpdatePrice();
    void SetPriceOk();
    void SetPriceTooHigh();

private:
    void ShowStates(bool locked, bool unlocked, bool purchased, bool used);
    void ShowFrame(int child, bool shown);
};
