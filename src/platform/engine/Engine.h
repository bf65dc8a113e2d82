// The engine: owns the scenes, time, delayed calls, coroutines and the
// systems (physics, rendering, audio, interface) and runs one frame at a
// time in a fixed, documented order (docs/architecture.md, "Frame order").
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Result.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

class Behaviour;
class Component;
class GameObject;
class Scene;
struct OpInfo;

// A subsystem the engine calls at fixed moments of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}                       // step 2
    virtual void OnFixedStep(float fixedDeltaTime) {}  // step 3, after every FixedUpdate
    virtual void OnAfterUpdate() {}                  // step 5, after delayed calls and coroutines (animation)
    virtual void OnAfterLateUpdate() {}              // step 6, after every LateUpdate
    virtual void OnRender() {}                       // step 7
    virtual void OnComponentDestroyed(Component& component) {}
    virtual void OnSceneUnloaded(Scene& scene) {}
};

struct EngineOptions {
    bool headless = true;
    uint64_t seed = 1;
    std::string dataDir;  // the persistent data folder
    std::string systemLanguage;  // locale text; empty: read the environment
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    // Modules (physics, audio, interface...) add their systems to every new
    // engine; lower `order` first.
    static void RegisterModule(int order, std::function<void(Engine&)> install);

    // Runs one whole frame that lasts `frameSeconds` of real time.
    void Frame(double frameSeconds);

    const EngineOptions& options() const { return options_; }

    // ---- time (see Time.h for the game-facing accessors)
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.0001f ? seconds : 0.0001f; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int qualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level) { qualityLevel_ = level < 0 ? 0 : (level > 3 ? 3 : level); }

    // ---- scenes
    // Loads at once, between frames only (start-up, tools, automation);
    // errors name file and place. Inside a frame it is refused with an
    // error, since it would free the behaviour whose hook asked for it:
    // game code asks with RequestLoad (SceneManager::LoadScene), applied at
    // the start of the next frame.
    Status LoadSceneNow(std::string_view name, LoadSceneMode mode);
    void RequestLoad(std::string_view name, LoadSceneMode mode);
    void RequestUnload(std::string_view name);
    bool IsLoadedOrLoading(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* activeScene() const { return activeScene_; }
    bool SetActiveScene(Scene* scene);
    Scene* FindScene(std::string_view name) const;
    Scene& dontDestroyOnLoadScene();
    // The scene that new objects go to.
    Scene* creationScene() const;
    void MoveToScene(GameObject* root, Scene& scene);

    // ---- systems
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back({std::type_index(typeid(T)), std::move(system)});
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.system.get())) return t;
        }
        return nullptr;
    }

    // ---- application
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }
    void SetFocus(bool focused);
    bool focused() const { return focused_; }

    // ---- used by the object model
    void OnComponentAttached(Component& c);
    void Activate(GameObject& root);    // after activeSelf became true
    void Deactivate(GameObject& root);  // after activeSelf became false
    void SetBehaviourEnabled(Behaviour& b, bool enabled);
    void MarkForDestroy(Object& object, float delaySeconds);
    // Awake/OnEnable of a new tree, in hierarchy order (scene load, Instantiate).
    void WakeTree(GameObject& root);
    struct SuppressWake {
        SuppressWake();
        ~SuppressWake();
    };
    bool wakeSuppressed() const { return suppressWake_ > 0; }
    void PushCreationScene(Scene* scene) { creationStack_.push_back(scene); }
    void PopCreationScene() { creationStack_.pop_back(); }
    // Takes ownership of a newly created root object.
    GameObject* AdoptRoot(std::unique_ptr<GameObject> object, Scene* scene);

    // ---- coroutines and delayed calls
    CoroutineId StartCoroutine(Behaviour& owner, Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopCoroutines(const Behaviour& owner);
    void SuspendCurrent(CoroutineRoot& root);
    void Invoke(Behaviour& target, std::string_view name, float delay, float repeat, bool repeating);
    void CancelInvoke(const Behaviour& target, std::string_view name);  // empty name: all
    bool IsInvoking(const Behaviour& target, std::string_view name) const;

    // How many entries the update, fixed-update and late-update lists hold
    // (a behaviour counts once per hook it overrides).
    size_t listedBehaviours() const { return updateList_.size() + fixedList_.size() + lateList_.size(); }
    // A behaviour being freed leaves the lists, whatever path frees it.
    void Unlist(Behaviour& behaviour);

    // Calls fn on every behaviour of the loaded scenes that is not being
    // destroyed (a snapshot: objects created meanwhile are not visited).
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    struct CoroutineEntry {
        Ref<Behaviour> owner;
        Coroutine::Handle top;
        std::unique_ptr<CoroutineRoot> root;
        bool running = false;
        bool killed = false;
    };
    struct Invocation {
        Ref<Behaviour> target;
        std::string name;
        double due = 0;
        double repeat = 0;
        bool repeating = false;
        uint64_t sequence = 0;
        bool cancelled = false;
    };
    struct TimedDestroy {
        ObjectHandle target;
        double due;
    };
    struct LoadRequest {
        std::string name;
        LoadSceneMode mode;
        bool unload = false;
    };

    void ApplySceneRequests();
    Status LoadScene(std::string_view name, LoadSceneMode mode);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunDelayedCalls();
    void ResumeCoroutines(WaitKind phase);
    bool CoroutineReady(const CoroutineEntry& e, WaitKind phase) const;
    void ResumeEntry(CoroutineEntry& e);
    void DestroyPending();
    void DestroyTree(GameObject& root);
    void RunDestroyHooks(const std::vector<Ref<GameObject>>& objects);
    void DestroyComponentNow(Component& c);
    void UnloadSceneNow(Scene& scene);
    void UnloadAllForSingleLoad();
    void CallOnDisable(Behaviour& b);
    void CompactLists();
    void RunList(std::vector<Behaviour*>& list, void (Behaviour::*hook)());
    void WakeObjects(const std::vector<Ref<GameObject>>& objects);
    void SweepCoroutines();
    void DiscardTree(std::unique_ptr<GameObject> root);
    void MarkTreeDestroying(GameObject& root);

    EngineOptions options_;
    // time
    double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1, maximumDeltaTime_ = 0.3333333f;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    int loading_ = 0;  // scene loads in progress (their objects are waking)
    int targetFrameRate_ = -1;
    int qualityLevel_ = 3;
    // scenes and objects
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* dontDestroyScene_ = nullptr;
    std::vector<Scene*> creationStack_;
    std::vector<LoadRequest> loadRequests_;
    std::vector<Behaviour*> updateList_, fixedList_, lateList_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    bool listsNeedCompaction_ = false;
    int suppressWake_ = 0;
    // sequences
    std::vector<std::unique_ptr<CoroutineEntry>> coroutines_;
    CoroutineId nextCoroutineId_ = 1;
    CoroutineEntry* runningEntry_ = nullptr;
    int sweepBlocked_ = 0;
    uint64_t fixedStepCount_ = 0;
    std::vector<Invocation> invocations_;
    uint64_t nextInvocationSequence_ = 1;
    // systems and application
    std::vector<SystemEntry> systems_;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool focused_ = true;
};
