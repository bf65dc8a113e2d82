// The shop: drivers, forklift types and paints for cash, decals for letters.
// Items are locked, unlocked (may be bought) or bought; bought items are
// equipped on selection and every change is saved at once. The shop's 3D
// previews and the forklift behind the home screen show the choices.
#include "core/PlayerDataManager.h"
#include "forklift/CustomizationComponent.h"
#include "menu/MenuObjects.h"
#include "menu/MenuScrollView.h"
#include "menu/mainMenuButton.h"
#include "menu/mainMenuManager.h"
#include "menu/shopItem.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"

namespace {
// The values index the category grids, the new-item icons and the arrays below, and a category
// button is named with the same number. Changing the order means changing all of these together.
enum Category { kDrivers = 0, kForklifts = 1, kPaints = 2, kDecals = 3, kCategories = 4 };
// Where a category's items sit in the unlock table, and which slot of the
// current customization holds the equipped one.
constexpr int kUnlockBase[kCategories] = {50, 0, 10, 100};
// Slots run in a different order from the categories: forklift type 0, paint 1, driver 2, decal 3.
// Equipping driver 4 therefore writes 4 to slot 2.
constexpr int kCustomizationSlot[kCategories] = {2, 0, 1, 3};
// Forklift items named "0" to "5" can be equipped.
constexpr int kEquippableTypes = 6;
constexpr float kUnlockDelay = 0.5f;
// Starts after kUnlockDelay has run out, so a driver's preview is redone 0.5 + 0.3 = 0.8 after
// UnlockThisDriver.
constexpr float kDriverRedoDelay = 0.3f;
constexpr int kShopFrameRate = 30;

// Gives null both for an index outside the list and for an entry that holds nothing, so callers
// need one test for either case.
template <typename T>
T* At(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}
}  // namespace

// The strings handed to Invoke further down are op names registered here, so renaming one of those
// methods means changing the string in both places.
void mainMenuManager::ReflectShop(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    t.field("_categoryButtons", &M::_categoryButtons);
    t.field("_categoryGrids", &M::_categoryGrids);
    t.field("_categoriesNewIcons", &M::_categoriesNewIcons);
    t.field("_si", &M::_si);
    t.field("_driverID", &M::_driverID);
    t.field("_forkliftID", &M::_forkliftID);
    t.field("_paintID", &M::_paintID);
    t.field("_decalID", &M::_decalID);
    t.field("_currentCustomizationComponent", &M::_currentCustomizationComponent);
    t.field("_selectedCategory", &M::_selectedCategory);
    t.field("_buyButton", &M::_buyButton);
    t.field("_buyButtonForklifts", &M::_buyButtonForklifts);
    t.field("_buyButtonColors", &M::_buyButtonColors);
    t.field("_buyButtonDecals", &M::_buyButtonDecals);
    t.field("_unlockByWatchingAdButton", &M::_unlockByWatchingAdButton);
    t.field("_unlockByWatchingAdButtonForklifts", &M::_unlockByWatchingAdButtonForklifts);
    t.field("_unlockByWatchingAdButtonPaints", &M::_unlockByWatchingAdButtonPaints);
    t.field("_unlockByWatchingAdButtonDecals", &M::_unlockByWatchingAdButtonDecals);
    t.field("_totalDriversUnlocked", &M::_totalDriversUnlocked);
    t.field("_totalForkliftsUnlocked", &M::_totalForkliftsUnlocked);
    t.field("_totalPaintsUnlocked", &M::_totalPaintsUnlocked);
    t.field("_totalDecalsUnlocked", &M::_totalDecalsUnlocked);
    t.field("_UnlockLabels", &M::_UnlockLabels);
    t.field("unlockLabelUnlock", &M::unlockLabelUnlock);
    t.field("_newItemsSign", &M::_newItemsSign);
    t.field("_driverMenuAnimator", &M::_driverMenuAnimator);
    t.field("_forkliftCustomization", &M::_forkliftCustomization);
    t.field("_forkliftTypesCustomization", &M::_forkliftTypesCustomization);
    t.field("_customizationComponents", &M::_customizationComponents);
    t.field("_forkliftTypes", &M::_forkliftTypes);
    t.field("_mainForkliftCustomizationComponents", &M::_mainForkliftCustomizationComponents);
    t.field("_mainDriverCustomizationComponent", &M::_mainDriverCustomizationComponent);

    t.op("ShopScreen", &M::ShopScreen);
    t.op("UpdateShopBeforeShowing", &M::UpdateShopBeforeShowing);
    t.op("SelectCategory", &M::SelectCategory);
    t.op("DeselectAllCategories", &M::DeselectAllCategories);
    t.op("SwitchDriver", &M::SwitchDriver);
    t.op("SwitchDriverAfterAnimation", &M::SwitchDriverAfterAnimation);
    t.op("SwitchType", &M::SwitchType);
    t.op("SwitchColor", &M::SwitchColor);
    t.op("SwitchDecal", &M::SwitchDecal);
    t.op("BuyThisDriver", &M::BuyThisDriver);
    t.op("BuyThisForklift", &M::BuyThisForklift);
    t.op("BuyThisPaint", &M::BuyThisPaint);
    t.op("BuyThisDecal", &M::BuyThisDecal);
    t.op("ApplyPaint", &M::ApplyPaint);
    t.op("ApplyDecal", &M::ApplyDecal);
    t.op("LoadCustomization", &M::LoadCustomization);
    t.op("UnlockThisDriver", &M::UnlockThisDriver);
    t.op("UnlockThisForklift", &M::UnlockThisForklift);
    t.op("UnlockThisPaint", &M::UnlockThisPaint);
    t.op("UnlockThisDecal", &M::UnlockThisDecal);
    t.op("UnlockDriverAfterTimeout", &M::UnlockDriverAfterTimeout);
    t.op("UnlockForkliftAfterTimeout", &M::UnlockForkliftAfterTimeout);
    t.op("UnlockPaintAfterTimeout", &M::UnlockPaintAfterTimeout);
    t.op("UnlockDecalAfterTimeout", &M::UnlockDecalAfterTimeout);
    t.op("SwitchTypeAfterUnlocking", &M::SwitchTypeAfterUnlocking);
    t.op("SwitchColorAfterUnlocking", &M::SwitchColorAfterUnlocking);
    t.op("SwitchDecalAfterUnlocking", &M::SwitchDecalAfterUnlocking);
}

