// The settings screen: sound, music, controls, sensitivity, difficulty,
// graphics quality, language and erasing the progress. Every change is
// written into the profile's settings at once; the profile is saved when the
// player goes back home.
#include <algorithm>

#include "core/PlayerDataManager.h"
#include "core/SoundManager.h"
#include "menu/mainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/loc/Localization.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"

namespace {
// These numbers are the positions at which the profile stores each setting. They go straight to
// GetPlayerSettings and ChangePlayerSettings, so renumbering one would make it read and overwrite
// a different stored value. The sequence has gaps, so a new setting should not take an absent
// number without checking who uses it.
constexpr int kSoundSetting = 0;
constexpr int kMusicSetting = 1;
constexpr int kControlsSetting = 2;
constexpr int kLanguageSetting = 4;
constexpr int kSensitivitySetting = 6;
constexpr int kQualitySetting = 8;
constexpr int kDifficultySetting = 9;

// Stored values, not a ranking: easy is 2 and hard is 1. Comparing them with < or stepping with +1
// would not follow the order of hardness, which is why the code below tests each value by name.
enum Difficulty { kNormal = 0, kHard = 1, kEasy = 2 };
// Stored quality runs from 0 for Ultra to 3 for Low. The engine level passed to QualitySettings
// runs the other way, as kQualityCount - 1 - value.
constexpr int kQualityCount = 4;
constexpr float kFadedChallenges = 0.3f;

// Returns null for a value outside the enum, which callers must test before looking up a text.
const char* DifficultyKey(int difficulty) {
    switch (difficulty) {
        case kNormal: return "NormalLabel";
        case kHard: return "HardLabel";
        case kEasy: return "EasyLabel";
        default: return nullptr;
    }
}

const char* QualityKey(int quality) {
    // The position in this table is the stored quality value, so reordering the keys would relabel
    // existing profiles.
    static const char* const kKeys[kQualityCount] = {"UI_Settings_Quality_Ultra", "UI_Settings_Quality_High",
                                                     "UI_Settings_Quality_Medium", "UI_Settings_Quality_Low"};
    return quality >= 0 && quality < kQualityCount ? kKeys[quality] : nullptr;
}

// Replaces the whole colour with white at the given alpha, so any tint the widget had is lost. An
// unset widget is skipped.
void SetWidgetAlpha(const Ref<UIWidget>& widget, float alpha) {
    if (widget) widget->color = Color(1, 1, 1, alpha);
}
}  // namespace

