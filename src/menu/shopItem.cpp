/*
 * Switches an item's state objects, selection frame and price colours to match its flags and the
 * player's wallet. The state methods set the flags and pass the matching looks to ShowStates,
 * while Use changes the in-use look alone. Unlock also redraws the price. Nothing here writes to
 * the profile, so whoever calls these methods must store the change.
 */
#include "menu/shopItem.h"

#include <cmath>

#include "core/PlayerDataManager.h"
#include "menu/MenuObjects.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Culture.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

REGISTER_COMPONENT(shopItem);

using MenuObjects::SetShown;

void shopItem::Reflect(TypeBuilder<shopItem>& t) {
    t.field("_price", &shopItem::_price);
    t.field("_BuyForLetters", &shopItem::_BuyForLetters);
    t.field("_unlocked", &shopItem::_unlocked);
    t.field("_purchased", &shopItem::_purchased);
    t.field("_used", &shopItem::_used);
    t.field("_lockedState", &shopItem::_lockedState);
    t.field("_unlockedState", &shopItem::_unlockedState);
    t.field("_purchasedState", &shopItem::_purchasedState);
    t.field("_usedState", &shopItem::_usedState);
    t.field("_priceLabel", &shopItem::_priceLabel);
    t.field("_canBuyBg", &shopItem::_canBuyBg);
    t.field("_cantBuyBg", &shopItem::_cantBuyBg);
    t.field("_canBuyColor", &shopItem::_canBuyColor);
    t.field("_cantBuyColor", &shopItem::_cantBuyColor);
    t.field("_nameLabel", &shopItem::_nameLabel);
    t.field("_selectedColor", &shopItem::_selectedColor);
    t.field("_notSelectedColor", &shopItem::_notSelectedColor);
    t.field("_SelectionObject", &shopItem::_SelectionObject);
    t.field("_Ficon", &shopItem::_Ficon);
    t.field("_FiconYellow", &shopItem::_FiconYellow);
    t.field("_FiconGrey", &shopItem::_FiconGrey);
    t.op("Lock", &shopItem::Lock);
    t.op("Unlock", &shopItem::Unlock);
    t.op("Buy", &shopItem::Buy);
    t.op("UnlockAndBuy", &shopItem::UnlockAndBuy);
    t.op("Use", &shopItem::Use);
    t.op("Select", &shopItem::Select);
    t.op("Deselect", &shopItem::Deselect);
    t.op("UpdatePrice", &shopItem::UpdatePrice);
}

void shopItem::ShowStates(bool locked, bool unlocked, bool purchased, bool used) {
    SetShown(_lockedState, locked);
    SetShown(_unlockedState, unlocked);
    SetShown(_purchasedState, purchased);
    SetShown(_usedState, used);
}

void shopItem::Lock() {
    _unlocked = _purchased = _used = false;
    ShowStates(true, false, false, false);
}

void shopItem::Unlock() {
    _unlocked = true;
    // The purchased object is shown together with the unlocked one; Buy later hides the latter.
    ShowStates(false, true, true, false);
    UpdatePrice();
}

void shopItem::Buy() {
    _purchased = true;
    ShowStates(false, false, true, false);
}

void shopItem::UnlockAndBuy() {
    Unlock();
    // Must follow Unlock: Buy leaves the unlocked flag alone and its ShowStates call has the last
    // word.
    Buy();
}

void shopItem::Use(bool used) {
    _used = used;
    SetShown(_usedState, used);
    if (_nameLabel) _nameLabel->color = used ? _selectedColor : _notSelectedColor;
}

void shopItem::ShowFrame(int child, bool shown) { MenuObjects::SetChildShown(_SelectionObject.get(), child, shown); }

void shopItem::Select() {
    // Reads the flag at the time of the call, so an item unlocked while selected must be selected
    // again to change frames.
    ShowFrame(0, _unlocked);
    ShowFrame(1, !_unlocked);
}

void shopItem::Deselect() {
    ShowFrame(0, false);
    ShowFrame(1, false);
}

void shopItem::UpdatePrice() {
    if (_priceLabel) {
        // Rounds to the nearest whole number for display, so 99.5 is shown as 100.
        _priceLabel->text = std::string(_BuyForLetters ? "F " : "$ ") +
                            text::FormatNumberN0(std::llround(_price));
    }
    PlayerDataManager* profile = PlayerDataManager::Instance();
    // Without a profile the text is already set, but the colours and backgrounds stay as they
    // were.
    if (!profile) return;
    const int wallet = _BuyForLetters ? profile->GetCurrentLetters() : profile->GetCurrentCash();
    // A price equal to the wallet still counts as affordable.
    if (_price > static_cast<float>(wallet)) {
        SetPriceTooHigh();
    } else {
        SetPriceOk();
    }
}

void shopItem::SetPriceOk() {
    // An invisible "can buy" colour means the item keeps one colour for its price.
    if (_priceLabel) _priceLabel->color = _canBuyColor.a == 0 ? _cantBuyColor : _canBuyColor;
    SetShown(_canBuyBg, true);
    SetShown(_cantBuyBg, false);
    if (_Ficon) _Ficon->color = _FiconYellow;
}

void shopItem::SetPriceTooHigh() {
    if (_priceLabel) _priceLabel->color = _cantBuyColor;
    SetShown(_canBuyBg, false);
    SetShown(_cantBuyBg, true);
    // The icon is tinted whenever one is set, whichever currency the price uses.
    if (_Ficon) _Ficon->color = _FiconGrey;
}