// ================= the objects of the shop

std::vector<shopItem*> mainMenuManager::CategoryItems(int category) const {
    std::vector<shopItem*> items;
    // The items sit two levels below the grid: its child 0 is the scroll view, and child 0 of that
    // is the list whose children are walked. Without a list the result is empty, and callers'
    // loops simply do nothing.
    const GameObject* grid = At(_categoryGrids, category);
    const GameObject* list = MenuObjects::Child(MenuObjects::Child(grid, 0), 0);
    if (!list) return items;
    for (int i = 0; i < list->transform()->childCount(); ++i) {
        // Children without a shopItem are skipped, so a position in the result need not equal the
        // item's number, which is read from the object's name.
        if (shopItem* item = list->transform()->GetChild(i)->gameObject()->GetComponent<shopItem>()) items.push_back(item);
    }
    return items;
}

CustomizationComponent* mainMenuManager::ShopForklift(int type) const { return At(_customizationComponents, type); }

CustomizationComponent* mainMenuManager::HomeForklift(int type) const {
    return At(_mainForkliftCustomizationComponents, type);
}

CustomizationComponent* mainMenuManager::DriverPreview() const {
    // Searched anew on each call and null when nothing is found, so the result has to be tested
    // before use.
    return _driverMenuAnimator ? _driverMenuAnimator->GetComponentInChildren<CustomizationComponent>(true) : nullptr;
}

mainMenuButton* mainMenuManager::BuyButtonOf(int category) const {
    switch (category) {
        case kDrivers: return _buyButton.get();
        case kForklifts: return _buyButtonForklifts.get();
        case kPaints: return _buyButtonColors.get();
        case kDecals: return _buyButtonDecals.get();
        default: return nullptr;
    }
}

GameObject* mainMenuManager::AdvertButtonOf(int category) const {
    switch (category) {
        case kDrivers: return _unlockByWatchingAdButton.get();
        case kForklifts: return _unlockByWatchingAdButtonForklifts.get();
        case kPaints: return _unlockByWatchingAdButtonPaints.get();
        case kDecals: return _unlockByWatchingAdButtonDecals.get();
        default: return nullptr;
    }
}

