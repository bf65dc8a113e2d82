/*
 * Each layout walks the object trees of the enabled roots and writes one item per active widget
 * into items_, with its matrix, clip, alpha and depths. Hit tests, key answers and the draw list
 * all read those items, so they see the state of the last layout. Comparing the new items with the
 * previous ones tells whether the draw order or the hovered widget must be worked out again.
 * Pointer input goes through captures_, which ties a finger, real or synthetic, to the widget it
 * pressed until Release() tells the handlers.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIEventHandler.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace {
// What part a component plays in the layout, known by its type: the walk
// over every interface object each frame asks the type system once per type.
enum class LayoutRole : uint8_t { None, Widget, Panel, Grid, Anchor };

// The first match wins, so a type that is both a widget and a panel counts as a widget. The key is
// the object's real type, which lets derived classes get their own entry and makes the static
// casts in Visit() valid.
LayoutRole RoleOf(Component& c) {
    static std::unordered_map<std::type_index, LayoutRole> roles;
    const std::type_index type(typeid(c));
    auto it = roles.find(type);
    if (it != roles.end()) return it->second;
    LayoutRole role = dynamic_cast<UIWidget*>(&c) ? LayoutRole::Widget
                      : dynamic_cast<UIPanel*>(&c) ? LayoutRole::Panel
                      : dynamic_cast<UIGrid*>(&c)  ? LayoutRole::Grid
                      : dynamic_cast<UIAnchor*>(&c) ? LayoutRole::Anchor
                                                    : LayoutRole::None;
    roles.emplace(type, role);
    return role;
}

// Before the audio system (200), after input (10).
const bool registered = [] {
    Engine::RegisterModule(100, [](Engine& e) { e.AddSystem(std::make_unique<UISystem>()); });
    return true;
}();

template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& r : list) {
        if (r.get() == &item) return;
    }
    list.emplace_back(&item);
}

template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    // References whose object is gone are swept out along with the item.
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}

Rect Intersect(const Rect& a, const Rect& b) {
    // A rectangle without size stands for no clipping, so the other one applies unchanged. A real
    // but empty overlap must not end up like that: spans 0 to 100 and 150 to 200 give a width of
    // -50, which is raised to 0.0001.
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // An empty overlap stays a tiny rectangle so it still clips everything.
    return {x0, y0, std::max(x1 - x0, 0.0001f), std::max(y1 - y0, 0.0001f)};
}

std::array<Vector2, 4> PixelCorners(const Matrix4x4& m, const Rect& local) {
    auto at = [&](float x, float y) {
        const Vector3 p = m.MultiplyPoint3x4({x, y, 0});
        return Vector2{p.x, p.y};
    };
    // The corners go round the edge in turn, as InsideQuad() needs to walk from side to side.
    return {at(local.x, local.y), at(local.xMax(), local.y), at(local.xMax(), local.yMax()), at(local.x, local.yMax())};
}

// The sign tells on which side of the line from a to b the point lies; zero means on the line.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside a convex quad given in either winding.
bool InsideQuad(const std::array<Vector2, 4>& q, Vector2 p) {
    // An inside point lies on the same side of all four edges. For a square from 0 to 10, the
    // point (5, 5) gives 50 four times, while (15, 5) gives 50 for the bottom edge and -50 for the
    // right one. Zeros count for neither side, so points on an edge are inside.
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        anyPositive |= c > 0;
        anyNegative |= c < 0;
    }
    return !(anyPositive && anyNegative);
}

bool TakesTouches(const UIWidget& w) {
    // Having a handler component is enough, whether or not it is enabled at the moment.
    if (w.raycastTarget) return true;
    for (const auto& c : w.gameObject()->components()) {
        if (dynamic_cast<const UIEventHandler*>(c.get())) return true;
    }
    return false;
}

bool IsSelfOrBelow(const GameObject* go, const GameObject* ancestor) {
    for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        if (go == ancestor) return true;
    }
    return false;
}

template <typename Fn>
void ForEachHandler(UIWidget& w, Fn fn) {
    // Handlers may deactivate objects: collect first, then call. A widget
    // being hidden still tells its handlers that the press ended.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : w.gameObject()->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && dynamic_cast<UIEventHandler*>(b) && b->enabled() && !b->IsDestroying()) targets.emplace_back(b);
    }
    for (const Ref<Behaviour>& t : targets) {
        // An earlier handler may have destroyed this one, so the reference is checked again just
        // before the call.
        if (Behaviour* b = t.get()) fn(*dynamic_cast<UIEventHandler*>(b));
    }
}
}  // namespace

// The first depth that differs decides. Within one layout no two items share an order number, so
// there are no ties and an unstable sort still gives a fixed result.
bool UISystem::DrawnAbove(const Item& a, const Item& b) {
    if (a.rootDepth != b.rootDepth) return a.rootDepth > b.rootDepth;
    if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order > b.order;
}

void UISystem::AddRoot(UIRoot& root) { AddOnce(roots_, root); }
void UISystem::RemoveRoot(UIRoot& root) { RemoveItem(roots_, root); }
void UISystem::AddTween(UITweener& tween) { AddOnce(tweens_, tween); }
void UISystem::RemoveTween(UITweener& tween) { RemoveItem(tweens_, tween); }

// ---- frame

void UISystem::OnAfterLateUpdate() {
    // Tweens come first so that what they move is laid out in the same frame, and the hover test
    // comes last because it needs the new corners.
    AdvanceTweens();
    Layout();
    UpdateHover();
}

const UIDrawList& UISystem::drawList() {
    if (listStale_) BuildDrawList();
    return list_;
}

void UISystem::AdvanceTweens() {
    Engine& e = Engine::Get();
    // A copy is walked because advancing a tween can lead to AddTween() or RemoveTween(), which
    // would upset a loop over tweens_ itself.
    const std::vector<Ref<UITweener>> running = tweens_;
    for (const Ref<UITweener>& t : running) {
        if (UITweener* tween = t.get(); tween && tween->isActiveAndEnabled()) {
            tween->Advance(e.deltaTime(), e.unscaledDeltaTime());
        }
    }
}

void UISystem::Layout() {
    // Dead references have to go before the sort, whose comparison follows them unchecked. Roots
    // of equal depth keep the order in which they were added.
    std::erase_if(roots_, [](const Ref<UIRoot>& r) { return !r; });
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Ref<UIRoot>& a, const Ref<UIRoot>& b) { return a->depth < b->depth; });
    Collect();
}

void UISystem::Collect() {
    // Swapping keeps the last layout for the comparison below and reuses the memory of both lists.
    previous_.swap(items_);
    items_.clear();
    visitOrder_ = 0;
    for (const Ref<UIRoot>& r : roots_) {
        UIRoot* root = r.get();
        if (!root || !root->isActiveAndEnabled()) continue;
        // Each root starts unclipped, opaque and at panel depth 0; panels further down change
        // these values for their own subtree.
        Visit(*root->gameObject(), UI::RootToPixels(*root), Rect(), 1.0f, root->depth, 0, root->PixelsPerUnit());
    }
    NoteChanges(previous_);
    listStale_ = true;
}

// What differs from the layout before: the draw order, and whatever a hit
// test reads.
void UISystem::NoteChanges(const std::vector<Item>& before) {
    // A different count sets both flags and skips the loop, so before[i] is in range whenever it
    // is read.
    bool order = before.size() != items_.size();
    bool hits = order;
    for (size_t i = 0; i < items_.size() && !(order && hits); ++i) {
        const Item& a = items_[i];
        const Item& b = before[i];
        order |= a.widget.handle() != b.widget.handle() || a.rootDepth != b.rootDepth ||
                 a.panelDepth != b.panelDepth || a.depth != b.depth;
        hits |= a.corners != b.corners || !(a.clip == b.clip) || a.components != b.components ||
                a.raycastTarget != b.raycastTarget;
    }
    // The flags are added to and not overwritten, since several layouts may pass before the draw
    // list or the hovered widget is worked out again.
    orderChanged_ |= order;
    hoverStale_ |= order || hits;
}

// Goes depth first through one object and its children. Clip, alpha and panel depth are passed by
// value, so a change reaches the object's descendants but not its siblings. An inactive object
// ends the walk for its whole subtree.
void UISystem::Visit(GameObject& go, const Matrix4x4& rootToPixels, Rect clip, float alpha, int rootDepth,
                     int panelDepth, float ppu) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    // One pass over the components (the first is always the Transform).
    UIWidget* widget = nullptr;
    UIPanel* panel = nullptr;
    UIGrid* grid = nullptr;
    UIAnchor* anchor = nullptr;
    const auto& components = go.components();
    for (size_t i = 1; i < components.size(); ++i) {
        Component* comp = components[i].get();
        if (comp->IsDestroying()) continue;
        switch (RoleOf(*comp)) {
            // When an object has several components of one role, the first that is not being
            // destroyed is used.
            case LayoutRole::Widget: if (!widget) widget = static_cast<UIWidget*>(comp); break;
            case LayoutRole::Panel: if (!panel) panel = static_cast<UIPanel*>(comp); break;
            case LayoutRole::Grid: if (!grid) grid = static_cast<UIGrid*>(comp); break;
            case LayoutRole::Anchor: if (!anchor) anchor = static_cast<UIAnchor*>(comp); break;
            case LayoutRole::None: break;
        }
    }
    // Grid and anchor run before the object's matrix is read and before its children are visited,
    // so whatever they move is placed in this same pass.
    if (grid && grid->isActiveAndEnabled() && grid->repositionNow) grid->Reposition();
    if (anchor && anchor->isActiveAndEnabled()) anchor->Apply(rootToPixels, ppu);
    const Matrix4x4 toPixels = rootToPixels * go.transform()->localToWorldMatrix();
    if (panel && panel->isActiveAndEnabled()) {
        // Alpha multiplies down the tree and clips only get narrower, but a nested panel's depth
        // replaces the outer one. A panel at 0.5 inside another at 0.5 shows its widgets at 0.25.
        alpha *= panel->alpha;
        panelDepth = panel->depth;
        if (panel->clipping == UIPanel::Clipping::Clip) clip = Intersect(clip, UIWidget::BoundsOf(PixelCorners(toPixels, panel->clipRegion)));
    }
    if (widget && widget->isActiveAndEnabled()) {
        alpha *= widget->alpha;
        Item item;
        item.widget = widget;
        item.toPixels = toPixels;
        item.clip = clip;
        item.alpha = alpha;
        item.pixelsPerUnit = ppu;
        item.rootDepth = rootDepth;
        item.panelDepth = panelDepth;
        item.depth = widget->depth;
        item.order = visitOrder_++;
        // OnLayout() runs before the corners are taken so that a size it sets counts at once;
        // OnPlaced() runs when the new corners can be read.
        widget->OnLayout(ppu);
        widget->screenCorners_ = PixelCorners(toPixels, widget->localRect());
        widget->OnPlaced();
        item.corners = widget->screenCorners_;
        // A component added or removed may be an event handler, which changes whether the widget
        // takes touches. The count lets NoteChanges() notice that without looking at the
        // components.
        item.components = components.size();
        item.raycastTarget = widget->raycastTarget;
        items_.push_back(item);
    }
    // Children get higher order numbers than their parent and so lie over it at equal depths. The
    // root matrix is passed on unchanged because localToWorldMatrix() already includes the
    // parents.
    for (const auto& child : go.children()) Visit(*child, rootToPixels, clip, alpha, rootDepth, panelDepth, ppu);
}

void UISystem::SortDrawOrder() {
    drawOrder_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) drawOrder_[i] = i;
    // Sorts indices into items_ from back to front; the swapped arguments turn "above" into "drawn
    // earlier".
    std::sort(drawOrder_.begin(), drawOrder_.end(),
              [this](size_t a, size_t b) { return DrawnAbove(items_[b], items_[a]); });
}

UIDrawList UISystem::BuildFreshDrawList() const {
    std::vector<const Item*> order;
    for (const Item& item : items_) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) { return DrawnAbove(*b, *a); });
    UIDrawList list;
    UIDrawBlock block;
    for (const Item* item : order) {
        UIWidget* w = item->widget.get();
        if (!w || item->alpha <= 0.001f) continue;
        // One local block is refilled for each widget, which leaves the widgets' own blocks and
        // the slots untouched.
        block.Clear();
        UIDrawContext context(block, item->toPixels, item->alpha, item->pixelsPerUnit);
        w->OnFill(context);
        block.AppendTo(list, item->clip);
    }
    return list;
}

// First brings the block of each shown widget up to date and finds out what changed, then either
// patches vertices in the existing list or joins all blocks again. Slot k belongs to the k-th
// widget in draw order.
void UISystem::BuildDrawList() {
    listStale_ = false;
    ++listBuilds_;
    bool rebuild = orderChanged_ || slots_.size() != items_.size();
    // Without a change of order the old indices still fit, because a new count, widget or depth
    // would have set the flag.
    if (orderChanged_) SortDrawOrder();
    orderChanged_ = false;
    slots_.resize(items_.size());
    patches_.clear();
    for (size_t k = 0; k < drawOrder_.size(); ++k) {
        const Item& item = items_[drawOrder_[k]];
        Slot& slot = slots_[k];
        UIWidget* w = item.widget.get();
        const bool shown = w && item.alpha > 0.001f;
        // Hidden widgets have no vertices in the list and the clip is handed over when a block is
        // appended, so a change in either cannot be patched.
        rebuild |= shown != slot.shown || !(item.clip == slot.clip);
        slot.shown = shown;
        slot.clip = item.clip;
        if (!shown) continue;
        // The refresh runs even when a rebuild is already certain, since the rebuild copies these
        // blocks.
        const UIWidget::BlockChange change = w->RefreshBlock(item.toPixels, item.alpha, item.pixelsPerUnit);
        rebuild |= change == UIWidget::BlockChange::Shape;
        if (change == UIWidget::BlockChange::Vertices) patches_.push_back(k);
    }
    if (!rebuild) {
        // Patching works because each vertex block still has its old shape and so fits exactly
        // where it was put.
        for (size_t k : patches_) items_[drawOrder_[k]].widget->block_.CopyVerticesInto(list_, slots_[k].firstVertex);
        return;
    }
    list_.Clear();
    for (size_t k = 0; k < drawOrder_.size(); ++k) {
        Slot& slot = slots_[k];
        // The start is noted before the block is appended: blocks of 4, 36 and 4 vertices start at
        // 0, 4 and 40. Later patches write to these places.
        slot.firstVertex = static_cast<uint32_t>(list_.vertices.size());
        if (slot.shown) items_[drawOrder_[k]].widget->block_.AppendTo(list_, slot.clip);
    }
}

// ---- pointer

UIWidget* UISystem::HitTest(Vector2 p) const {
    // Searches for the topmost item without needing a sorted list: an item must lie above the best
    // one so far to replace it.
    const Item* best = nullptr;
    for (const Item& item : items_) {
        UIWidget* w = item.widget.get();
        if (!w) continue;
        // The cheap geometric tests first: few widgets lie under the point.
        if (item.clip.width > 0 && !item.clip.Contains(p)) continue;
        if (!InsideQuad(w->screenCorners(), p)) continue;
        if (best && !DrawnAbove(item, *best)) continue;
        // This scans the components, so it comes last. A widget that takes no touches is passed
        // over, and the one below it can still be hit.
        if (TakesTouches(*w)) best = &item;
    }
    return best ? best->widget.get() : nullptr;
}

bool UISystem::IsPointerOverWidget(int fingerId) const {
    // A finger that holds a widget counts as over it even after sliding off.
    for (const Capture& c : captures_) {
        if (c.fingerId == fingerId && c.widget) return true;
    }
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == fingerId) return HitTest(t.position) != nullptr;
    }
    // Finger -1 stands for the mouse when no touch carries that id.
    if (fingerId == -1) return HitTest(Input::mousePosition()) != nullptr;
    return false;
}

void UISystem::OnInput() {
    // Holds whose finger left without an end event go first, before new touches are looked at.
    DropVanishedFingers();
    bool laidOut = false;
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                // Widgets may have moved since the last frame was drawn.
                if (!laidOut) Layout();
                laidOut = true;
                OnTouchBegan(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                OnTouchMoved(t.fingerId, t.position, t.deltaPosition);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                OnTouchEnded(t.fingerId, t.position, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    AnswerKeys();
}

UIWidget* UISystem::KeyAnswerTarget(bool main) const {
    // Gathers the shown buttons that answer the key, then takes the topmost one whose centre is on
    // screen and not covered by something else.
    const UIButton::KeyAnswer key = main ? UIButton::KeyAnswer::Main : UIButton::KeyAnswer::Back;
    std::vector<const Item*> candidates;
    for (const Item& item : items_) {
        UIWidget* w = item.widget.get();
        if (!w || item.alpha <= 0.01f) continue;
        const UIButton* b = w->GetComponent<UIButton>();
        if (b && b->isActiveAndEnabled() && b->isEnabled() && b->AnswersKey(key)) candidates.push_back(&item);
    }
    // Topmost first, the reverse of the draw order.
    std::sort(candidates.begin(), candidates.end(), [](const Item* a, const Item* b) { return DrawnAbove(*a, *b); });
    for (const Item* item : candidates) {
        UIWidget* w = item->widget.get();
        const Vector2 centre = w->screenRect().center();
        // Buttons parked off screen (sliding popups) are not answered.
        if (centre.x < 0 || centre.y < 0 || centre.x > Screen::width() || centre.y > Screen::height()) continue;
        // The hit may be a label or picture below the button in the tree, which counts as the
        // button itself.
        const UIWidget* hit = HitTest(centre);
        if (hit && IsSelfOrBelow(hit->gameObject(), w->gameObject())) return w;
    }
    return nullptr;
}

void UISystem::AnswerKeys() {
    // The answers hold for one input step only, so they are cleared even when no key is down.
    answeredMain_ = answeredBack_ = false;
    const bool main = Input::GetKeyDown("Return") || Input::GetKeyDown("Enter") || Input::GetKeyDown("Space");
    const bool back = Input::GetKeyDown("Escape");
    if (!main && !back) return;
    // Widgets may have moved or appeared since the last frame was drawn.
    Layout();
    // The main key has precedence. When both are down, Escape is tried only if no button answers
    // the main key.
    for (bool isMain : {true, false}) {
        if (!(isMain ? main : back)) continue;
        UIWidget* target = KeyAnswerTarget(isMain);
        if (!target) continue;
        (isMain ? answeredMain_ : answeredBack_) = true;
        // A press handler may destroy the button, and then there is nothing left to release.
        Ref<UIWidget> keep = target;
        PressSynthetic(*target);
        if (keep) ReleaseSynthetic(*keep);
        // One key at a time: the first answer may have closed the popup.
        return;
    }
}

// The pointer leads into captures_ and is good only until that list changes.
UISystem::Capture* UISystem::FindCapture(int fingerId) {
    for (Capture& c : captures_) {
        if (c.fingerId == fingerId) return &c;
    }
    return nullptr;
}

void UISystem::OnTouchBegan(int fingerId, Vector2 position) {
    if (FindCapture(fingerId)) return;
    UIWidget* w = HitTest(position);
    if (!w) return;  // not ours: the touch goes on to the game
    // The hold is recorded before the handlers run, so a handler that hides the widget can already
    // have it released through ReleaseWidget().
    captures_.push_back({fingerId, w, position, false});
    ++w->pressCount_;
    const UIPointer pointer{fingerId, position, {}};
    ForEachHandler(*w, [&](UIEventHandler& h) { h.OnPointerPress(true, pointer); });
}

void UISystem::OnTouchMoved(int fingerId, Vector2 position, Vector2 delta) {
    Capture* c = FindCapture(fingerId);
    // A finger that rests sends no drag.
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    // The last position is kept for releases that come without one, as when a finger vanishes.
    c->position = position;
    if (UIWidget* w = c->widget.get()) {
        const UIPointer pointer{fingerId, position, delta};
        ForEachHandler(*w, [&](UIEventHandler& h) { h.OnPointerDrag(pointer); });
    }
}

void UISystem::OnTouchEnded(int fingerId, Vector2 position, bool canceled) {
    Capture* c = FindCapture(fingerId);
    if (!c) return;
    // The copy is needed because erasing makes the pointer invalid. Erasing before the handlers
    // run keeps them from releasing the same touch a second time.
    Capture capture = *c;
    std::erase_if(captures_, [&](const Capture& x) { return x.fingerId == fingerId; });
    UIWidget* w = capture.widget.get();
    // The finger must lift over the very widget it pressed; a child on top of it does not count.
    // The test comes before the release handlers, which might move or hide things.
    const bool click = !canceled && w && HitTest(position) == w;
    Release(capture, click, {fingerId, position, {}});
}

// Expects the capture to be out of captures_ already. Handlers hear of the end of the press first
// and of the click second, and the click is dropped if the widget is destroyed in between.
void UISystem::Release(Capture capture, bool click, const UIPointer& pointer) {
    UIWidget* w = capture.widget.get();
    if (!w) return;
    if (w->pressCount_ > 0) --w->pressCount_;
    Ref<UIWidget> keep = w;
    ForEachHandler(*w, [&](UIEventHandler& h) { h.OnPointerPress(false, pointer); });
    if (click && keep) ForEachHandler(*keep, [&](UIEventHandler& h) { h.OnPointerClick(pointer); });
}

void UISystem::DropVanishedFingers() {
    const std::vector<Touch>& touches = Input::touches();
    auto down = [&](int id) {
        return std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == id; });
    };
    std::vector<Capture> gone;
    for (const Capture& c : captures_) {
        // Synthetic holds are exempt, as no touch ever carries their finger. A hold on a destroyed
        // widget is dropped even while the finger is down.
        if (!c.synthetic && (!c.widget || !down(c.fingerId))) gone.push_back(c);
    }
    // The list is cleaned before any handler is told, since handlers may change it.
    std::erase_if(captures_, [&](const Capture& c) { return !c.synthetic && (!c.widget || !down(c.fingerId)); });
    for (const Capture& c : gone) Release(c, false, {c.fingerId, c.position, {}});
}

void UISystem::PressSynthetic(UIWidget& widget) {
    const Vector2 centre = widget.screenRect().center();
    // Numbers count down from -1000, so each synthetic press has its own and none is the mouse's
    // -1.
    const int finger = nextSyntheticFinger_--;
    captures_.push_back({finger, &widget, centre, true});
    ++widget.pressCount_;
    const UIPointer pointer{finger, centre, {}};
    ForEachHandler(widget, [&](UIEventHandler& h) { h.OnPointerPress(true, pointer); });
}

bool UISystem::ReleaseSynthetic(UIWidget& widget) {
    // Finds the oldest synthetic hold on the widget. Two presses need two releases, and each
    // clicks without a hit test.
    auto it = std::find_if(captures_.begin(), captures_.end(),
                           [&](const Capture& c) { return c.synthetic && c.widget.get() == &widget; });
    if (it == captures_.end()) return false;
    Capture capture = *it;
    captures_.erase(it);
    Release(capture, true, {capture.fingerId, capture.position, {}});
    return true;
}

void UISystem::ReleaseAllTouches() {
    std::vector<Capture> all;
    // Emptying the list first means handlers find no holds left, and one they start is not lost.
    // Synthetic holds are let go too.
    all.swap(captures_);
    for (const Capture& c : all) {
        Release(c, false, {c.fingerId, c.position, {}});
    }
}

void UISystem::ReleaseWidget(UIWidget& widget) {
    // The widget's holds are copied out and erased before its handlers run; several fingers may be
    // on it at once.
    std::vector<Capture> mine;
    for (const Capture& c : captures_) {
        if (c.widget.get() == &widget) mine.push_back(c);
    }
    std::erase_if(captures_, [&](const Capture& c) { return c.widget.get() == &widget; });
    for (const Capture& c : mine) {
        Release(c, false, {c.fingerId, c.position, {}});
    }
}

UIWidget* UISystem::hovered() const { return hovered_.get(); }

// While a button is held the hovered widget stays; otherwise it is found
// again only when the mouse or what lies under it may have changed.
void UISystem::UpdateHover() {
    if (Input::GetMouseButton(0)) {
        // Marks the hover as outdated so that it is found again once the button is up, even if the
        // mouse has not moved.
        hoverStale_ = true;
        return;
    }
    const Vector2 mouse = Input::mousePosition();
    if (!hoverStale_ && mouse.x == hoverMouse_.x && mouse.y == hoverMouse_.y) return;
    hovered_ = HitTest(mouse);
    hoverMouse_ = mouse;
    hoverStale_ = false;
}
