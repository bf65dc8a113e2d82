// The look of every selectable menu button: a selected and a plain
// background (with twins for a locked button), the name in two colours, an
// exclamation mark, a progress text and bar, and three stars. Buy and advert
// buttons read "selected" as "can be used now".
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

class GameObject;
class UILabel;
class UIProgressBar;
class UISprite;

class mainMenuButton : public Behaviour {
    COMPONENT(mainMenuButton)
public:
    Ref<GameObject> _selectedBg;
    Ref<GameObject> _notSelectedBg;
    Ref<UILabel> _nameLabel;
    Color _selectedLabelColor = Color::white();
    Color _notSelectedLabelColor = Color::white();
    Ref<GameObject> _selectedBgWhenLocked;
    Ref<GameObject> _notSelectedBgWhenLocked;
    Ref<GameObject> _exclamationIcon;
    Ref<UILabel> _buttonProgress;
    Ref<UIProgressBar> _buttonProgressBar;
    // Small left, big middle, small right.
    std::vector<Ref<UISprite>> _stars;
    std::string _smallGreyStar;
    std::string _smallGoldStar;
    std::string _bigGreyStar;
    std::string _bigGoldStar;
    Ref<UILabel> _WatchAdStatus;

    bool IsSelected() const;
    void Select();
    void Deselect();
    void ShowExclamation();
    void HideExclamation();
    void UpdateButtonProgress(int value);
    void SetZeroStars() { SetGoldStars(0); }
    void SetOneStar() { SetGoldStars(1); }
    void SetTwoStars() { SetGoldStars(2); }
    void SetThreeStars() { SetGoldStars(3); }
    // 0 to 3 gold stars; other counts leave the stars as they are.
    void SetStars(int count);
    void SetStarsTransparent() { SetStarsAlpha(0.5f); }
    void SetStarsOpaque() { SetStarsAlpha(1); }

private:
    void SetGoldStars(int count);
    void SetStarsAlpha(float alpha);
    void ShowSelected(bool selected);
};