// Paint 3 has id 10 + 3 = 13 and driver 3 has id 53. The ranges touch: a forklift numbered 10
// would share its id with paint 0. The category is not checked, so it must be 0 to 3.
int mainMenuManager::ItemUnlockId(int category, int number) const { return kUnlockBase[category] + number; }

int mainMenuManager::EquippedItem(int category) const {
    const PlayerDataManager& profile = Profile();
    switch (category) {
        case kDrivers: return profile.GetCurrentDriver();
        case kForklifts: return profile.GetCurrentForkliftType();
        case kPaints: return profile.GetCurrentPaint();
        // Decals are the default case, so a category outside the enum would also be answered with
        // the current decal.
        default: return profile.GetCurrentDecal();
    }
}

bool mainMenuManager::CanAfford(float price, bool letters) const {
    const PlayerDataManager& profile = Profile();
    // An exact match is enough: a price of 500 passes with 500 in the wallet.
    // shopItem::UpdatePrice draws the line at the same point, so the price colour and the buy
    // button agree.
    return price <= static_cast<float>(letters ? profile.GetCurrentLetters() : profile.GetCurrentCash());
}

// The button is shown in both cases. Its selected state carries the answer, and BuySelected reads
// that state to decide whether a press counts.
void mainMenuManager::SetAffordable(mainMenuButton* button, bool affordable) {
    if (!button) return;
    button->gameObject()->SetActive(true);
    if (affordable) {
        button->Select();
    } else {
        button->Deselect();
    }
}

void mainMenuManager::ShowOnlyForklift(const std::vector<Ref<GameObject>>& forklifts, int type) {
    // A type that matches no index hides the whole list.
    for (int i = 0; i < static_cast<int>(forklifts.size()); ++i) SetShown(forklifts[static_cast<size_t>(i)], i == type);
}

void mainMenuManager::DressForkliftsOfType(int type, int paint, int decal) {
    // The shop and the home screen have separate models of the same type, and both must change for
    // the two screens to agree. Either may be missing. The false argument asks for the normal
    // look, not the locked one.
    for (CustomizationComponent* model : {ShopForklift(type), HomeForklift(type)}) {
        if (!model) continue;
        model->SwitchColor(paint, false);
        model->SwitchDecal(decal, false);
    }
}

void mainMenuManager::ResetScrollPositions() {
    for (const Ref<GameObject>& grid : _categoryGrids) {
        GameObject* view = MenuObjects::Child(grid.get(), 0);
        if (MenuScrollView* scroll = view ? view->GetComponent<MenuScrollView>() : nullptr) scroll->ResetPosition();
    }
}

// ================= preparing the shop

void mainMenuManager::CountOwned(int category, int owned, int total) {
    // Listed in Category order, since the category is the index. Owning 3 of 12 items gives the
    // translated word followed by " 3/12".
    const Ref<UILabel>* labels[kCategories] = {&_totalDriversUnlocked, &_totalForkliftsUnlocked, &_totalPaintsUnlocked,
                                               &_totalDecalsUnlocked};
    if (UILabel* label = labels[category]->get()) {
        label->text = Loc::Get("OwnedLabel") + " " + std::to_string(owned) + "/" + std::to_string(total);
    }
}