void mainMenuManager::ReflectSettings(TypeBuilder<mainMenuManager>& t) {
    using M = mainMenuManager;
    // Binds members to string names. Renaming a C++ member leaves its string as it was, and
    // anything that finds the member by name depends on that string staying the same.
    t.field("_localizationLanguages", &M::_localizationLanguages);
    t.field("_resetProgressQuestion", &M::_resetProgressQuestion);
    t.field("_currentLanguage", &M::_currentLanguage);
    t.field("_SoundEffectsOnIcon", &M::_SoundEffectsOnIcon);
    t.field("_SoundEffectsOffIcon", &M::_SoundEffectsOffIcon);
    t.field("_MusicOnIcon", &M::_MusicOnIcon);
    t.field("_MusicOffIcon", &M::_MusicOffIcon);
    t.field("_ControlsWheelIcon", &M::_ControlsWheelIcon);
    t.field("_ControlsButtonsIcon", &M::_ControlsButtonsIcon);
    t.field("_ControlsSliderIcon", &M::_ControlsSliderIcon);
    t.field("_ControlsNormalSensitivityIcon", &M::_ControlsNormalSensitivityIcon);
    t.field("_ControlsHiSensitivityIcon", &M::_ControlsHiSensitivityIcon);
    t.field("_currentLanguageLabel", &M::_currentLanguageLabel);
    t.field("_currentQualityLabel", &M::_currentQualityLabel);
    t.field("_currentDifficultyLabel", &M::_currentDifficultyLabel);
    t.field("_currentDifficultyLabelInLevels", &M::_currentDifficultyLabelInLevels);
    t.field("_currentDifficultyLabelInSpecialLevels", &M::_currentDifficultyLabelInSpecialLevels);
    t.field("_easyColor", &M::_easyColor);
    t.field("_normalColor", &M::_normalColor);
    t.field("_hardColor", &M::_hardColor);
    t.field("_easyChallengesIcon", &M::_easyChallengesIcon);
    t.field("_normalChallengesIcon", &M::_normalChallengesIcon);
    t.field("_hardChallengesIcon", &M::_hardChallengesIcon);
    t.field("_easySpecialChallengesIcon", &M::_easySpecialChallengesIcon);
    t.field("_normalSpecialChallengesIcon", &M::_normalSpecialChallengesIcon);
    t.field("_hardSpecialChallengesIcon", &M::_hardSpecialChallengesIcon);

    // Methods callable by name. The helpers that take a value, such as ChangeDifficulty,
    // ChangeQuality and ChangeLanguage, are not registered here; they rely on their callers
    // passing a valid one.
    t.op("ToggleSoundEffects", &M::ToggleSoundEffects);
    t.op("ToggleMusic", &M::ToggleMusic);
    t.op("ToggleControls", &M::ToggleControls);
    t.op("ToggleSensitivity", &M::ToggleSensitivity);
    t.op("ToggleDifficultyLeft", &M::ToggleDifficultyLeft);
    t.op("ToggleDifficultyRight", &M::ToggleDifficultyRight);
    t.op("ToggleQualityLeft", &M::ToggleQualityLeft);
    t.op("ToggleQualityRight", &M::ToggleQualityRight);
    t.op("ChangeLanguageLeft", &M::ChangeLanguageLeft);
    t.op("ChangeLanguageRight", &M::ChangeLanguageRight);
    t.op("RemoveUserData", &M::RemoveUserData);
    t.op("ShowResetProgressQuestion", &M::ShowResetProgressQuestion);
    t.op("HideResetProgressQuestion", &M::HideResetProgressQuestion);
    t.op("ResetProgressQuestionYes", &M::ResetProgressQuestionYes);
    t.op("SetupSettingsScreen", &M::SetupSettingsScreen);
    t.op("SetDifficultyAndQualityInSettings", &M::SetDifficultyAndQualityInSettings);
    t.op("SetChallengesToDifficulty", &M::SetChallengesToDifficulty);
    t.op("SetQualityAtStart", &M::SetQualityAtStart);
    t.op("SetCurrentLanguageInGame", &M::SetCurrentLanguageInGame);
    t.op("SetCurrentLanguageInSettings", &M::SetCurrentLanguageInSettings);
}

// ================= showing the screen

void mainMenuManager::ShowSettingIcons() {
    // Draws the icons from the stored settings alone and changes nothing in the profile or the
    // sound manager.
    const PlayerDataManager& profile = Profile();
    const bool sound = profile.GetPlayerSettings(kSoundSetting) != 0;
    SetShown(_SoundEffectsOnIcon, sound);
    SetShown(_SoundEffectsOffIcon, !sound);
    const bool music = profile.GetPlayerSettings(kMusicSetting) != 0;
    SetShown(_MusicOnIcon, music);
    SetShown(_MusicOffIcon, !music);
    const int controls = profile.GetPlayerSettings(kControlsSetting);
    // Any other stored value leaves both icons as they were, matching ToggleControls, which
    // refuses to flip such a value.
    if (controls == 0 || controls == 1) {
        SetShown(_ControlsWheelIcon, controls == 0);
        SetShown(_ControlsButtonsIcon, controls == 1);
    }
    // Only 1 counts as high; every other value shows the normal icon.
    const bool high = profile.GetPlayerSettings(kSensitivitySetting) == 1;
    SetShown(_ControlsHiSensitivityIcon, high);
    SetShown(_ControlsNormalSensitivityIcon, !high);
}

void mainMenuManager::SetupSettingsScreen() {
    ShowSettingIcons();
    SetDifficultyAndQualityInSettings();
    SetCurrentLanguageInSettings();
}

