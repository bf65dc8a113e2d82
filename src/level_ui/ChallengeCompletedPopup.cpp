/*
 * Fills one card in one of two layouts, chosen by whether the additional text is empty. With text,
 * the name appears beside it and is struck through later by StrokeText; without it, only the
 * centred name shows. Missing widgets are skipped, so a template may leave some out.
 */
#include "level_ui/ChallengeCompletedPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

REGISTER_COMPONENT(ChallengeCompletedPopup);

void ChallengeCompletedPopup::Reflect(TypeBuilder<ChallengeCompletedPopup>& t) {
    t.field("_ChallengeName", &ChallengeCompletedPopup::_ChallengeName);
    t.field("_ChallengeNameCentered", &ChallengeCompletedPopup::_ChallengeNameCentered);
    t.field("_AdditionalText", &ChallengeCompletedPopup::_AdditionalText);
    t.field("_ChallengeIcon", &ChallengeCompletedPopup::_ChallengeIcon);
    t.field("_easyChallengeSprite", &ChallengeCompletedPopup::_easyChallengeSprite);
    t.field("_hardChallengeSprite", &ChallengeCompletedPopup::_hardChallengeSprite);
    t.field("_completedColor", &ChallengeCompletedPopup::_completedColor);
    t.field("_notCompletedColor", &ChallengeCompletedPopup::_notCompletedColor);
    t.op("SetupPopup", &ChallengeCompletedPopup::SetupPopup);
    t.op("StrokeText", &ChallengeCompletedPopup::StrokeText);
}

namespace {
void Show(UIWidget* w, bool shown) {
    if (w) w->gameObject()->SetActive(shown);
}
}  // namespace

void ChallengeCompletedPopup::SetupPopup(std::string _name, std::string _icon, std::string _additionalText,
                                         bool _isHard) {
    // Both labels receive the name, though only one is shown, so the layout choice below needs no
    // text handling.
    for (UILabel* label : {_ChallengeName.get(), _ChallengeNameCentered.get()}) {
        if (label) label->text = _name;
    }
    if (_ChallengeIcon) {
        _ChallengeIcon->spriteName = _isHard ? _hardChallengeSprite : _easyChallengeSprite;
        Show(_ChallengeIcon, !_icon.empty());
    }
    const bool announcement = !_additionalText.empty();
    // Resets the colour that an earlier StrokeText may have left on this label.
    if (_ChallengeName) _ChallengeName->color = _notCompletedColor;
    Show(_AdditionalText, announcement);
    Show(_ChallengeName, announcement);
    Show(_ChallengeNameCentered, !announcement);
    if (announcement) Invoke("StrokeText", 2.0f);
}

void ChallengeCompletedPopup::StrokeText() {
    if (!_ChallengeName) return;
    _ChallengeName->color = _completedColor;
    // Each call adds another pair of tags: "Drive" becomes "[s]Drive[/s]", and a second call would
    // wrap that again. SetupPopup writes the plain name back, so one stroke belongs to one setup.
    _ChallengeName->text = "[s]" + _ChallengeName->text + "[/s]";
}