// Rebuilds the shop from the profile and drops whatever was being tried on. It runs when the shop
// opens, on each press of a category button and after a purchase. It deselects the items but
// leaves _si as it was.
void mainMenuManager::UpdateShopBeforeShowing() {
    PlayerDataManager& profile = Profile();
    _forkliftID = profile.GetCurrentForkliftType();
    for (int c = 0; c < kCategories; ++c) {
        if (GameObject* advert = AdvertButtonOf(c)) advert->SetActive(false);
    }
    // A driver that was only previewed is replaced by the equipped one here, and the next lines do
    // the same for the forklift.
    if (CustomizationComponent* driver = DriverPreview()) driver->SwitchDriver(profile.GetCurrentDriver());
    DressForkliftsOfType(_forkliftID, profile.GetCurrentPaint(), profile.GetCurrentDecal());
    ShowOnlyForklift(_forkliftTypesCustomization, _forkliftID);
    // No item is selected after the rebuild, so there is nothing to buy until one is pressed.
    for (int c = 0; c < kCategories; ++c) {
        if (mainMenuButton* buy = BuyButtonOf(c)) buy->gameObject()->SetActive(false);
    }
    const bool newFlags[kCategories] = {profile._newDrivers, profile._newForklifts, profile._newPaints, profile._newDecals};
    for (int c = 0; c < kCategories; ++c) {
        // Icons are only switched on here; ClearNewMarkOf switches them off once a marked item has
        // been selected.
        if (GameObject* icon = At(_categoriesNewIcons, c); icon && newFlags[c]) icon->SetActive(true);
    }
    for (int c = 0; c < kCategories; ++c) {
        const std::vector<shopItem*> items = CategoryItems(c);
        const int equipped = EquippedItem(c);
        int owned = 0;
        for (shopItem* item : items) {
            const int number = NameNumber(item->gameObject());
            const int id = ItemUnlockId(c, number);
            // Each item starts from the locked look and is raised from there, so no flag survives
            // from an earlier pass. An unlock value of 0 leaves it locked.
            item->Lock();
            item->Deselect();
            MenuObjects::SetChildShown(item->gameObject(), 0, false);
            // The unlock table holds 0 for locked, 1 for unlocked and 2 for bought.
            const int value = profile.GetItemUnlockData(id);
            if (value == 1) {
                item->Unlock();
                // Child 0 of an item is its "new" mark. _newItemID is an unlock id, not an item
                // number, so paint 4 is marked when it equals 14.
                MenuObjects::SetChildShown(item->gameObject(), 0, id == profile._newItemID);
            } else if (value == 2) {
                item->UnlockAndBuy();
                // Has to come after UnlockAndBuy, which hides the in-use state while it switches
                // the others.
                item->Use(number == equipped);
                ++owned;
            }
        }
        // The total is the number of items found in the grid, so adding an item there raises it
        // without a change here.
        CountOwned(c, owned, static_cast<int>(items.size()));
    }
    for (const Ref<UILabel>& label : _UnlockLabels) {
        if (label) label->color = unlockLabelUnlock;
    }
}

void mainMenuManager::ShopScreen() {
    Click();
    Application::SetTargetFrameRate(kShopFrameRate);
    DeactivateAllScreens();
    UpdateShopBeforeShowing();
    ResetScrollPositions();
    DeselectAllCategories();
    if (mainMenuButton* first = At(_categoryButtons, 0)) first->Select();
    // Must agree with the grid shown below, because SelectCategory leaves the grids alone when the
    // pressed category equals this value.
    _selectedCategory = kDrivers;
    for (int c = 0; c < static_cast<int>(_categoryGrids.size()); ++c) SetShown(_categoryGrids[static_cast<size_t>(c)], c == 0);
    // Drivers have their own preview model while the other three categories share the forklift, so
    // one of the two is shown at a time.
    SetShown(_driverMenuAnimator, true);
    SetShown(_forkliftCustomization, false);
    SetShown(_ShopScreen, true);
    SetShown(_currencyScreen, true);
    ResetScrollPositions();
}

void mainMenuManager::DeselectAllCategories() {
    for (const Ref<mainMenuButton>& button : _categoryButtons) {
        if (button) button->Deselect();
    }
}

// The button's object name gives the category number, so a button named "2" opens the paints.
void mainMenuManager::SelectCategory(Ref<GameObject> button) {
    Click();
    DeselectAllCategories();
    // Comes before the checks below, so pressing the open category again still resets its items,
    // previews and buy buttons.
    UpdateShopBeforeShowing();
    const int category = NameNumber(button.get());
    if (mainMenuButton* pressed = button ? button->GetComponent<mainMenuButton>() : nullptr) pressed->Select();
    // The grids and previews change only for a valid category that is not open yet, and only while
    // child 0 of the button is shown.
    if (category < 0 || category >= kCategories || category == _selectedCategory ||
        !MenuObjects::IsChildShown(button.get(), 0)) {
        return;
    }
    _selectedCategory = category;
    for (int c = 0; c < static_cast<int>(_categoryGrids.size()); ++c) SetShown(_categoryGrids[static_cast<size_t>(c)], c == category);
    GameObject* view = MenuObjects::Child(At(_categoryGrids, category), 0);
    if (MenuScrollView* scroll = view ? view->GetComponent<MenuScrollView>() : nullptr) scroll->ResetPosition();
    SetShown(_driverMenuAnimator, category == kDrivers);
    SetShown(_forkliftCustomization, category != kDrivers);
    if (_buyButtonDecals) _buyButtonDecals->gameObject()->SetActive(false);
}

