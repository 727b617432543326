// One running engine: scenes and their objects, the behaviour registry, time, coroutines,
// deferred destroys and the subsystems. Tests make a fresh one per case (testing::World);
// the game makes one for its run.
#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"

namespace engine {

struct TimeState {
    double time = 0, fixedTime = 0, unscaledTime = 0, realtime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double accumulator = 0;
    long long frameCount = 0, fixedStepCount = 0;
    bool inFixedStep = false;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();       // asserts there is one
    static Runtime* currentOrNull();

    // Runs one frame of `realSeconds` real time.
    void Frame(double realSeconds);
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    TimeState& time() { return time_; }

    // Subsystems, created on first use and kept for the runtime's life. They run in the order
    // of kSystemOrder (engine/core/System.h), not in the order they were first asked for.
    template <class T>
    T& GetSystem() {
        static_assert(std::is_base_of_v<System, T>, "GetSystem makes engine::System types");
        static_assert(requires { { T::kind } -> std::convertible_to<SystemKind>; },
                      "A system names its place in the frame: static constexpr SystemKind kind "
                      "(kSystemOrder ranks the kinds)");
        if (System* found = FindSystemOfType(typeid(T))) return static_cast<T&>(*found);
        return static_cast<T&>(AddSystem(std::make_unique<T>(), T::kind, typeid(T)));
    }
    template <class T>
    T* FindSystem() {
        return static_cast<T*>(FindSystemOfType(typeid(T)));
    }
    // The kinds of the systems made so far, in the order they run.
    std::vector<SystemKind> SystemKinds() const;

    // Per-run state that would be a static in other engines (singleton bookkeeping, hubs):
    // one default-constructed T per runtime, gone with it.
    template <class T>
    T& RunState() {
        auto& slot = runState_[typeid(T)];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // Scenes.
    Scene& activeScene() { return *scenes_[activeIndex_]; }
    Scene& dontDestroyScene() { return *persistent_; }
    Scene& sceneForNewObjects();
    std::vector<Scene*> loadedScenes();
    void RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op);
    // Loads a registered scene now (start-up, tests); same steps as a frame-end change.
    bool LoadSceneImmediate(const std::string& name);
    Event<const std::string&, Scene&> activeSceneChanged;
    Event<Scene&> sceneLoaded;

    // Awake batching: while a batch is open (scene build, Instantiate), Awake and OnEnable
    // of new components wait until the outermost batch closes, so builders can wire fields.
    void BeginAwakeBatch() { ++batchDepth_; }
    void EndAwakeBatch();

    // Objects.
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& go, bool nowActive);
    void OnBehaviourEnabledChanged(Behaviour& b);
    void RequestDestroy(Object& obj, float delay);
    // Bumped whenever an object changes parent or an object is asked to go at the end of the
    // frame: what a look-up up the hierarchy (GetComponentInParent) finds may have changed.
    uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }
    void DestroyNow(Object& obj);
    void MoveToScene(GameObject& root, Scene& target);

    // Coroutines.
    CoroutineHandle StartCoroutine(Behaviour& owner, Coroutine&& c);
    void StopCoroutine(Behaviour& owner, CoroutineHandle h);
    void StopAllCoroutines(const Behaviour& owner);
    size_t runningCoroutineCount() const;

    // Sends OnApplicationPause(paused) to every active behaviour.
    void SendApplicationPause(bool paused);
    // Runs OnApplicationQuit on every behaviour (once), then requests the quit.
    void Quit();

    // Visits live objects of all loaded scenes in load order (active scene first).
    void ForEachObject(const std::function<void(GameObject&)>& fn);

private:
    struct Task {
        uint64_t id;
        Coroutine::Handle root;
        Behaviour* owner;
        Ref<Behaviour> ownerRef;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };

    System* FindSystemOfType(std::type_index type) const;
    System& AddSystem(std::unique_ptr<System> system, SystemKind kind, std::type_index type);
    // Calls f on every system in order; a system made during a call runs from the next phase
    // if its place is before the one being called, else in this one.
    template <class F>
    void ForEachSystem(F&& f);

    void RunPendingStarts();
    void FixedStep();
    void CallAwakeAndEnable(GameObject& go);
    void AwakeComponent(Component& c);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void ActivateHierarchy(GameObject& go);
    void DeactivateHierarchy(GameObject& go);
    void DestroyGameObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void CompactRegistry();
    void ResumeCoroutines(bool fixedPhase);
    bool WaitOver(Coroutine::promise_type& p, bool fixedPhase) const;
    void ProcessDestroys();
    void ProcessSceneChange();
    void UnloadScene(Scene& s);

    TimeState time_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    size_t activeIndex_ = 0;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;

    std::vector<Behaviour*> behaviours_;
    // The behaviours whose class overrides that step callback, a subsequence of behaviours_.
    std::vector<Behaviour*> fixedUpdaters_, updaters_, lateUpdaters_;
    bool registryDirty_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    int batchDepth_ = 0;
    std::vector<Ref<Component>> pendingAwake_;

    std::vector<Task> tasks_;
    uint64_t nextTaskId_ = 1;

    std::vector<PendingDestroy> pendingDestroys_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingOps_;
    int asyncFramesLeft_ = 0;

    struct SystemEntry {
        SystemKind kind;
        std::unique_ptr<System> system;
    };
    std::vector<SystemEntry> systems_;  // in kSystemOrder
    std::unordered_map<std::type_index, System*> systemIndex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> runState_;
    uint64_t structureVersion_ = 0;
    bool quitRequested_ = false;
    bool quitCalled_ = false;
    bool shuttingDown_ = false;
};

// Templates (prefabs): builder functions that fill a fresh root object.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

struct Templates {
    // Registers a template under a resource path, process-wide ("Panels/WarningPanel").
    static void Register(const std::string& path, Template t);
    static const Template* Find(const std::string& path);
};

GameObject& Instantiate(const Template& t, Transform* parent = nullptr);
GameObject& Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Look-ups over the loaded scenes; only active objects and enabled-or-not components of
// active objects, as other engines do.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Runtime::current().ForEachObject([&](GameObject& go) {
        if (found || go.IsDestroyRequested()) return;
        if (!includeInactive && !go.activeInHierarchy()) return;
        found = go.GetComponent<T>();
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Runtime::current().ForEachObject([&](GameObject& go) {
        if (go.IsDestroyRequested()) return;
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (auto& c : go.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    });
    return out;
}

}  // namespace engine
