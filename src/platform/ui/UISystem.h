// The interface's engine system. At the input step it routes touches to
// widgets (each touch stays with the widget it pressed until it lifts);
// after LateUpdate it advances the tweens, applies grids and anchors and
// lays the widgets out. The frame's one draw list of every visible widget in
// draw order is built when someone asks for it (the renderer, a test), so a
// headless run never builds one; each widget keeps its own geometry between
// frames and refills it only when it changed, and a list whose widgets kept
// their order and shapes is patched in place.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/math/Geometry.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderFrame.h"

class GameObject;
class UIRoot;
class UITweener;
class UIWidget;
struct UIPointer;

class UISystem final : public EngineSystem {
public:
    // One widget as laid out for this frame.
    struct Item {
        Ref<UIWidget> widget;
        Matrix4x4 toPixels;  // widget local space to screen pixels
        Rect clip;           // zero size: not clipped
        float alpha = 1;
        float pixelsPerUnit = 1;
        int rootDepth = 0, panelDepth = 0, depth = 0;
        uint32_t order = 0;  // hierarchy order, ties last
        // What hit tests read, to tell whether the hovered widget may change.
        std::array<Vector2, 4> corners{};
        size_t components = 0;
        bool raycastTarget = false;
    };

    // Whether `a` is drawn over `b` (root, panel and widget depth, then
    // hierarchy order).
    static bool DrawnAbove(const Item& a, const Item& b);

    void OnInput() override;
    void OnAfterLateUpdate() override;

    void AddRoot(UIRoot& root);
    void RemoveRoot(UIRoot& root);
    void AddTween(UITweener& tween);
    void RemoveTween(UITweener& tween);

    // This frame's draw list, built on the first call after a layout.
    const UIDrawList& drawList();
    // The list as one made from nothing would be: every widget filled
    // afresh, the kept geometry left alone (what checks of the cache compare).
    UIDrawList BuildFreshDrawList() const;
    // How many times a draw list was built.
    uint64_t drawListBuilds() const { return listBuilds_; }
    // Every visible widget in draw order, as of the last layout.
    const std::vector<Item>& items() const { return items_; }

    // Lays everything out now (tests and automation use it before a frame).
    void Layout();
    // The topmost widget that takes touches at a screen point, or null.
    UIWidget* HitTest(Vector2 screenPoint) const;
    bool IsPointerOverWidget(int fingerId) const;
    // The widget under the mouse while no button is held.
    UIWidget* hovered() const;

    // Holding a widget without a finger (automation presses).
    void PressSynthetic(UIWidget& widget);
    // Lets go of a synthetic press; it clicks as a finger lifted over it
    // would. False when nothing held the widget that way.
    bool ReleaseSynthetic(UIWidget& widget);
    // Lets go of every touch without a click; a finger still down then
    // belongs to no widget until it lifts.
    void ReleaseAllTouches();
    // Lets go of the touches on one widget (it was hidden or disabled).
    void ReleaseWidget(UIWidget& widget);

    // Whether this frame's Escape (or Enter/Space) already pressed a
    // popup's button, so the game should not act on the key as well.
    bool answeredBackKey() const { return answeredBack_; }
    bool answeredMainKey() const { return answeredMain_; }
    // The button Enter/Space (main) or Escape (back) would press now: the
    // topmost shown, enabled button that answers the key and that a click
    // on its centre would reach (a popup's dimmed backdrop covers the
    // buttons behind it). Null when there is none.
    UIWidget* KeyAnswerTarget(bool main) const;


private:
    struct Capture {
        int fingerId = 0;
        Ref<UIWidget> widget;
        Vector2 position;
        bool synthetic = false;
    };

    // A widget's place in the draw list last built.
    struct Slot {
        uint32_t firstVertex = 0;
        Rect clip;
        bool shown = false;
    };

    void AdvanceTweens();
    void Collect();
    void NoteChanges(const std::vector<Item>& before);
    void SortDrawOrder();
    void Visit(GameObject& go, const Matrix4x4& rootToPixels, Rect clip, float alpha, int rootDepth, int panelDepth,
               float ppu);
    void BuildDrawList();
    void UpdateHover();
    void OnTouchBegan(int fingerId, Vector2 position);
    void OnTouchMoved(int fingerId, Vector2 position, Vector2 delta);
    void OnTouchEnded(int fingerId, Vector2 position, bool canceled);
    void DropVanishedFingers();
    void AnswerKeys();
    Capture* FindCapture(int fingerId);
    void Release(Capture capture, bool click, const UIPointer& pointer);

    std::vector<Ref<UIRoot>> roots_;
    std::vector<Ref<UITweener>> tweens_;
    std::vector<Item> items_;
    std::vector<Item> previous_;
    std::vector<size_t> drawOrder_;
    std::vector<Slot> slots_;
    std::vector<size_t> patches_;
    std::vector<Capture> captures_;
    Ref<UIWidget> hovered_;
    Vector2 hoverMouse_;
    UIDrawList list_;
    bool listStale_ = true;
    uint64_t listBuilds_ = 0;
    bool orderChanged_ = true;  // since the list was last built
    bool hoverStale_ = true;    // since the hovered widget was last found
    uint32_t visitOrder_ = 0;
    int nextSyntheticFinger_ = -1000;
    bool answeredMain_ = false, answeredBack_ = false;
};