// ================= selecting an item

bool mainMenuManager::PrepareItemSelection(int category, Ref<GameObject> item, int& number) {
    // Shared first step of the four Switch methods. On false, _si and the other items are
    // untouched and the caller must stop; number is written either way.
    shopItem* pressed = item ? item->GetComponent<shopItem>() : nullptr;
    number = NameNumber(item.get());
    if (!pressed || number < 0) {
        Debug::LogWarning("A shop item must carry a shopItem and be named with its number");
        return false;
    }
    // From here on the buy and advert buttons act on this item, since they take no item of their
    // own.
    _si = pressed;
    for (shopItem* other : CategoryItems(category)) other->Deselect();
    pressed->Select();
    // Removes an offer left by a previously selected locked item; ShowAdvertOffer brings it back
    // if this one is locked too.
    if (GameObject* advert = AdvertButtonOf(category)) advert->SetActive(false);
    Click();
    return true;
}

// Clears the in-use mark from the whole category before setting it on one item, so two items are
// not marked at once. Prices are redrawn because a purchase may have changed what can be afforded.
// A null item leaves none marked.
void mainMenuManager::RefreshItems(int category, shopItem* used) {
    for (shopItem* item : CategoryItems(category)) {
        item->Use(false);
        item->UpdatePrice();
    }
    if (used) used->Use(true);
}

void mainMenuManager::ClearNewMarkOf(shopItem& item, int category) {
    // For an item without the mark nothing is reset, so selecting an older item keeps the
    // category's icon.
    if (!MenuObjects::IsChildShown(item.gameObject(), 0)) return;
    MenuObjects::SetChildShown(item.gameObject(), 0, false);
    // Seeing one new item counts as seeing them all.
    Profile().ResetNewItems();
    if (GameObject* icon = At(_categoriesNewIcons, category)) icon->SetActive(false);
    HideNewItemsSign();
}

int mainMenuManager::ItemState(int category, int number) const {
    return Profile().GetItemUnlockData(ItemUnlockId(category, number));
}

// The two buttons exclude each other: a locked item has to be unlocked before it can be bought.
void mainMenuManager::ShowAdvertOffer(int category) {
    if (GameObject* advert = AdvertButtonOf(category)) advert->SetActive(true);
    if (mainMenuButton* buy = BuyButtonOf(category)) buy->gameObject()->SetActive(false);
}

// Changes the home screen's drivers, the profile and the grid, but not the shop preview, which the
// callers bring up to date. _si must already be the item of this driver, as it receives the in-use
// mark.
void mainMenuManager::EquipDriver(int driver) {
    for (const Ref<CustomizationComponent>& home : _mainDriverCustomizationComponent) {
        if (home) home->SwitchDriver(driver);
    }
    Profile().ChangeCurrentCustomization(kCustomizationSlot[kDrivers], driver);
    SaveProfile();
    RefreshItems(kDrivers, _si.get());
}

void mainMenuManager::SwitchDriver(Ref<GameObject> item) {
    int number = 0;
    if (!PrepareItemSelection(kDrivers, item, number)) return;
    // Stored because the next method takes no argument; it can also be started by name through
    // Invoke after an unlock.
    _driverID = number;
    SwitchDriverAfterAnimation();
}

