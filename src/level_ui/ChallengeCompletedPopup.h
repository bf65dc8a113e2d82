// The sliding card that announces a completed challenge (name struck
// through after two seconds under a "completed" line) or shows a task hint
// (the name alone, centred). The interface copies it from a template for
// every announcement.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

class UILabel;
class UISprite;

class ChallengeCompletedPopup : public Behaviour {
    COMPONENT(ChallengeCompletedPopup)
public:
    Ref<UILabel> _ChallengeName, _ChallengeNameCentered, _AdditionalText;
    Ref<UISprite> _ChallengeIcon;
    std::string _easyChallengeSprite = "check", _hardChallengeSprite = "trophy";
    Color _completedColor{0.45f, 0.95f, 0.45f, 1}, _notCompletedColor = Color::white();

    // `_icon` only switches the icon on; its look says easy or hard.
    void SetupPopup(std::string _name, std::string _icon, std::string _additionalText, bool _isHard);
    void StrokeText();
};
