/*
 * Drives a single running engine through frames: scene requests, Start calls, input, fixed steps,
 * Update, delayed calls, coroutines, LateUpdate, rendering and finally destruction. Objects belong
 * to scenes through unique_ptr, while the update lists hold raw Behaviour pointers, so a behaviour
 * must leave those lists before it is freed. Hooks can create, disable or destroy things at nearly
 * any point, which is why work is queued, walked through weak snapshots and re-checked after each
 * hook. Destruction has two phases: marking stops a behaviour from running at once, and the queue
 * drained at the end of the frame calls the hooks and frees the memory.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"

namespace {
Engine* g_engine = nullptr;
// Slack in seconds for comparing the clock with a due time. Clocks are sums of many small doubles,
// so a step due at 0.06 must still run when the sum comes to 0.0599999999.
constexpr double kTimeEpsilon = 1e-7;
// Limits the rounds of ApplySceneRequests in one frame; two scenes whose Awake hooks request each
// other would otherwise keep the frame from ever ending.
constexpr int kMaxChainedLoads = 32;

// Pre-order list of a tree, as weak references, so hooks that change the
// hierarchy while we walk it cannot leave us with dangling pointers.
void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out, bool onlyActive) {
    // An inactive object cuts off its whole subtree here, whatever its children say.
    if (onlyActive && !root.activeInHierarchy()) return;
    out.emplace_back(&root);
    for (const auto& child : root.children()) CollectTree(*child, out, onlyActive);
}

// Returns weak references in a separate vector, because a hook may add or remove components and so
// reallocate the vector walked here.
std::vector<Ref<Behaviour>> BehavioursOf(const GameObject& go) {
    std::vector<Ref<Behaviour>> out;
    for (const auto& c : go.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    }
    return out;
}

// Handed to the methods that RunDelayedCalls invokes. Those calls carry no arguments, so an
// attempt to look up an object reference ends in an error result.
class NullResolver final : public RefResolver {
public:
    Result<GameObject*> Resolve(const std::string& path) override {
        return MakeError("no references here: '" + path + "'");
    }
    std::string PathOf(const GameObject* object) override { return object ? object->Path() : ""; }
};
}  // namespace

// A counter rather than a flag, so scopes may nest and waking resumes only when the outermost one
// ends. An engine must be running at both ends of the scope.
Engine::SuppressWake::SuppressWake() { ++Engine::Get().suppressWake_; }
Engine::SuppressWake::~SuppressWake() { --Engine::Get().suppressWake_; }

namespace {
// The function-local static is built on first use, so modules can register from static
// initialisers in other source files whatever order those run in.
std::vector<std::pair<int, std::function<void(Engine&)>>>& Modules() {
    static std::vector<std::pair<int, std::function<void(Engine&)>>> modules;
    return modules;
}
}  // namespace

void Engine::RegisterModule(int order, std::function<void(Engine&)> install) {
    auto& modules = Modules();
    // upper_bound puts a new entry after those of equal order: with orders 10 and 20 present,
    // another 10 lands between them, so ties install in registration order.
    auto it = std::upper_bound(modules.begin(), modules.end(), order,
                               [](int o, const auto& entry) { return o < entry.first; });
    modules.insert(it, {order, std::move(install)});
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    assert(!g_engine && "only one engine at a time");
    // Set before the modules are installed, so their install functions can already reach this
    // engine through Get().
    g_engine = this;
    // Only the low 32 bits of the seed are used; seeds that differ only above them give the same
    // random sequence.
    Random::InitState(static_cast<uint32_t>(options_.seed));
    EngineContext::Reset();
    for (auto& [order, install] : Modules()) install(*this);
}

Engine::~Engine() {
    // Skipped when Frame has already sent the quit hook, so it goes out once per engine. Scenes
    // are then unloaded while the systems still exist, since the destroy path reports components
    // and scenes to them.
    if (!quitting_) {
        quitting_ = true;
        ForEachBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
    }
    while (!scenes_.empty()) UnloadSceneNow(*scenes_.back());
    DestroyPending();
    SweepCoroutines();
    // A coroutine handle does not own its frame, so whatever the sweep left behind has to be
    // destroyed by hand before the entries go.
    for (auto& e : coroutines_) {
        if (e->top) e->top.destroy();
    }
    coroutines_.clear();
    while (!systems_.empty()) systems_.pop_back();
    EngineContext::Reset();
    // Cleared last, because hooks and destructors that run during the teardown may still call
    // Get().
    g_engine = nullptr;
}

Engine& Engine::Get() {
    assert(g_engine && "no engine running");
    return *g_engine;
}

Engine* Engine::TryGet() { return g_engine; }

// ---------------------------------------------------------------- frame

void Engine::Frame(double frameSeconds) {
    // While this is set LoadSceneNow refuses to work, since an immediate load could free a
    // behaviour whose hook is on the call stack.
    inFrame_ = true;
    // Advanced before anything runs, so a coroutine suspended in the previous frame compares as
    // older in CoroutineReady.
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(frameSeconds);
    unscaledTime_ += frameSeconds;
    // The cap applies before the scale, and only to scaled time. A 1 s frame at scale 2 with a cap
    // of about 0.333 advances time_ by about 0.667, while unscaledTime_ advances by the full
    // second.
    double scaled = std::min(frameSeconds, static_cast<double>(maximumDeltaTime_)) * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;

    // 1. scene loads, then Start of everything that has not started
    ApplySceneRequests();
    RunPendingStarts();
    // 2. input
    for (auto& s : systems_) s.system->OnInput();
    // 3. fixed steps
    RunFixedSteps();
    // 4. Update
    RunPendingStarts();
    // The second round of pending starts just before this lets behaviours woken by input or a
    // fixed step get their Start ahead of their first Update.
    RunList(updateList_, &Behaviour::Update);
    // 5. delayed calls, then sequences waiting on time or the next frame
    RunDelayedCalls();
    // This phase also serves waits on scaled time, real time and predicates; CoroutineReady
    // handles them in its common branch.
    ResumeCoroutines(WaitKind::NextFrame);
    for (auto& s : systems_) s.system->OnAfterUpdate();
    // 6. LateUpdate
    RunList(lateList_, &Behaviour::LateUpdate);
    for (auto& s : systems_) s.system->OnAfterLateUpdate();
    // 7. render
    for (auto& s : systems_) s.system->OnRender();
    // 8. sequences waiting for the end of the frame
    ResumeCoroutines(WaitKind::EndOfFrame);
    // 9. deferred destruction
    DestroyPending();

    if (quitRequested_ && !quitting_) {
        // Set before the hooks so they see isQuitting() as true, and so that neither a later frame
        // nor the destructor sends them again. The loop calling Frame has to stop by itself.
        quitting_ = true;
        ForEachBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
    }
    inFrame_ = false;
}

void Engine::RunList(std::vector<Behaviour*>& list, void (Behaviour::*hook)()) {
    // Indexing (not iterators): hooks may add behaviours, which land at the
    // end and have not started yet, so they are skipped this frame.
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        // Tested per entry at the moment of the call: a behaviour that an earlier hook in this
        // pass marked for destruction is still in the list, but its runnable_ is already false.
        if (b->runnable_) (b->*hook)();
    }
}

void Engine::RunFixedSteps() {
    // Catches up with the scaled clock in whole steps and carries the rest over. With a step of
    // 0.02, fixedTime_ 0 and time_ 0.05, it runs the steps ending at 0.02 and 0.04 and leaves 0.01
    // for a later frame.
    while (fixedTime_ + fixedDeltaTime_ <= time_ + kTimeEpsilon) {
        fixedTime_ += fixedDeltaTime_;
        ++fixedStepCount_;
        // Switches time() and deltaTime() to the fixed clock for the hooks, systems and coroutines
        // of this step. fixedTime_ has already advanced, so they see the end of the step.
        inFixedStep_ = true;
        RunList(fixedList_, &Behaviour::FixedUpdate);
        for (auto& s : systems_) s.system->OnFixedStep(fixedDeltaTime_);
        ResumeCoroutines(WaitKind::FixedUpdate);
        inFixedStep_ = false;
    }
}

void Engine::RunPendingStarts() {
    // Start may wake further behaviours, so this repeats until none are queued. Swapping the queue
    // out keeps pushes made by Start from invalidating the loop.
    while (!startQueue_.empty()) {
        std::vector<Ref<Behaviour>> queue;
        queue.swap(startQueue_);
        for (const Ref<Behaviour>& ref : queue) {
            Behaviour* b = ref.get();
            if (!b || b->startCalled_ || b->IsDestroying()) continue;
            // Cleared before the enabled test. A disabled behaviour drops out of the queue here,
            // and SetBehaviourEnabled or WakeObjects can queue it again only if this flag is
            // false.
            b->startQueued_ = false;
            // A behaviour disabled before its first frame starts when enabled.
            if (!b->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that switches its own behaviour off and on does not
            // queue a second Start.
            b->startCalled_ = true;
            b->Start();
            b->RefreshRunnable();
        }
    }
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component& c) {
    // Non-empty hook flags must occur only on a Behaviour, as the static_cast relies on it.
    // Listing happens even for inactive or suppressed objects; runnable_ keeps them from being
    // called.
    if (c.hooks_ != HookFlags::None) {
        auto* b = static_cast<Behaviour*>(&c);
        b->listed_ = true;
        if (HasHook(c.hooks_, HookFlags::Update)) updateList_.push_back(b);
        if (HasHook(c.hooks_, HookFlags::FixedUpdate)) fixedList_.push_back(b);
        if (HasHook(c.hooks_, HookFlags::LateUpdate)) lateList_.push_back(b);
    }
    // Awake is put off here, not lost: WakeObjects calls it once the tree is woken or activated.
    if (suppressWake_ > 0 || !c.gameObject()->activeInHierarchy()) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Awake and OnEnable may free this very behaviour, so the weak reference must be tested
        // before b is touched again.
        Ref<Behaviour> ref(b);
        b->awakeCalled_ = true;
        b->Awake();
        if (!ref || b->IsDestroying()) return;
        // Awake may have disabled the behaviour or deactivated its object, or a nested activation
        // may already have called OnEnable.
        if (b->enabled_ && b->gameObject()->activeInHierarchy() && !b->onEnableCalled_) {
            b->onEnableCalled_ = true;
            b->OnEnable();
        }
        if (ref && !b->startCalled_ && !b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.push_back(ref);
        }
        if (ref) b->RefreshRunnable();
    }
}

// Runs Awake and then OnEnable of one behaviour before moving to the next, in list order.
// Behaviours that woke earlier get only OnEnable, so the same path serves new trees and
// reactivated ones.
void Engine::WakeObjects(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& goRef : objects) {
        GameObject* go = goRef.get();
        if (!go || go->IsDestroying() || !go->activeInHierarchy()) continue;
        for (const Ref<Behaviour>& ref : BehavioursOf(*go)) {
            Behaviour* b = ref.get();
            if (!b || b->IsDestroying()) continue;
            // An earlier behaviour on this object may have deactivated it; the remaining ones then
            // stay asleep until the next activation.
            if (!go->activeInHierarchy()) break;
            if (!b->awakeCalled_) {
                b->awakeCalled_ = true;
                b->Awake();
                if (!ref || b->IsDestroying() || !go->activeInHierarchy()) continue;
            }
            if (b->enabled_ && !b->onEnableCalled_) {
                b->onEnableCalled_ = true;
                b->OnEnable();
                if (!ref) continue;
            }
            if (!b->startCalled_ && !b->startQueued_) {
                b->startQueued_ = true;
                startQueue_.push_back(ref);
            }
            b->RefreshRunnable();
        }
    }
}

void Engine::WakeTree(GameObject& root) {
    std::vector<Ref<GameObject>> objects;
    CollectTree(root, objects, true);
    WakeObjects(objects);
}

void Engine::Activate(GameObject& root) {
    // Below an inactive parent nothing changes yet. The parent's own activation reaches this
    // object later, through its activeSelf_ flag.
    if (root.parent_ && !root.parent_->activeInHierarchy_) return;
    if (root.activeInHierarchy_) return;
    std::vector<Ref<GameObject>> objects;
    // Mark first, then wake, so that Awake sees the whole subtree active.
    std::function<void(GameObject&)> mark = [&](GameObject& go) {
        // A child switched off itself stops the descent: for A > B > C with B off, activating A
        // marks A only, and C waits for B.
        if (!go.activeSelf_) return;
        go.activeInHierarchy_ = true;
        objects.emplace_back(&go);
        for (const auto& child : go.children_) mark(*child);
    };
    mark(root);
    if (suppressWake_ > 0) return;
    WakeObjects(objects);
}

void Engine::CallOnDisable(Behaviour& b) {
    // onEnableCalled_ keeps OnEnable and OnDisable in pairs. Clearing it before the hook means an
    // OnDisable that disables or deactivates again does not re-enter itself.
    if (!b.onEnableCalled_) return;
    b.onEnableCalled_ = false;
    b.OnDisable();
}

void Engine::Deactivate(GameObject& root) {
    if (!root.activeInHierarchy_) return;
    std::vector<Ref<GameObject>> objects;
    // Must come before the flags are cleared, since it collects active objects only. Clearing them
    // all before the first hook lets every OnDisable see the whole subtree as inactive.
    CollectTree(root, objects, true);
    for (const Ref<GameObject>& ref : objects) ref->activeInHierarchy_ = false;
    for (const Ref<GameObject>& goRef : objects) {
        if (!goRef) continue;
        for (const Ref<Behaviour>& ref : BehavioursOf(*goRef)) {
            if (!ref) continue;
            StopCoroutines(*ref);
            CallOnDisable(*ref);
            if (ref) ref->RefreshRunnable();
        }
    }
}

void Engine::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    if (b.enabled_ == enabled) return;
    b.enabled_ = enabled;
    Ref<Behaviour> ref(&b);
    // Before Awake only the flag is stored; the wake code reads enabled_ later and decides on
    // OnEnable then.
    if (b.awakeCalled_ && !b.IsDestroying() && b.gameObject()->activeInHierarchy()) {
        if (enabled) {
            if (!b.onEnableCalled_) {
                b.onEnableCalled_ = true;
                b.OnEnable();
            }
            if (ref && !b.startCalled_ && !b.startQueued_) {
                b.startQueued_ = true;
                startQueue_.push_back(ref);
            }
        } else {
            // Unlike Deactivate, this leaves the behaviour's coroutines running; they depend on
            // the object being active, not on enabled_.
            CallOnDisable(b);
        }
    }
    if (ref) b.RefreshRunnable();
}

// ---------------------------------------------------------------- destruction

void Engine::MarkTreeDestroying(GameObject& root) {
    // Marks without calling hooks or freeing anything. The hooks still run later, from DestroyTree
    // or UnloadSceneNow, on objects that already report IsDestroying().
    root.destroying_ = true;
    for (const auto& c : root.components_) {
        c->destroying_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            b->runnable_ = false;
            StopCoroutines(*b);
        }
    }
    for (const auto& child : root.children_) MarkTreeDestroying(*child);
    // Removal from the lists waits for CompactLists, because RunList may be indexing one of them
    // right now and erasing would shift an entry past it.
    listsNeedCompaction_ = true;
}

void Engine::MarkForDestroy(Object& object, float delaySeconds) {
    // Keeps a second destroy request from queueing the same object twice.
    if (object.IsDestroying()) return;
    if (delaySeconds > 0.0f) {
        // Stores a handle, not a pointer, since the object may be gone before the delay ends.
        // Until then it is unmarked and keeps running; the delay counts on the fixed clock when
        // asked for inside a fixed step.
        timedDestroys_.push_back({object.handle(), time() + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        MarkTreeDestroying(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the Transform of '" + c->name() + "' is not allowed; destroy the object instead");
            return;
        }
        c->destroying_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            b->runnable_ = false;
            StopCoroutines(*b);
        }
        listsNeedCompaction_ = true;
    }
    destroyQueue_.push_back(object.handle());
}

void Engine::CompactLists() {
    if (!listsNeedCompaction_) return;
    // The test reads IsDestroying(), so this must run while the marked behaviours are still
    // allocated. It does not look at listed_, because a behaviour with several hooks has to leave
    // several lists.
    auto gone = [](Behaviour* b) {
        if (!b->IsDestroying()) return false;
        b->listed_ = false;
        return true;
    };
    std::erase_if(updateList_, gone);
    std::erase_if(fixedList_, gone);
    std::erase_if(lateList_, gone);
    listsNeedCompaction_ = false;
}

void Engine::Unlist(Behaviour& behaviour) {
    Behaviour* b = &behaviour;
    std::erase(updateList_, b);
    std::erase(fixedList_, b);
    std::erase(lateList_, b);
    behaviour.listed_ = false;
}

void Engine::DestroyComponentNow(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        Ref<Behaviour> ref(b);
        CallOnDisable(*b);
        // OnDestroy goes only to behaviours that had their Awake; one that was never active
        // disappears without hooks.
        if (ref && b->awakeCalled_) b->OnDestroy();
        if (!ref) return;
        CancelInvoke(*b, {});
    }
    for (auto& s : systems_) s.system->OnComponentDestroyed(c);
    GameObject* go = c.gameObject();
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Ownership moves out before the erase, so the component's destructor runs when the
            // list no longer contains it.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            break;
        }
    }
}

// OnDisable of all, then OnDestroy of all, then the systems forget them.
void Engine::RunDestroyHooks(const std::vector<Ref<GameObject>>& objects) {
    for (const Ref<GameObject>& go : objects) {
        if (!go) continue;
        for (const Ref<Behaviour>& b : BehavioursOf(*go)) {
            if (b) CallOnDisable(*b);
        }
    }
    for (const Ref<GameObject>& go : objects) {
        if (!go) continue;
        for (const Ref<Behaviour>& b : BehavioursOf(*go)) {
            if (b && b->awakeCalled_) b->OnDestroy();
            // Cancelled after OnDestroy, so calls that the hook itself scheduled are dropped as
            // well.
            if (b) CancelInvoke(*b, {});
        }
        if (!go) continue;
        for (const auto& c : go->components_) {
            for (auto& s : systems_) s.system->OnComponentDestroyed(*c);
        }
    }
}

void Engine::DestroyTree(GameObject& root) {
    std::vector<Ref<GameObject>> objects;
    // Includes inactive objects: they may have been awake earlier and are then owed an OnDestroy.
    CollectTree(root, objects, false);
    RunDestroyHooks(objects);
    if (!root.IsDestroying()) MarkTreeDestroying(root);
    CompactLists();
    // Declared outside the branches so that the tree is freed when the function returns, after its
    // slot has been erased from the parent or scene.
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = root.parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &root; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (Scene* scene = root.scene_) {
        auto& roots = scene->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &root; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
}

void Engine::DestroyPending() {
    // Destroy hooks may mark more objects, which land in the fresh queue and are handled in the
    // next round of this same call.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> queue;
        queue.swap(destroyQueue_);
        CompactLists();
        for (ObjectHandle h : queue) {
            Object* o = Object::FromHandle(h);
            // The object may already have been freed some other way, for instance with its scene.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyTree(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                CompactLists();
                DestroyComponentNow(*c);
            }
        }
    }
    CompactLists();
}

void Engine::DiscardTree(std::unique_ptr<GameObject> root) {
    // Never woken, so no hooks: only the update lists must forget it.
    MarkTreeDestroying(*root);
    CompactLists();
    root.reset();
}

// ---------------------------------------------------------------- scenes

Scene& Engine::dontDestroyOnLoadScene() {
    // Created on first use. It sits in scenes_ like the others, so snapshots and the final
    // teardown cover it, while lookups and single loads leave it out by comparing the pointer.
    if (!dontDestroyScene_) {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad");
        scene->loaded_ = true;
        dontDestroyScene_ = scene.get();
        scenes_.push_back(std::move(scene));
    }
    return *dontDestroyScene_;
}

Scene* Engine::creationScene() const {
    // While a scene is being built its objects go to that scene, not the active one. The result
    // may be null, in which case AdoptRoot makes a scene.
    if (!creationStack_.empty()) return creationStack_.back();
    return activeScene_;
}

Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s.get() != dontDestroyScene_ && s->name() == name) return s.get();
    }
    return nullptr;
}

bool Engine::SetActiveScene(Scene* scene) {
    // Refused because new objects follow the active scene and would then outlive every single
    // load.
    if (!scene || scene == dontDestroyScene_) return false;
    activeScene_ = scene;
    return true;
}

bool Engine::IsLoadedOrLoading(std::string_view name) const {
    if (FindScene(name)) return true;
    for (const LoadRequest& r : loadRequests_) {
        if (!r.unload && r.name == name) return true;
    }
    return false;
}

GameObject* Engine::AdoptRoot(std::unique_ptr<GameObject> object, Scene* scene) {
    if (!scene) {
        auto untitled = std::make_unique<Scene>("Untitled");
        untitled->loaded_ = true;
        scene = untitled.get();
        scenes_.push_back(std::move(untitled));
        if (!activeScene_) activeScene_ = scene;
    }
    GameObject* raw = object.get();
    // Each object stores its own scene pointer, so the whole subtree has to be updated, not just
    // the root.
    std::function<void(GameObject&)> setScene = [&](GameObject& go) {
        go.scene_ = scene;
        for (const auto& child : go.children_) setScene(*child);
    };
    setScene(*raw);
    scene->roots_.push_back(std::move(object));
    return raw;
}

void Engine::MoveToScene(GameObject* root, Scene& scene) {
    // Only roots can move, as a child is owned by its parent rather than by the scene. No hooks
    // run for a move.
    if (!root || root->parent_ || root->scene_ == &scene) return;
    Scene* from = root->scene_;
    auto& roots = from->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == root; });
    if (it == roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    AdoptRoot(std::move(owned), &scene);
}

void Engine::RequestLoad(std::string_view name, LoadSceneMode mode) {
    loadRequests_.push_back({std::string(name), mode, false});
}

// Shares one queue with loads, so both are applied in the order they were requested. The mode is a
// filler that the unload branch does not read.
void Engine::RequestUnload(std::string_view name) { loadRequests_.push_back({std::string(name), LoadSceneMode::Additive, true}); }

void Engine::ApplySceneRequests() {
    // Requests made by Awake or OnEnable during a round are taken by the next one: if scene A asks
    // for B in Awake, round one loads A and round two loads B in the same frame. A request made in
    // Start waits for the next frame.
    for (int round = 0; round < kMaxChainedLoads && !loadRequests_.empty(); ++round) {
        std::vector<LoadRequest> requests;
        requests.swap(loadRequests_);
        for (const LoadRequest& r : requests) {
            if (r.unload) {
                if (Scene* s = FindScene(r.name)) UnloadSceneNow(*s);
                continue;
            }
            Status status = LoadScene(r.name, r.mode);
            if (!status.ok()) Debug::LogError(status.error());
        }
    }
    if (!loadRequests_.empty()) {
        Debug::LogError("Scene loads keep requesting further loads; the rest waits for the next frame");
    }
}

Status Engine::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    // loading_ also covers loads made between frames, where Awake hooks run while inFrame_ is
    // false.
    if (inFrame_ || loading_ > 0) {
        std::string message = "Scene '" + std::string(name) +
                              "' cannot load at once inside a frame or a load (it would free running behaviours); "
                              "SceneManager::LoadScene loads it at the start of the next frame";
        Debug::LogError(message);
        return MakeError(message);
    }
    return LoadScene(name, mode);
}

Status Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
    // Lowers the depth on every return path. It lives to the end of the function, so waking the
    // new objects still counts as loading.
    struct Loading {
        int& depth;
        explicit Loading(int& d) : depth(d) { ++depth; }
        ~Loading() { --depth; }
    } loading(loading_);
    Result<SceneSource> source = SceneLibrary::Load(name);
    if (!source.ok()) return MakeError(source.error());
    auto scene = std::make_unique<Scene>(std::string(name));
    {
        // Components attach without waking until the whole scene exists, so no Awake sees it half
        // built.
        SuppressWake quiet;
        PushCreationScene(scene.get());
        Status built = SceneLoader::Build(*source, *scene);
        PopCreationScene();
        if (!built.ok()) {
            while (!scene->roots_.empty()) {
                std::unique_ptr<GameObject> root = std::move(scene->roots_.back());
                // The failed scene was never added to scenes_, so its roots are discarded one by
                // one to get their behaviours out of the update lists.
                scene->roots_.pop_back();
                DiscardTree(std::move(root));
            }
            return built;
        }
    }
    // Comes only after reading and building succeeded; a scene that fails to load leaves the
    // current ones untouched.
    if (mode == LoadSceneMode::Single) UnloadAllForSingleLoad();
    scene->loaded_ = true;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = raw;
    std::vector<Ref<GameObject>> objects;
    // Collected before any hook runs, since Awake may add roots to this vector. Those new objects
    // are woken on their own path.
    for (const auto& root : raw->roots_) CollectTree(*root, objects, true);
    WakeObjects(objects);
    return {};
}

void Engine::UnloadAllForSingleLoad() {
    // Pointers are copied first because UnloadSceneNow erases from scenes_.
    std::vector<Scene*> doomed;
    for (const auto& s : scenes_) {
        if (s.get() != dontDestroyScene_) doomed.push_back(s.get());
    }
    for (Scene* s : doomed) UnloadSceneNow(*s);
}

void Engine::UnloadSceneNow(Scene& scene) {
    // Marking comes first, so the destroy hooks find the entire scene already destroying and none
    // of its behaviours is run again.
    for (const auto& root : scene.roots_) MarkTreeDestroying(*root);
    CompactLists();
    std::vector<Ref<GameObject>> objects;
    for (const auto& root : scene.roots_) CollectTree(*root, objects, false);
    RunDestroyHooks(objects);
    for (auto& s : systems_) s.system->OnSceneUnloaded(scene);
    // Objects created by the hooks above land in the scene too; take them all.
    for (const auto& root : scene.roots_) MarkTreeDestroying(*root);
    CompactLists();
    scene.roots_.clear();
    scene.loaded_ = false;
    if (&scene == dontDestroyScene_) dontDestroyScene_ = nullptr;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    // Holds the scene until the function returns, since the reference is still used below. The
    // scene must be in scenes_, as the iterator is not tested.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
        // Falls back to the earliest remaining ordinary scene, or to none if only the persistent
        // one is left.
        for (const auto& s : scenes_) {
            if (s.get() != dontDestroyScene_) {
                activeScene_ = s.get();
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- application

void Engine::Quit() { quitRequested_ = true; }

void Engine::SetFocus(bool focused) {
    focused_ = focused;
    ForEachBehaviour([focused](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationFocus(focused);
    });
}

void Engine::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    std::vector<Ref<Behaviour>> all;
    std::vector<Ref<GameObject>> objects;
    // Both snapshots are complete before the first call, because fn may change scenes, hierarchies
    // or components. Inactive objects are included; callers that care must filter.
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->roots_) CollectTree(*root, objects, false);
    }
    for (const Ref<GameObject>& go : objects) {
        for (const Ref<Behaviour>& b : BehavioursOf(*go)) all.push_back(b);
    }
    for (const Ref<Behaviour>& b : all) {
        if (b && !b->IsDestroying()) fn(*b);
    }
}

// ---------------------------------------------------------------- sequences

CoroutineId Engine::StartCoroutine(Behaviour& owner, Coroutine routine) {
    // Zero means no coroutine was started; real ids begin at 1.
    if (!routine.valid()) return 0;
    if (owner.IsDestroying() || !owner.gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + owner.name() +
                          "' is inactive!");
        return 0;
    }
    auto entry = std::make_unique<CoroutineEntry>();
    entry->owner = &owner;
    // The entry takes over the coroutine frame here and must destroy it explicitly, in the sweep
    // or in the destructor.
    entry->top = routine.release();
    entry->root = std::make_unique<CoroutineRoot>();
    entry->root->id = nextCoroutineId_++;
    entry->top.promise().root = entry->root.get();
    entry->root->leaf = entry->top;
    CoroutineEntry* raw = entry.get();
    // Copied now, because a routine that finishes in its first run is swept below, entry and all.
    CoroutineId id = raw->root->id;
    coroutines_.push_back(std::move(entry));
    // Runs the body up to its first suspension within this call. The entry is already listed, so
    // the body can be stopped through its owner.
    ResumeEntry(*raw);
    SweepCoroutines();
    return id;
}

void Engine::ResumeEntry(CoroutineEntry& e) {
    CoroutineEntry* previous = runningEntry_;
    // A body may start another coroutine, which nests this function; the previous entry is
    // restored afterwards. sweepBlocked_ counts the nesting, so no entry or frame is destroyed
    // while one is still executing.
    runningEntry_ = &e;
    e.running = true;
    ++sweepBlocked_;
    // Resumes the recorded leaf rather than the top frame. The old wait is cleared first so that
    // the next suspension starts from a blank state.
    std::coroutine_handle<> leaf = e.root->leaf;
    e.root->wait = WaitKind::None;
    e.root->predicate = nullptr;
    leaf.resume();
    --sweepBlocked_;
    e.running = false;
    runningEntry_ = previous;
}

bool Engine::CoroutineReady(const CoroutineEntry& e, WaitKind phase) const {
    const CoroutineRoot& r = *e.root;
    switch (phase) {
        case WaitKind::EndOfFrame:
            // Has no age test, so a coroutine that begins this wait during Update resumes at the
            // end of the same frame.
            return r.wait == WaitKind::EndOfFrame;
        case WaitKind::FixedUpdate:
            // suspendedFrame holds a step number here. A wait begun in FixedUpdate of step 5 is
            // not met by the resume pass of step 5, only by that of step 6.
            return r.wait == WaitKind::FixedUpdate && fixedStepCount_ > r.suspendedFrame;
        default:
            break;
    }
    // These waits last at least until the next frame, even if the requested time is zero.
    if (r.suspendedFrame >= frameCount_) return false;
    switch (r.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            return time_ + kTimeEpsilon >= r.until;
        case WaitKind::RealTime:
            return unscaledTime_ + kTimeEpsilon >= r.until;
        case WaitKind::Predicate:
            // With waitWhile false the coroutine resumes once the predicate is true; with
            // waitWhile true, once it is false.
            return r.predicate && r.predicate() != r.waitWhile;
        default:
            return false;
    }
}

void Engine::ResumeCoroutines(WaitKind phase) {
    // The count is taken up front: coroutines started during this pass have just run their first
    // part and are not resumed again in it.
    size_t count = coroutines_.size();
    for (size_t i = 0; i < count && i < coroutines_.size(); ++i) {
        CoroutineEntry* e = coroutines_[i].get();
        if (e->killed || e->running || e->root->done) continue;
        if (!e->owner || e->owner->IsDestroying()) {
            e->killed = true;
            continue;
        }
        if (CoroutineReady(*e, phase)) ResumeEntry(*e);
    }
    SweepCoroutines();
}

void Engine::SweepCoroutines() {
    if (sweepBlocked_ > 0) return;
    std::erase_if(coroutines_, [](const std::unique_ptr<CoroutineEntry>& e) {
        // A running entry is kept even when killed, since its frame is on the call stack; a later
        // sweep removes it.
        if (e->running || !(e->killed || e->root->done)) return false;
        if (e->top) e->top.destroy();
        return true;
    });
}

void Engine::SuspendCurrent(CoroutineRoot& root) {
    // root.wait must be set before this call, because it decides whether the step or the frame
    // counter is recorded.
    root.suspendedFrame = root.wait == WaitKind::FixedUpdate ? fixedStepCount_ : frameCount_;
}

void Engine::StopCoroutine(CoroutineId id) {
    for (auto& e : coroutines_) {
        // Only marks the entry, so a coroutine that stops itself runs on to its next suspension
        // and is not resumed after that.
        if (e->root->id == id) e->killed = true;
    }
    SweepCoroutines();
}

void Engine::StopCoroutines(const Behaviour& owner) {
    for (auto& e : coroutines_) {
        if (e->owner.get() == &owner || !e->owner) e->killed = true;
    }
    SweepCoroutines();
}

// ---------------------------------------------------------------- delayed calls

void Engine::Invoke(Behaviour& target, std::string_view name, float delay, float repeat, bool repeating) {
    const TypeInfo* type = TypeRegistry::Of(target);
    const OpInfo* op = type ? type->FindOp(name) : nullptr;
    // Checked when scheduling, so a wrong name or a method that takes arguments is reported here
    // and not when the delay ends.
    if (!op || op->arity != 0) {
        Debug::LogError("Trying to Invoke method: " + std::string(type ? type->name : "?") + "." +
                        std::string(name) + " couldn't be called.");
        return;
    }
    Invocation inv;
    inv.target = &target;
    inv.name = std::string(name);
    // A negative delay counts as zero. A zero delay asked for in Update is already due when
    // RunDelayedCalls runs later in that frame.
    inv.due = time() + std::max(0.0f, delay);
    inv.repeat = repeat;
    inv.repeating = repeating;
    inv.sequence = nextInvocationSequence_++;
    invocations_.push_back(std::move(inv));
}

void Engine::CancelInvoke(const Behaviour& target, std::string_view name) {
    for (Invocation& inv : invocations_) {
        // Marks instead of erasing, since a delayed method may cancel calls while RunDelayedCalls
        // is working through them.
        if (inv.target.get() == &target && (name.empty() || inv.name == name)) inv.cancelled = true;
    }
}

bool Engine::IsInvoking(const Behaviour& target, std::string_view name) const {
    for (const Invocation& inv : invocations_) {
        if (!inv.cancelled && inv.target.get() == &target && (name.empty() || inv.name == name)) return true;
    }
    return false;
}

void Engine::RunDelayedCalls() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (time_ + kTimeEpsilon >= timedDestroys_[i].due) {
            ObjectHandle h = timedDestroys_[i].target;
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
            // Only queues the destruction; the object is freed by DestroyPending at the end of the
            // frame.
            if (Object* o = Object::FromHandle(h)) MarkForDestroy(*o, 0);
        } else {
            ++i;
        }
    }

    // Remembers sequence numbers, not pointers, because a called method may schedule more and
    // reallocate invocations_. Sorting the pairs runs earlier due times first and equal ones in
    // the order they were scheduled.
    std::vector<std::pair<double, uint64_t>> due;
    for (const Invocation& inv : invocations_) {
        if (!inv.cancelled && time_ + kTimeEpsilon >= inv.due) due.emplace_back(inv.due, inv.sequence);
    }
    std::sort(due.begin(), due.end());
    NullResolver resolver;
    for (const auto& [when, sequence] : due) {
        auto it = std::find_if(invocations_.begin(), invocations_.end(),
                               [seq = sequence](const Invocation& inv) { return inv.sequence == seq; });
        // Looked up again for each call, as a method called earlier in this loop may have
        // cancelled this one.
        if (it == invocations_.end() || it->cancelled) continue;
        Behaviour* target = it->target.get();
        if (!target || target->IsDestroying()) {
            it->cancelled = true;
            continue;
        }
        std::string name = it->name;
        if (it->repeating) {
            // Counts from the previous due time, so late frames do not add drift: due 1.0 with
            // repeat 0.5, run at 1.1, is next due at 1.5, not 1.6. One call is made per frame even
            // if several intervals have passed.
            it->due += std::max(it->repeat, 0.0);
            // Without a positive interval the call is set just past this frame's test, so it
            // repeats once per frame as long as scaled time moves on.
            if (it->repeat <= 0) it->due = time_ + kTimeEpsilon * 2;
        } else {
            // Set before the method runs, so IsInvoking no longer counts this call from inside it.
            it->cancelled = true;
        }
        const TypeInfo* type = TypeRegistry::Of(*target);
        const OpInfo* op = type ? type->FindOp(name) : nullptr;
        if (op) {
            Result<Json> r = op->call(target, Json(nullptr), resolver);
            if (!r.ok()) Debug::LogError(r.error());
        }
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}