void mainMenuManager::SwitchDriverAfterAnimation() {
    if (!_si) return;
    // Read from the profile at this moment, so the delayed call after an advert finds 1 instead of
    // 0 and takes the buying branch.
    const int state = ItemState(kDrivers, _driverID);
    CustomizationComponent* preview = DriverPreview();
    if (state == 0) {
        if (preview) preview->SwitchDriverToLocked(_driverID);
        ShowAdvertOffer(kDrivers);
        // Leaves before ClearNewMarkOf, which has nothing to do here: the rebuild shows the mark
        // for value 1 alone.
        return;
    }
    if (preview) preview->SwitchDriver(_driverID);
    if (state == 1) {
        SetAffordable(_buyButton.get(), CanAfford(_si->_price, false));
    } else {
        if (_buyButton) _buyButton->gameObject()->SetActive(false);
        // A bought driver needs no confirmation; selecting it equips and saves it.
        EquipDriver(_driverID);
    }
    ClearNewMarkOf(*_si, kDrivers);
}

void mainMenuManager::EquipForkliftType(shopItem& item) {
    const int type = NameNumber(item.gameObject());
    if (type >= 0 && type < kEquippableTypes) {
        // Both fields follow the equipped type, the same pair that LoadCustomization sets at
        // start-up.
        _forkliftID = _currentCustomizationComponent = type;
        PlayerDataManager& profile = Profile();
        profile.ChangeCurrentCustomization(kCustomizationSlot[kForklifts], type);
        ShowOnlyForklift(_forkliftTypes, type);
        ShowOnlyForklift(_forkliftTypesCustomization, type);
        // Paint and decal are stored once for the player and not per type, so the models of the
        // new type must be given the current ones.
        DressForkliftsOfType(type, profile.GetCurrentPaint(), profile.GetCurrentDecal());
    }
    RefreshItems(kForklifts, &item);
    SaveProfile();
}

void mainMenuManager::SwitchType(Ref<GameObject> item) {
    int number = 0;
    if (!PrepareItemSelection(kForklifts, item, number)) return;
    const PlayerDataManager& profile = Profile();
    const int state = ItemState(kForklifts, number);
    if (state == 0) {
        ShowAdvertOffer(kForklifts);
        // A preview alone: the profile keeps the equipped type, and the next
        // UpdateShopBeforeShowing brings that model back.
        ShowOnlyForklift(_forkliftTypesCustomization, number);
        if (CustomizationComponent* shop = ShopForklift(number)) shop->SwitchColor(profile.GetCurrentPaint(), true);
    } else if (state == 1) {
        SetAffordable(_buyButtonForklifts.get(), CanAfford(_si->_price, false));
        ShowOnlyForklift(_forkliftTypesCustomization, number);
        if (CustomizationComponent* shop = ShopForklift(number)) {
            // The unlocked model wears the player's present paint and decal, showing how it would
            // look once equipped.
            shop->SwitchColor(profile.GetCurrentPaint(), false);
            shop->SwitchDecal(profile.GetCurrentDecal(), false);
        }
    } else {
        if (_buyButtonForklifts) _buyButtonForklifts->gameObject()->SetActive(false);
        EquipForkliftType(*_si);
    }
    ClearNewMarkOf(*_si, kForklifts);
}

void mainMenuManager::ApplyLook(int category, int number) {
    // The look goes on the equipped type, not on a type that was merely previewed.
    const int type = Profile().GetCurrentForkliftType();
    for (CustomizationComponent* model : {ShopForklift(type), HomeForklift(type)}) {
        if (!model) continue;
        if (category == kPaints) {
            model->SwitchColor(number, false);
        } else {
            model->SwitchDecal(number, false);
        }
    }
    // The category picks the slot: paint 5 is written to slot 1, decal 5 to slot 3.
    Profile().ChangeCurrentCustomization(kCustomizationSlot[category], number);
    SaveProfile();
    // Marks _si as in use, so it must be the item that number came from.
    RefreshItems(category, _si.get());
}

// Takes its number from _paintID, which has to be set first, as SwitchColor and BuySelected do.
void mainMenuManager::ApplyPaint() { ApplyLook(kPaints, _paintID); }

void mainMenuManager::ApplyDecal() { ApplyLook(kDecals, _decalID); }