// Redraws from the profile, so a new value must be stored before this is called. It also serves
// after a language change, since the names are looked up again each time.
void mainMenuManager::SetDifficultyAndQualityInSettings() {
    const PlayerDataManager& profile = Profile();
    const int difficulty = profile.GetPlayerSettings(kDifficultySetting);
    if (const char* key = DifficultyKey(difficulty)) {
        const std::string& name = Loc::Get(key);
        // Value 2 gives the easy colour, 1 the hard one and 0 the normal one. Only the two labels
        // in the level screens are tinted; the settings label gets the text alone.
        const Color color = difficulty == kEasy ? _easyColor : difficulty == kHard ? _hardColor : _normalColor;
        if (_currentDifficultyLabel) _currentDifficultyLabel->text = name;
        for (const Ref<UILabel>* label : {&_currentDifficultyLabelInLevels, &_currentDifficultyLabelInSpecialLevels}) {
            if (!*label) continue;
            (*label)->text = name;
            (*label)->color = color;
        }
        // Kept inside the check so that an unknown difficulty leaves the icons alone along with
        // the labels.
        SetChallengesToDifficulty();
    }
    if (const char* key = QualityKey(profile.GetPlayerSettings(kQualitySetting))) {
        if (_currentQualityLabel) _currentQualityLabel->text = Loc::Get(key);
    }
}

// Icons up to the chosen difficulty are opaque and harder ones are faded. Easy gives alphas 1,
// 0.3, 0.3 for the easy, normal and hard icons; normal gives 1, 1, 0.3; hard gives 1, 1, 1.
void mainMenuManager::SetChallengesToDifficulty() {
    const int difficulty = Profile().GetPlayerSettings(kDifficultySetting);
    const float normal = difficulty == kEasy ? kFadedChallenges : 1.0f;
    const float hard = difficulty == kHard ? 1.0f : kFadedChallenges;
    for (const Ref<UIWidget>* icon : {&_easyChallengesIcon, &_easySpecialChallengesIcon}) SetWidgetAlpha(*icon, 1);
    for (const Ref<UIWidget>* icon : {&_normalChallengesIcon, &_normalSpecialChallengesIcon}) {
        SetWidgetAlpha(*icon, normal);
    }
    for (const Ref<UIWidget>* icon : {&_hardChallengesIcon, &_hardSpecialChallengesIcon}) SetWidgetAlpha(*icon, hard);
}

// ================= sound and music

void mainMenuManager::SetMusicVolume(float volume) {
    // Both of the menu's own sources follow the music setting, including the counting sound, which
    // therefore does not follow the sound effects switch.
    if (MenuMusicPlayer) MenuMusicPlayer->SetVolume(volume);
    if (_countingSoundSource) _countingSoundSource->SetVolume(volume);
}

// Decides by the sound manager's live volume, not by the stored setting, then updates the setting,
// the volume and the icons together.
void mainMenuManager::ToggleSoundEffects() {
    _settingsAreDirty = true;
    SoundManager* sounds = SoundManager::Instance();
    // Without a sound manager the setting and icons stay unchanged, though the settings are
    // already marked dirty.
    if (!sounds) return;
    // Only the two stored volumes toggle; anything between is left alone.
    if (sounds->volume == 1) {
        Profile().ChangePlayerSettings(kSoundSetting, 0);
        sounds->SetVolume(0);
        SetShown(_SoundEffectsOnIcon, false);
        SetShown(_SoundEffectsOffIcon, true);
    } else if (sounds->volume == 0) {
        Profile().ChangePlayerSettings(kSoundSetting, 1);
        sounds->SetVolume(1);
        SetShown(_SoundEffectsOnIcon, true);
        SetShown(_SoundEffectsOffIcon, false);
        // Called only when turning the sound on, and after the volume is back at 1. The other
        // toggles click first; here the branch that mutes does not click at all.
        Click();
    }
}

void mainMenuManager::ToggleMusic() {
    Click();
    _settingsAreDirty = true;
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;
    // Any volume above zero counts as on, so 0.4 becomes 0, and 0 becomes 1. Unlike the sound
    // toggle, a volume in between still switches.
    const int value = sounds->musicVolume > 0 ? 0 : 1;
    Profile().ChangePlayerSettings(kMusicSetting, value);
    sounds->SetMusicVolume(static_cast<float>(value));
    SetShown(_MusicOnIcon, value == 1);
    SetShown(_MusicOffIcon, value == 0);
    // The sound manager's volume was set above; this call passes the same value to the menu's own
    // sources.
    SetMusicVolume(static_cast<float>(value));
}

// ================= controls

