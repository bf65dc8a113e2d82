/*
 * Drives buttons, listeners, a slider and key answers with queued touches, mouse moves, keys and
 * automation commands, then checks which operations ran and in what order. A ButtonTarget on the
 * root object records its calls as strings, and Bind builds delegates that reach it by component
 * and method name, so a test can compare the whole log with an expected list. Queued input waits
 * for the input step of the next frame, so where Frames is called is part of each scenario. Tap
 * and release commands, ReleaseAllTouches and SetActive are checked with no frame in between, as
 * their effect is expected at once.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "UITestFixture.h"

// A game behaviour whose operations buttons call by name.
class ButtonTarget : public Behaviour {
    COMPONENT(ButtonTarget)
public:
    // Kept in call order, so comparing the whole vector also catches an extra call or one that
    // came too early.
    std::vector<std::string> calls;
    void Pressed() { calls.push_back("Pressed"); }
    void Released() { calls.push_back("Released"); }
    void ShowPopup(int id) { calls.push_back("ShowPopup " + std::to_string(id)); }
    void Say(std::string text) { calls.push_back("Say " + text); }
};
REGISTER_COMPONENT(ButtonTarget);
// Delegates look methods up by these strings, so a method left out here cannot be bound. ShowPopup
// takes an int and Say a string; the Json argument of a binding has to fit that parameter.
void ButtonTarget::Reflect(TypeBuilder<ButtonTarget>& t) {
    t.op("Pressed", &ButtonTarget::Pressed);
    t.op("Released", &ButtonTarget::Released);
    t.op("ShowPopup", &ButtonTarget::ShowPopup);
    t.op("Say", &ButtonTarget::Say);
}

namespace {
class UIEventsTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        // The base SetUp has to run first because it creates rootObject.
        target = rootObject->AddComponent<ButtonTarget>();
    }
    // The size is in virtual pixels: the button reaches 100 to each side of its centre, about 67
    // screen pixels at 1280 x 720.
    UIButton* MakeButton(const char* name, Vector3 at) {
        UIWidget* w = Make(name, at, 200, 200);
        return w->gameObject()->AddComponent<UIButton>();
    }
    // The default null argument suits operations without a parameter. The component is given as
    // text and must match the name ButtonTarget is registered under.
    UIEventDelegate Bind(const char* method, Json argument = nullptr) {
        return {rootObject, "ButtonTarget", method, std::move(argument)};
    }
    ButtonTarget* target = nullptr;
};

TEST_F(UIEventsTest, ClickCallsTheBoundOperationByNameWithItsArgument) {
    UIButton* b = MakeButton("Start", {0, 0, 0});
    // Two bindings on one event run in list order, which the final comparison relies on.
    b->onClick = {Bind("ShowPopup", 4), Bind("Say", "hi")};
    b->onPress = {Bind("Pressed")};
    b->onRelease = {Bind("Released")};
    Frames(1);
    Down(0, Pixel({0, 0}));
    Frames(1);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Pressed"}));
    // Ten virtual pixels off the centre is still inside the button, so the lift counts as a click.
    // Release is reported before the click operations.
    Up(0, Pixel({10, 10}));
    Frames(1);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Pressed", "Released", "ShowPopup 4", "Say hi"}));
}

TEST_F(UIEventsTest, BrokenBindingsAreLoggedAndTheRestStillRun) {
    UIButton* b = MakeButton("Start", {0, 0, 0});
    // The first binding names no operation and the second passes text where an int is needed. Both
    // stand before the good one, so its call proves that a failure does not end the list.
    b->onClick = {Bind("NoSuchOperation"), Bind("ShowPopup", "not a number"), Bind("ShowPopup", 2)};
    Frames(1);
    Run("tap \"UI Root/Start\"");
    EXPECT_EQ(target->calls, (std::vector<std::string>{"ShowPopup 2"}));
    EXPECT_TRUE(LogCapture::Contains(
        "Interface event ButtonTarget.NoSuchOperation not called: the type has no such operation"));
}

TEST_F(UIEventsTest, TwoFingersHoldTwoControlsAtOnce) {
    // MakeButton puts the UIButton on the same object as the widget, so the widget that knows the
    // pressed state is fetched from there.
    UIWidget* forward = MakeButton("forwardButton", {600, -300, 0})->GetComponent<UIWidget>();
    UIWidget* wheel = MakeButton("SteeringWheel", {-600, -300, 0})->GetComponent<UIWidget>();
    Frames(1);
    Down(0, Pixel({600, -300}));
    Frames(1);
    Down(1, Pixel({-600, -300}));
    Frames(1);
    EXPECT_TRUE(forward->IsPressed());
    EXPECT_TRUE(wheel->IsPressed());
    // The steering finger wanders off its control: the wheel keeps it.
    Move(1, Pixel({0, 0}));
    Frames(1);
    EXPECT_TRUE(wheel->IsPressed());
    // Each finger holds its own control: lifting finger 0 frees only the forward button, although
    // finger 1 is no longer over the wheel.
    Up(0, Pixel({600, -300}));
    Frames(1);
    EXPECT_FALSE(forward->IsPressed());
    EXPECT_TRUE(wheel->IsPressed());
    Up(1, Pixel({0, 0}));
    Frames(1);
    EXPECT_FALSE(wheel->IsPressed());
}

TEST_F(UIEventsTest, ClickOnlyWhenLiftedOverThePressedWidget) {
    UIButton* b = MakeButton("Pause", {0, 0, 0});
    b->onClick = {Bind("ShowPopup", 1)};
    Frames(1);
    Down(0, Pixel({0, 0}));
    Frames(1);
    // The button ends 100 virtual pixels from its centre, so 400 is well outside and the lift
    // there must not click.
    Move(0, Pixel({400, 0}));
    Frames(1);
    Up(0, Pixel({400, 0}));
    Frames(1);
    EXPECT_TRUE(target->calls.empty());
    // A disabled button ignores a tap aimed straight at it, so the log stays empty.
    b->SetIsEnabled(false);
    Run("tap \"UI Root/Pause\"");
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(UIEventsTest, TouchesOnNoWidgetPassOnAndReleaseAllLetsGo) {
    UIButton* b = MakeButton("forwardButton", {0, 0, 0});
    b->onRelease = {Bind("Released")};
    b->onClick = {Bind("ShowPopup", 9)};
    UIWidget* w = b->GetComponent<UIWidget>();
    Frames(1);
    // Finger 3 lands outside the 100-pixel reach of the button and finger 4 on its centre, so the
    // two queries below must differ in the same frame.
    Down(3, Pixel({500, 300}));
    Down(4, Pixel({0, 0}));
    Frames(1);
    EXPECT_FALSE(UI::IsPointerOverWidget(3));  // the camera may take this one
    EXPECT_TRUE(UI::IsPointerOverWidget(4));
    // Letting go takes effect without another frame. It runs the release binding but no click,
    // though finger 4 is still over the button.
    UI::ReleaseAllTouches();
    EXPECT_FALSE(w->IsPressed());
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Released"}));
    // The finger lifting later over the button no longer clicks it.
    Up(4, Pixel({0, 0}));
    Frames(1);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Released"}));
}

TEST_F(UIEventsTest, HidingAHeldControlReleasesIt) {
    UIButton* b = MakeButton("forwardButton", {0, 0, 0});
    b->onRelease = {Bind("Released")};
    Frames(1);
    Down(0, Pixel({0, 0}));
    Frames(1);
    // Hiding has to send the release at once, or a held control would stay down with nothing on
    // screen to lift from. Showing it again must not bring the press back.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Released"}));
    b->gameObject()->SetActive(true);
    EXPECT_FALSE(b->GetComponent<UIWidget>()->IsPressed());
}

TEST_F(UIEventsTest, TopmostWidgetTakesTheTouchAndListenersHearIt) {
    UIWidget* back = Make("Back", {0, 0, 0}, 400, 400);
    UIWidget* front = Make("Front", {0, 0, 0}, 100, 100);
    // Both widgets share a centre, so depth alone decides that the front one gets the touch and
    // the back one hears nothing.
    front->depth = 3;
    int presses = 0, clicks = 0;
    Vector2 dragged;
    UIEventListener::Get(*back->gameObject()).onPress = [&](GameObject*, bool) { ++presses; };
    UIEventListener& l = UIEventListener::Get(*front->gameObject());
    l.onClick = [&](GameObject*) { ++clicks; };
    // Sums the deltas to show that each one counts from the previous position: (8, 3) and then
    // (-3, 0) give (5, 3). Deltas from the starting point would add up to (13, 6).
    l.onDrag = [&](GameObject*, Vector2 d) { dragged = dragged + d; };
    Frames(1);
    Down(0, Pixel({0, 0}));
    Frames(1);
    // The offset is added after Pixel, so it is in screen pixels, the same unit as the drag
    // deltas.
    Move(0, Pixel({0, 0}) + Vector2{8, 3});
    Frames(1);
    Move(0, Pixel({0, 0}) + Vector2{5, 3});
    Frames(1);
    Up(0, Pixel({0, 0}) + Vector2{5, 3});
    Frames(1);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dragged, Vector2(5, 3));
}

TEST_F(UIEventsTest, SliderFollowsTheFingerAndReportsChanges) {
    auto* bg = Make<UISprite>("Pedal", {0, 0, 0}, 400, 100);
    auto* fill = Make<UISprite>("Fill", {0, 0, 0}, 400, 100, bg->gameObject());
    fill->type = UISprite::Type::Filled;
    // The slider sits on the 400-wide background, which spans x from -200 to 200. A touch at -100
    // is 100 / 400 = 0.25 and one at 100 is 300 / 400 = 0.75; 500 would give 1.75 and is cut to 1.
    auto* slider = bg->gameObject()->AddComponent<UISlider>();
    slider->foregroundWidget = fill;
    // The named binding and the callback below are both expected once per change, hence three
    // calls and three values.
    slider->onChange = {Bind("Pressed")};
    std::vector<float> values;
    slider->onValueChanged = [&](float v) { values.push_back(v); };
    Frames(1);
    Down(0, Pixel({-100, 0}));
    Frames(1);
    Move(0, Pixel({100, 0}));
    Frames(1);
    Move(0, Pixel({500, 0}));
    Frames(1);
    // An ASSERT, because the lines below index the vector.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4f);
    EXPECT_NEAR(values[1], 0.75f, 1e-4f);
    EXPECT_EQ(values[2], 1.0f);  // clamped at the end
    EXPECT_EQ(fill->fillAmount, 1.0f);
    EXPECT_EQ(target->calls.size(), 3u);
}

TEST_F(UIEventsTest, AutomationPressHoldsUntilRelease) {
    UIButton* b = MakeButton("forwardButton", {0, 0, 0});
    b->onPress = {Bind("Pressed")};
    b->onClick = {Bind("ShowPopup", 0)};
    UIWidget* w = b->GetComponent<UIWidget>();
    Frames(1);
    Run("press \"UI Root/forwardButton\"");
    // Half a second at 60 frames per second: the press must outlast many frames with no finger on
    // the screen.
    Frames(30);
    EXPECT_TRUE(w->IsPressed());
    EXPECT_EQ(b->state(), UIButton::State::Pressed);
    // The result tells whether something was held: true here, false when repeated below. Letting
    // go over the button also completes the click.
    EXPECT_EQ(Run("release \"UI Root/forwardButton\""), Json(true));
    EXPECT_FALSE(w->IsPressed());
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Pressed", "ShowPopup 0"}));
    EXPECT_EQ(Run("release \"UI Root/forwardButton\""), Json(false));
    EXPECT_NE(RunFailing("press \"UI Root/Nothing\"").find("Nothing"), std::string::npos);
    // A hidden object fails with a different message from a path that does not exist.
    b->gameObject()->SetActive(false);
    EXPECT_NE(RunFailing("tap \"UI Root/forwardButton\"").find("not shown"), std::string::npos);
}
}  // namespace

namespace {
// Queues a move only; the hover state changes in a later frame.
void MouseTo(Vector2 at) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = at;
    Input::Queue(e);
}
}  // namespace

// Hover and press darken the button's own colour: it keeps its hue and never
// takes the grey of a disabled button; a colour set by code while the button
// rests is the one it returns to.
TEST_F(UIEventsTest, HoverAndPressShadeTheButtonsOwnColour) {
    UIButton* b = MakeButton("Go", {0, 0, 0});
    UIWidget* w = b->GetComponent<UIWidget>();
    const Color green = Color::FromBytes(0x1F, 0x6E, 0x40);
    w->color = green;
    Frames(1);
    MouseTo(Pixel({0, 0}));
    Frames(2);
    ASSERT_EQ(b->state(), UIButton::State::Hover);
    const Color hovered = w->color;
    // Shading multiplies red, green and blue by the same factor, which keeps the hue, and leaves
    // alpha at 1.
    EXPECT_EQ(hovered, Color(green.r * b->hoverShade, green.g * b->hoverShade, green.b * b->hoverShade, 1));
    EXPECT_NE(hovered, b->disabledColor);
    Down(1, Pixel({0, 0}));
    Frames(1);
    EXPECT_EQ(w->color, Color(green.r * b->pressedShade, green.g * b->pressedShade, green.b * b->pressedShade, 1));
    Up(1, Pixel({0, 0}));
    MouseTo(Pixel({500, 300}));
    Frames(2);
    EXPECT_EQ(w->color, green);

    // The code marks the button red; hovering shades red, leaving shows red.
    const Color red = Color::FromBytes(0xA8, 0x36, 0x1F);
    // Set while the button rests, so red replaces green as the colour that shades are made from
    // and that comes back afterwards.
    w->color = red;
    MouseTo(Pixel({0, 0}));
    Frames(2);
    EXPECT_EQ(w->color, Color(red.r * b->hoverShade, red.g * b->hoverShade, red.b * b->hoverShade, 1));
    MouseTo(Pixel({500, 300}));
    Frames(2);
    EXPECT_EQ(w->color, red);
}

// Enter/Space press the main button and Escape the back button of the
// topmost popup; a button a dimmed backdrop covers, or one parked off the
// screen, is not pressed.
TEST_F(UIEventsTest, KeysAnswerTheTopmostReachablePopup) {
    auto button = [&](const char* name, Vector3 at, UIButton::KeyAnswer key, GameObject* parent) {
        UIWidget* w = Make(name, at, 200, 120, parent);
        UIButton* b = w->gameObject()->AddComponent<UIButton>();
        b->keyAnswer = key;
        // The number identifies the button in the log: 1 for ScreenBack, 2 for No, 3 for Yes and
        // Parked.
        b->onClick = {Bind("ShowPopup", std::string(name) == "ScreenBack" ? 1 : std::string(name) == "No" ? 2 : 3)};
        return b;
    };
    GameObject* screen = Make("Screen", {0, 0, 0}, 10, 10)->gameObject();
    button("ScreenBack", {-500, 300, 0}, UIButton::KeyAnswer::Back, screen);
    GameObject* popup = Make("Popup", {0, 0, 0}, 10, 10)->gameObject();
    popup->AddComponent<UIPanel>()->depth = 10;
    // The visible area is 1920 x 1080 virtual pixels, so 4000 x 4000 covers all of it, including
    // ScreenBack underneath.
    UISprite* dim = Make<UISprite>("Dim", {0, 0, 0}, 4000, 4000, popup);
    dim->raycastTarget = true;
    button("Yes", {-150, 0, 0}, UIButton::KeyAnswer::Main, popup);
    button("No", {150, 0, 0}, UIButton::KeyAnswer::Back, popup);
    // With a height of 120 its top edge is at -1940, far below the screen's lower edge at -540.
    button("Parked", {0, -2000, 0}, UIButton::KeyAnswer::Main, screen);
    Frames(1);

    struct Step {
        const char* key;
        bool popupShown;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {"Escape", true, {"ShowPopup 2"}},  // the popup's No, not the screen's back behind the dim
        {"Return", true, {"ShowPopup 3"}},
        {"Space", true, {"ShowPopup 3"}},
        {"Escape", false, {"ShowPopup 1"}},  // with the popup gone, the screen's back
        {"Return", false, {}},               // the only main button is off screen
    };
    for (const Step& s : steps) {
        popup->SetActive(s.popupShown);
        target->calls.clear();
        TapKey(s.key);
        Frames(1);
        EXPECT_EQ(target->calls, s.calls) << s.key << (s.popupShown ? " with the popup" : " without it");
        // The back key counts as answered only if Escape really pressed a button; Return and Space
        // never set it.
        EXPECT_EQ(ui->answeredBackKey(), std::string(s.key) == "Escape" && !s.calls.empty()) << s.key;
    }
}