// A paint or a decal: the shop forklift of the equipped type tries it on.
void mainMenuManager::SelectLook(int category, int number) {
    CustomizationComponent* shop = ShopForklift(Profile().GetCurrentForkliftType());
    // Tries the look on the shop model alone. The home screen's model changes only when ApplyLook
    // equips it.
    auto preview = [&](bool locked) {
        if (!shop) return;
        if (category == kPaints) {
            shop->SwitchColor(number, locked);
        } else {
            shop->SwitchDecal(number, locked);
        }
    };
    const int state = ItemState(category, number);
    if (state == 0) {
        ShowAdvertOffer(category);
        preview(true);
    } else if (state == 1) {
        // Decals are weighed against letters and paints against cash.
        SetAffordable(BuyButtonOf(category), CanAfford(_si->_price, category == kDecals));
        preview(false);
    } else {
        if (mainMenuButton* buy = BuyButtonOf(category)) buy->gameObject()->SetActive(false);
        // Needs no preview call, because ApplyLook already changes the shop model along with the
        // home one.
        ApplyLook(category, number);
    }
    ClearNewMarkOf(*_si, category);
}

void mainMenuManager::SwitchColor(Ref<GameObject> item) {
    int number = 0;
    if (!PrepareItemSelection(kPaints, item, number)) return;
    _paintID = number;
    SelectLook(kPaints, number);
}

void mainMenuManager::SwitchDecal(Ref<GameObject> item) {
    int number = 0;
    if (!PrepareItemSelection(kDecals, item, number)) return;
    _decalID = number;
    SelectLook(kDecals, number);
}

void mainMenuManager::UpdateDecalBuyButton() {
    // Applies only while the decal button is on screen for an item priced in letters; otherwise
    // there is no state to correct.
    if (!_buyButtonDecals || !_buyButtonDecals->gameObject()->activeSelf() || !_si || !_si->_BuyForLetters) return;
    // With a price of 5, the button turns selected when the letters go from 4 to 5, without the
    // decal being pressed again.
    if (CanAfford(_si->_price, true)) {
        _buyButtonDecals->Select();
    } else {
        _buyButtonDecals->Deselect();
    }
}

// ================= buying

void mainMenuManager::BuySelected(int category) {
    mainMenuButton* buy = BuyButtonOf(category);
    // An unaffordable item's button is shown deselected and takes no presses.
    if (!buy || !buy->IsSelected() || !_si) return;
    shopItem& item = *_si;
    const int number = NameNumber(item.gameObject());
    PlayerDataManager& profile = Profile();
    // Checked again against the present wallet, since the button's state dates from when it was
    // last set.
    if (!CanAfford(item._price, item._BuyForLetters)) return;
    item.Buy();
    // The unlock value and the wallet change before the equipping step below, whose save then
    // holds both the item and its payment.
    profile.ChangeUnlockData(ItemUnlockId(category, number), 2);
    if (item._BuyForLetters) {
        profile.SubstractLetters(static_cast<int>(item._price));
    } else {
        profile.SubstractCash(static_cast<int>(item._price));
    }
    // Equips the new item at once. The id fields are set first because ApplyPaint and ApplyDecal
    // read them.
    switch (category) {
        case kDrivers:
            _driverID = number;
            EquipDriver(number);
            break;
        case kForklifts: EquipForkliftType(item); break;
        case kPaints:
            _paintID = number;
            ApplyPaint();
            break;
        case kDecals:
            _decalID = number;
            ApplyDecal();
            break;
        default: break;
    }
    UpdateExperienceCashAndLetters();
    SaveProfile();
    RefreshItems(category, &item);
    // Comes last because it relocks each item and restores it from the profile, where this one
    // must already be 2. It also hides the buy button and renews the owned counts.
    UpdateShopBeforeShowing();
}

void mainMenuManager::BuyThisDriver() { BuySelected(kDrivers); }
void mainMenuManager::BuyThisForklift() { BuySelected(kForklifts); }
void mainMenuManager::BuyThisPaint() { BuySelected(kPaints); }
void mainMenuManager::BuyThisDecal() { BuySelected(kDecals); }

// ================= unlocking by an advert

void mainMenuManager::UnlockThisDriver() { Invoke("UnlockDriverAfterTimeout", kUnlockDelay); }
// Like its three siblings, it only schedules the work. The item unlocked is the one _si refers to
// when the delay ends.
void mainMenuManager::UnlockThisForklift() { Invoke("UnlockForkliftAfterTimeout", kUnlockDelay); }
void mainMenuManager::UnlockThisPaint() { Invoke("UnlockPaintAfterTimeout", kUnlockDelay); }
void mainMenuManager::UnlockThisDecal() { Invoke("UnlockDecalAfterTimeout", kUnlockDelay); }