void mainMenuManager::ToggleControls() {
    Click();
    _settingsAreDirty = true;
    const int controls = Profile().GetPlayerSettings(kControlsSetting);
    // Only 0 (wheel) and 1 (buttons) can be flipped; the subtraction below would turn a stored 2
    // into -1.
    if (controls != 0 && controls != 1) return;
    const int value = 1 - controls;
    Profile().ChangePlayerSettings(kControlsSetting, value);
    SetShown(_ControlsButtonsIcon, value == 1);
    SetShown(_ControlsWheelIcon, value == 0);
    // The slider icon is hidden whichever of the two schemes was chosen, so it cannot remain
    // beside the new icon.
    SetShown(_ControlsSliderIcon, false);
}

void mainMenuManager::ToggleSensitivity() {
    Click();
    _settingsAreDirty = true;
    const int sensitivity = Profile().GetPlayerSettings(kSensitivitySetting);
    // The same guard as for the controls: 0 and 1 swap, anything else is kept.
    if (sensitivity != 0 && sensitivity != 1) return;
    const int value = 1 - sensitivity;
    Profile().ChangePlayerSettings(kSensitivitySetting, value);
    SetShown(_ControlsHiSensitivityIcon, value == 1);
    SetShown(_ControlsNormalSensitivityIcon, value == 0);
}

// ================= difficulty and quality

void mainMenuManager::ChangeDifficulty(int value) {
    _settingsAreDirty = true;
    // Must come before the redraw, which reads the difficulty back from the profile.
    Profile().ChangePlayerSettings(kDifficultySetting, value);
    SetDifficultyAndQualityInSettings();
}

void mainMenuManager::ToggleDifficultyLeft() {
    Click();
    // normal -> easy -> hard -> normal
    switch (Profile().GetPlayerSettings(kDifficultySetting)) {
        case kNormal: ChangeDifficulty(kEasy); break;
        case kEasy: ChangeDifficulty(kHard); break;
        // Covers hard and also any unknown stored value, so one press brings a bad value back to
        // normal.
        default: ChangeDifficulty(kNormal); break;
    }
}

void mainMenuManager::ToggleDifficultyRight() {
    Click();
    // normal -> hard -> easy -> normal
    switch (Profile().GetPlayerSettings(kDifficultySetting)) {
        case kNormal: ChangeDifficulty(kHard); break;
        case kHard: ChangeDifficulty(kEasy); break;
        // Here the default covers easy as well as unknown values.
        default: ChangeDifficulty(kNormal); break;
    }
}

// The value must be from 0 to 3: outside that range QualityKey returns null, and it is passed to
// Loc::Get unchecked. Both callers ensure this with a clamp and a modulo.
void mainMenuManager::ChangeQuality(int value) {
    _settingsAreDirty = true;
    Profile().ChangePlayerSettings(kQualitySetting, value);
    if (_currentQualityLabel) _currentQualityLabel->text = Loc::Get(QualityKey(value));
    // Turns the stored order round for the engine: Ultra, 0, becomes level 3, and Low, 3, becomes
    // level 0.
    QualitySettings::SetQualityLevel(kQualityCount - 1 - value);
}

void mainMenuManager::ToggleQualityLeft() {
    Click();
    // Ultra -> High -> Medium -> Low -> Ultra
    const int quality = std::clamp(Profile().GetPlayerSettings(kQualitySetting), 0, kQualityCount - 1);
    // The clamp handles a stored value out of range: 7 is taken as 3, and (3 + 1) % 4 wraps to 0,
    // Ultra.
    ChangeQuality((quality + 1) % kQualityCount);
}

void mainMenuManager::ToggleQualityRight() {
    Click();
    // Ultra -> Low -> Medium -> High -> Ultra
    const int quality = std::clamp(Profile().GetPlayerSettings(kQualitySetting), 0, kQualityCount - 1);
    // Adding 3 before the modulo steps back by one without going negative: 0 becomes 3, and 3
    // becomes 6 % 4 = 2.
    ChangeQuality((quality + kQualityCount - 1) % kQualityCount);
}

// Applies the stored quality to the engine without writing the profile or marking it dirty. A
// value out of range is ignored here, not clamped as in the toggles.
void mainMenuManager::SetQualityAtStart() {
    const int quality = Profile().GetPlayerSettings(kQualitySetting);
    if (quality >= 0 && quality < kQualityCount) QualitySettings::SetQualityLevel(kQualityCount - 1 - quality);
}

