// A headless engine with an interface root on a 1280 x 720 screen, and
// helpers to build widgets and to touch the screen.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"
#include "support/EngineTest.h"

// A key pressed and let go, taking effect at the next frame's input step.
inline void TapKey(const char* name) {
    for (InputEvent::Kind kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp}) {
        InputEvent e;
        e.kind = kind;
        e.name = name;
        Input::Queue(e);
    }
}

class UITestFixture : public EngineTest {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        EngineTest::SetUp();
        Input::Reset();
        rootObject = GameObject::Create("UI Root");
        root = rootObject->AddComponent<UIRoot>();
        ui = engine->GetSystem<UISystem>();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        Input::Reset();
        UI::SetWorldToScreen(nullptr);
        EngineTest::TearDown();
        Screen::SetSize(1280, 720);
    }

    template <typename T = UIWidget>
    T* Make(const std::string& name, Vector3 position, float width, float height, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : rootObject)->transform(), false);
        go->transform()->SetLocalPosition(position);
        T* w = go->template AddComponent<T>();
        w->width = width;
        w->height = height;
        return w;
    }

    // Touches in screen pixels; each takes effect at the next frame's input step.
    static void Down(int finger, Vector2 at) { Queue(InputEvent::Kind::FingerDown, finger, at); }
    static void Move(int finger, Vector2 at) { Queue(InputEvent::Kind::FingerMove, finger, at); }
    static void Up(int finger, Vector2 at) { Queue(InputEvent::Kind::FingerUp, finger, at); }
    static void Queue(InputEvent::Kind kind, int finger, Vector2 at) {
        InputEvent e;
        e.kind = kind;
        e.id = finger;
        e.position = at;
        Input::Queue(e);
    }
    // Where a root position (virtual pixels from the centre) is on the screen.
    Vector2 Pixel(Vector2 virtualPoint) const {
        const float s = root->PixelsPerUnit();
        return {Screen::width() * 0.5f + virtualPoint.x * s, Screen::height() * 0.5f + virtualPoint.y * s};
    }

    GameObject* rootObject = nullptr;
    UIRoot* root = nullptr;
    UISystem* ui = nullptr;
};