// Returns false with nothing changed when no item is selected; the callers then skip their preview
// step.
bool mainMenuManager::UnlockSelected(int category) {
    if (!_si) return false;
    _si->Unlock();
    // Repeated after Unlock because the frame depends on the unlocked flag: the locked frame gives
    // way to the unlocked one.
    _si->Select();
    // Stores 1, so the item may now be bought but is not owned yet.
    Profile().ChangeUnlockData(ItemUnlockId(category, NameNumber(_si->gameObject())), 1);
    SaveProfile();
    return true;
}

void mainMenuManager::UnlockDriverAfterTimeout() {
    if (!UnlockSelected(kDrivers)) return;
    // The buy button appears straight away, while the driver model waits for the second delay.
    SetAffordable(_buyButton.get(), CanAfford(_si->_price, false));
    Invoke("SwitchDriverAfterAnimation", kDriverRedoDelay);
}

void mainMenuManager::UnlockForkliftAfterTimeout() {
    // Unlike a driver, a forklift, paint or decal shows its unlocked look in the same call.
    if (UnlockSelected(kForklifts)) SwitchTypeAfterUnlocking();
}

void mainMenuManager::UnlockPaintAfterTimeout() {
    if (UnlockSelected(kPaints)) SwitchColorAfterUnlocking();
}

void mainMenuManager::UnlockDecalAfterTimeout() {
    if (UnlockSelected(kDecals)) SwitchDecalAfterUnlocking();
}

void mainMenuManager::ShowUnlockedItemAfterAdvert(int category) {
    Click();
    if (GameObject* advert = AdvertButtonOf(category)) advert->SetActive(false);
    // Without a selected item the button is shown deselected, so BuySelected ignores it.
    SetAffordable(BuyButtonOf(category), _si && CanAfford(_si->_price, category == kDecals));
}

void mainMenuManager::SwitchTypeAfterUnlocking() {
    if (!_si) return;
    const int type = NameNumber(_si->gameObject());
    ShowOnlyForklift(_forkliftTypesCustomization, type);
    // The false argument replaces the locked look that SwitchType put on this model.
    if (CustomizationComponent* shop = ShopForklift(type)) shop->SwitchColor(Profile().GetCurrentPaint(), false);
    ShowUnlockedItemAfterAdvert(kForklifts);
}

void mainMenuManager::SwitchColorAfterUnlocking() {
    if (!_si) return;
    if (CustomizationComponent* shop = ShopForklift(Profile().GetCurrentForkliftType())) {
        // Repaints the equipped type's shop model without the locked look; nothing is written to
        // the profile, as the paint is still unbought.
        shop->SwitchColor(NameNumber(_si->gameObject()), false);
    }
    ShowUnlockedItemAfterAdvert(kPaints);
}

void mainMenuManager::SwitchDecalAfterUnlocking() {
    if (!_si) return;
    if (CustomizationComponent* shop = ShopForklift(Profile().GetCurrentForkliftType())) {
        // Same step as for paints, on the same model, with the decal's own number.
        shop->SwitchDecal(NameNumber(_si->gameObject()), false);
    }
    ShowUnlockedItemAfterAdvert(kDecals);
}

// ================= the previews at start-up

void mainMenuManager::LoadCustomization() {
    const PlayerDataManager& profile = Profile();
    _forkliftID = _currentCustomizationComponent = profile.GetCurrentForkliftType();
    StartCoroutine(PrepareForklifts(_forkliftID));
    // Paints the equipped type both in the shop and behind the home screen, so the saved colour
    // shows before the shop is opened.
    for (CustomizationComponent* model : {ShopForklift(_forkliftID), HomeForklift(_forkliftID)}) {
        if (model) model->SwitchColor(profile.GetCurrentPaint(), false);
    }
}

Coroutine mainMenuManager::PrepareForklifts(int type) {
    // Both lists are narrowed to the one type before the coroutine waits for a frame.
    ShowOnlyForklift(_forkliftTypes, type);
    ShowOnlyForklift(_forkliftTypesCustomization, type);
    co_await NextFrame{};
}