// ================= language

void mainMenuManager::SetCurrentLanguageInGame() {
    // An empty list or an index outside it leaves the active language as it is.
    if (_currentLanguage < 0 || _currentLanguage >= static_cast<int>(_localizationLanguages.size())) return;
    Loc::SetLanguage(_localizationLanguages[static_cast<size_t>(_currentLanguage)]);
}

// Works in the opposite direction to SetCurrentLanguageInGame: it takes the active language and
// finds its index in the list. The later left and right steps start from that index.
void mainMenuManager::SetCurrentLanguageInSettings() {
    const std::string& active = Loc::Current().CurrentLanguage();
    const auto found = std::find(_localizationLanguages.begin(), _localizationLanguages.end(), active);
    // The name must match an entry exactly; otherwise the index and the label keep their earlier
    // values.
    if (found == _localizationLanguages.end()) return;
    _currentLanguage = static_cast<int>(found - _localizationLanguages.begin());
    if (_currentLanguageLabel) _currentLanguageLabel->text = active;
}

// The index must lie within _localizationLanguages, since it is used unchecked. Both callers
// return early on an empty list and wrap the index.
void mainMenuManager::ChangeLanguage(int index) {
    _settingsAreDirty = true;
    _currentLanguage = index;
    const std::string& name = _localizationLanguages[static_cast<size_t>(index)];
    if (_currentLanguageLabel) _currentLanguageLabel->text = name;
    // Has to come before the labels are rewritten at the end, or their texts would be looked up in
    // the previous language.
    Loc::SetLanguage(name);
    // The profile keeps the position in the list, not the name, so reordering the list changes
    // which language a stored number means.
    Profile().ChangePlayerSettings(kLanguageSetting, index);
    // Written once per language: the next frame writes them in this one.
    _specialWarehouseEndLabelsUpdated = false;
    SetShown(_WhatsNewSection, false);
    // These labels hold text already looked up, so they are filled again from the new language.
    SetDifficultyAndQualityInSettings();
}

void mainMenuManager::ChangeLanguageRight() {
    Click();
    // With no languages the clamp's upper bound would be -1, below its lower bound, and the modulo
    // would divide by zero.
    if (_localizationLanguages.empty()) return;
    const int count = static_cast<int>(_localizationLanguages.size());
    // With five languages, index 4 goes to 5 % 5 = 0. An index of -1 is first clamped to 0 and so
    // moves to 1.
    ChangeLanguage((std::clamp(_currentLanguage, 0, count - 1) + 1) % count);
}

void mainMenuManager::ChangeLanguageLeft() {
    Click();
    if (_localizationLanguages.empty()) return;
    const int count = static_cast<int>(_localizationLanguages.size());
    // Adding count - 1 steps back by one: with five languages, index 0 becomes 4.
    ChangeLanguage((std::clamp(_currentLanguage, 0, count - 1) + count - 1) % count);
}

// ================= erasing the progress

void mainMenuManager::RemoveUserData() {
    Click();
    PlayerDataManager& profile = Profile();
    const Status erased = profile.DeleteUserData();
    // A failed save is only logged; the steps below still run and redraw the menu from the profile
    // in memory.
    if (!erased.ok()) Debug::LogError("The erased profile could not be saved: " + erased.error());
    // Comes after the deletion, so these four entries are set on the erased profile and not wiped
    // with the old data.
    for (int owned : {0, 10, 50, 100}) profile.ChangeUnlockData(owned, 2);
    // These calls refresh what the menu shows from the profile, which still displays the state
    // before the erase.
    LoadCustomization();
    UpdateExperienceCashAndLetters();
    SetDifficultyAndQualityInSettings();
    // The quality label now reads the default; the engine follows it.
    SetQualityAtStart();
}

void mainMenuManager::ShowResetProgressQuestion() {
    Click();
    SetShown(_resetProgressQuestion, true);
}

void mainMenuManager::HideResetProgressQuestion() {
    Click();
    SetShown(_resetProgressQuestion, false);
}

// Closes the question, then erases. There is no Click() here because RemoveUserData makes that
// call itself. RemoveUserData asks nothing, so the confirmation exists only on this path.
void mainMenuManager::ResetProgressQuestionYes() {
    SetShown(_resetProgressQuestion, false);
    RemoveUserData();
}
