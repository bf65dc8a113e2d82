// Every text of the interface scenes, the menu and the in-level interface
// (on a 16:9 phone and a 4:3 tablet), can be read: its colour has a
// contrast of at least 4.5:1 against what it is drawn over. Each label is
// looked at with the objects that show with it: everything of the scene is
// switched on and laid out, and a widget counts as the label's background
// only if no object that starts hidden stands between it and the label's
// common ancestor (so one of two alternative popups is not the backdrop of
// the other). One frame runs after that, so what was switched on has
// started (bars show their values). The check is made again with every
// button in its hovered colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

#include "MenuFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITexture.h"

namespace {
double Linear(float c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(const Color& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(const Color& a, const Color& b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
// What the screen shows after drawing `top` at `alpha` over `below`.
Color Over(const Color& top, float alpha, const Color& below) {
    return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
            top.b * alpha + below.b * (1 - alpha), 1};
}

std::string Hex(const Color& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

bool Inside(const std::array<Vector2, 4>& q, Vector2 p) {
    bool positive = false, negative = false;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        positive |= c > 0;
        negative |= c < 0;
    }
    return !(positive && negative);
}

GameObject* Parent(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (; go; go = Parent(go)) {
        if (go == ancestor) return true;
    }
    return false;
}

// Sprites of one flat colour (white art tinted by the widget).
const std::set<std::string> kShapes = {"white",       "panel",       "button",        "round_button", "circle",
                                       "panel_frame", "progress_bg", "progress_fill", "button_shadow"};

class ContrastCheck {
public:
    explicit ContrastCheck(const std::string& sceneName) {
        Scene* scene = SceneManager::GetSceneByName(sceneName);
        if (!scene) return;
        std::function<void(GameObject&)> visit = [&](GameObject& go) {
            if (!go.activeSelf()) hidden_.insert(&go);
            for (const auto& child : go.children()) visit(*child);
        };
        for (GameObject* root : scene->GetRootGameObjects()) visit(*root);
        for (GameObject* go : hidden_) go->SetActive(true);
    }


    // Every label below 4.5:1, with its colours; labels over pictures are
    // counted in `overPictures`.
    std::vector<std::string> Faults(const std::string& where) {
        UISystem* ui = UI::System();
        ui->Layout();
        std::vector<std::string> faults;
        const std::vector<UISystem::Item>& items = ui->items();
        for (const UISystem::Item& item : items) {
            const UILabel* label = item.widget ? item.widget->GetComponent<UILabel>() : nullptr;
            if (!label || label->shownText().find_first_not_of(" \n") == std::string::npos) continue;
            const float textAlpha = item.alpha * label->color.a;
            // Text faded on purpose (letters not collected yet) is a mark,
            // not something to read.
            if (textAlpha < 0.5f) continue;
            // A scrolled list hides what lies outside its window.
            if (item.clip.width > 0 && !item.clip.Contains(TextCentre(item, *label))) continue;
            // An opaque outline rings every letter: the text reads against it
            // whatever lies behind.
            const bool outlined = label->effect == UILabel::Effect::Outline && label->effectColor.a >= 0.9f;
            const std::optional<std::vector<Color>> backgrounds =
                outlined ? std::vector<Color>{label->effectColor} : BackgroundsOf(item, *label, items);
            if (!backgrounds) {
                ++overPictures;
                continue;
            }
            for (const Color& text : TextColours(*label)) {
                for (const Color& back : *backgrounds) {
                    const double ratio = Contrast(Over(text, textAlpha, back), back);
                    if (ratio >= 4.5) continue;
                    std::ostringstream s;
                    s << where << ": " << label->gameObject()->Path() << " \"" << label->shownText().substr(0, 40)
                      << "\" " << Hex(text) << " on " << Hex(back) << " = " << ratio;
                    faults.push_back(s.str());
                }
            }
        }
        return faults;
    }

    int overPictures = 0;

    // Every button as the mouse over it shows it: its own colour, shaded.
    void HoverEveryButton(const std::string& sceneName) {
        Scene* scene = SceneManager::GetSceneByName(sceneName);
        if (!scene) return;
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (UIButton* button : root->GetComponentsInChildren<UIButton>(true)) {
                GameObject* target = button->tweenTarget ? button->tweenTarget.get() : button->gameObject();
                UIWidget* widget = target->GetComponent<UIWidget>();
                if (!widget) continue;
                const float f = button->hoverShade;
                widget->color = Color(widget->color.r * f, widget->color.g * f, widget->color.b * f, widget->color.a);
                EXPECT_NE(widget->color, button->disabledColor) << target->Path() << " looks disabled when hovered";
            }
        }
    }

private:
    static std::vector<Color> TextColours(const UILabel& label) {
        std::vector<Color> colours = {label.color};
        for (const StyledChar& c : UIMarkup::Parse(label.text, false, label.supportEncoding)) {
            if (c.hasColor) colours.push_back(c.color);
        }
        return colours;
    }

    // Where the label's text is: its printed block within its box.
    static Vector2 TextCentre(const UISystem::Item& item, const UILabel& label) {
        const Rect r = label.screenRect();
        const float w = label.layout().width;
        float x = r.center().x;
        if (label.alignment == UILabel::Alignment::Left) x = r.x + w / 2;
        if (label.alignment == UILabel::Alignment::Right) x = r.xMax() - w / 2;
        return {x, r.center().y};
    }

    // The top group (screen, layer) an object belongs to: the child of the
    // interface root it lies in.
    static const GameObject* Group(const GameObject* go) {
        while (go && Parent(go) && Parent(Parent(go))) go = Parent(go);
        return go;
    }

    // A widget shows with the label when it lies in the label's screen or
    // layer (the screens replace one another) or in the backdrop behind
    // every screen, and no object that starts hidden lies on its way up to
    // the label's ancestors.
    bool ShowsWith(const GameObject* candidate, const GameObject* label) const {
        const GameObject* group = Group(candidate);
        if (group != Group(label) && group->name() != "MenuBG") return false;
        for (const GameObject* go = candidate; go; go = Parent(go)) {
            if (IsAncestorOrSelf(go, label)) return true;
            if (hidden_.count(const_cast<GameObject*>(go))) return false;
        }
        return true;
    }

    // The colours behind the label: one when an opaque widget closes the
    // stack, two (over white and over black) when the 3D world shows
    // through. Nothing when a picture lies behind.
    std::optional<std::vector<Color>> BackgroundsOf(const UISystem::Item& labelItem, const UILabel& label,
                                                    const std::vector<UISystem::Item>& items) const {
        const Vector2 at = TextCentre(labelItem, label);
        std::vector<const UISystem::Item*> below;
        for (const UISystem::Item& item : items) {
            const UIWidget* w = item.widget.get();
            if (!w || w == &label || !UISystem::DrawnAbove(labelItem, item)) continue;
            if (!w->GetComponent<UISprite>() && !w->GetComponent<UITexture>()) continue;
            if (item.alpha * w->color.a < 0.02f || !Inside(w->screenCorners(), at)) continue;
            if (item.clip.width > 0 && !item.clip.Contains(at)) continue;
            if (!ShowsWith(w->gameObject(), label.gameObject())) continue;
            below.push_back(&item);
        }
        std::sort(below.begin(), below.end(), [](auto* a, auto* b) { return UISystem::DrawnAbove(*a, *b); });
        std::vector<std::pair<Color, float>> layers;
        bool opaque = false;
        for (const UISystem::Item* item : below) {
            const UIWidget* w = item->widget.get();
            // Pictures and drawn icons have colours of their own; only the
            // plain shapes take the widget's colour as they are.
            const UISprite* sprite = w->GetComponent<UISprite>();
            if (!sprite || !kShapes.count(sprite->spriteName)) return std::nullopt;
            const float alpha = item->alpha * w->color.a;
            layers.emplace_back(w->color, alpha);
            if (alpha >= 0.99f) {
                opaque = true;
                break;
            }
        }
        std::vector<Color> bases = opaque ? std::vector<Color>{Color::black()}
                                          : std::vector<Color>{Color::white(), Color::black()};
        for (Color& base : bases) {
            for (auto it = layers.rbegin(); it != layers.rend(); ++it) base = Over(it->first, it->second, base);
        }
        return bases;
    }

    std::set<GameObject*> hidden_;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

class InterfaceContrastTest : public MenuTest {
protected:
    void TearDown() override {
        Screen::SetSize(1280, 720);
        MenuTest::TearDown();
    }
};

TEST_F(InterfaceContrastTest, EveryMenuTextStandsOutFromItsBackground) {
    Screen::SetSize(1920, 1080);
    ReturningProfile();
    OpenMenu();
    ContrastCheck check("mainMenu");
    Frames(1);
    const std::vector<std::string> faults = check.Faults("menu");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    check.HoverEveryButton("mainMenu");
    const std::vector<std::string> hovered = check.Faults("menu, hovered");
    EXPECT_TRUE(hovered.empty()) << Lines(hovered);
}

// Level 1 fills the start popup (the difficulty in its colour, the
// challenge lines) before the check, on each difficulty.
TEST_F(InterfaceContrastTest, EveryLevelTextStandsOutFromItsBackground) {
    struct Case {
        int width, height, difficulty;
    };
    for (const Case& c : {Case{1920, 1080, 0}, Case{1920, 1080, 1}, Case{1920, 1080, 2}, Case{2048, 1536, 0}}) {
        ReturningProfile().ChangePlayerSettings(9, c.difficulty);
        Screen::SetSize(c.width, c.height);
        ASSERT_TRUE(engine->LoadSceneNow("1", LoadSceneMode::Single).ok());
        Frames(2);
        ContrastCheck check("Ingame_UI");
        Frames(1);
        const std::string where = "level " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                  " difficulty " + std::to_string(c.difficulty);
        const std::vector<std::string> faults = check.Faults(where);
        EXPECT_TRUE(faults.empty()) << faults.size() << " texts:\n" << Lines(faults);
        check.HoverEveryButton("Ingame_UI");
        const std::vector<std::string> hovered = check.Faults(where + ", hovered");
        EXPECT_TRUE(hovered.empty()) << hovered.size() << " texts:\n" << Lines(hovered);
    }
}
}  // namespace
