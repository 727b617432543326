/*
 * Runs the frame loop and the life of game objects. Frame() moves time on, takes input and fixed
 * steps, then runs updates, coroutines, late updates and rendering, and afterwards carries out the
 * destroys and scene changes asked for on the way. A component on an active object gets Awake,
 * then OnEnable, and Start at a later RunPendingStarts(). Behaviours sit in lists walked by index,
 * where a destroyed one leaves a null until CompactRegistry(). Scenes, systems, coroutine tasks
 * and run state belong to the single Runtime and end with it.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace detail {
const SceneBuilder* FindSceneBuilder(const std::string& name);
}

namespace {
// Cleared as the last act of the destructor, so callbacks during teardown can still call
// Runtime::current().
Runtime* g_current = nullptr;

// Visits go whatever its own active flag, then only children that are active themselves. A root
// that has just been switched off is therefore still visited, along with what was active below it.
template <class F>
void VisitActiveSubtree(GameObject& go, F&& f) {
    f(go);
    // Copy: callbacks may re-parent or create children.
    std::vector<Transform*> kids = go.transform().children();
    for (Transform* c : kids)
        if (c->gameObject().activeSelf()) VisitActiveSubtree(c->gameObject(), f);
}

// Reaches inactive objects too, parents before children, for destroying and moving whole trees.
template <class F>
void VisitSubtree(GameObject& go, F&& f) {
    f(go);
    std::vector<Transform*> kids = go.transform().children();
    for (Transform* c : kids) VisitSubtree(c->gameObject(), f);
}
}  // namespace

Runtime::Runtime() {
    assert(!g_current && "Only one engine Runtime may exist at a time");
    g_current = this;
    scenes_.push_back(std::make_unique<Scene>("Untitled", 0));
    // Held apart from scenes_, so a scene load, which replaces an entry there, leaves the objects
    // in this one alive.
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

// Callbacks come first, while everything still exists: quit, unless Quit() already sent it, then
// OnShutdown. Scenes are unloaded while the systems live, because each destroyed component is
// reported to them. Coroutine frames go next, then the systems, and run state after those so that
// a system's destructor can still reach it.
Runtime::~Runtime() {
    if (!quitCalled_) {
        quitCalled_ = true;
        for (size_t i = 0; i < behaviours_.size(); ++i)
            if (Behaviour* b = behaviours_[i]) b->OnApplicationQuit();
    }
    shuttingDown_ = true;
    ForEachSystem([](System& s) { s.OnShutdown(); });
    for (auto& s : scenes_) UnloadScene(*s);
    UnloadScene(*persistent_);
    for (auto& t : tasks_)
        if (t.root) t.root.destroy();
    tasks_.clear();
    scenes_.clear();
    persistent_.reset();
    // In reverse order; a system is out of the index before its destructor runs.
    while (!systems_.empty()) {
        std::unique_ptr<System> last = std::move(systems_.back().system);
        systems_.pop_back();
        std::erase_if(systemIndex_, [&](const auto& entry) { return entry.second == last.get(); });
        last.reset();
    }
    runState_.clear();
    g_current = nullptr;
}

Runtime& Runtime::current() {
    assert(g_current && "No engine Runtime: create one (or a testing::World) first");
    return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }

// ---- systems --------------------------------------------------------------------------------

System* Runtime::FindSystemOfType(std::type_index type) const {
    auto it = systemIndex_.find(type);
    return it == systemIndex_.end() ? nullptr : it->second;
}

System& Runtime::AddSystem(std::unique_ptr<System> system, SystemKind kind, std::type_index type) {
    const int rank = SystemRank(kind);
    assert(rank >= 0 && "A system's kind must be one that kSystemOrder ranks");
    assert((kind == SystemKind::Data ||
            std::none_of(systems_.begin(), systems_.end(),
                         [&](const SystemEntry& e) { return e.kind == kind; })) &&
           "Each SystemKind but Data names one system: add a kind to kSystemOrder instead");
    // After the systems of the same rank: only Data systems share one, and they do no work.
    auto at = std::find_if(systems_.begin(), systems_.end(),
                           [&](const SystemEntry& e) { return SystemRank(e.kind) > rank; });
    // Taken before the pointer is moved. Later inserts may shift the entries, but the system
    // itself stays at its address, so this reference and the index stay valid.
    System& added = *system;
    systems_.insert(at, SystemEntry{kind, std::move(system)});
    systemIndex_[type] = &added;
    return added;
}

std::vector<SystemKind> Runtime::SystemKinds() const {
    std::vector<SystemKind> kinds;
    for (const SystemEntry& e : systems_) kinds.push_back(e.kind);
    return kinds;
}

// A callback may add a system. If the one at position 2 adds another that lands at 1, it moves to
// 3 itself; the inner loop follows it there, so it is not called twice. The newcomer at 1 is
// passed over in this walk, while one inserted further on is still reached.
template <class F>
void Runtime::ForEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        System* s = systems_[i].system.get();
        f(*s);
        // Systems are only ever inserted while the runtime runs: find this one again.
        while (i < systems_.size() && systems_[i].system.get() != s) ++i;
    }
}

Scene& Runtime::sceneForNewObjects() { return building_ ? *building_ : activeScene(); }

std::vector<Scene*> Runtime::loadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn) {
    for (Scene* s : loadedScenes()) {
        // Index loop: the callback may create objects.
        for (size_t i = 0; i < s->objects_.size(); ++i) fn(*s->objects_[i]);
    }
}

// ---- frame ---------------------------------------------------------------------------------

void Runtime::Frame(double realSeconds) {
    // The unscaled times take the full real time, while deltaTime is capped first and then scaled.
    // A long stall thus advances game time by at most maximumDeltaTime * timeScale, which also
    // bounds the fixed steps it can cause.
    TimeState& t = time_;
    if (realSeconds < 0) realSeconds = 0;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realSeconds);
    t.realtime += realSeconds;
    t.unscaledTime = t.realtime;
    const double capped = std::min(realSeconds, static_cast<double>(t.maximumDeltaTime));
    t.deltaTime = static_cast<float>(capped * t.timeScale);

    const float scaleBeforeInput = t.timeScale;
    ForEachSystem([](System& s) { s.OnInput(); });
    // A time scale set by an input handler (a pause button) holds from this frame's fixed steps
    // on: otherwise a pause would feed a whole frame of time to the paused step size.
    if (t.timeScale != scaleBeforeInput) t.deltaTime = static_cast<float>(capped * t.timeScale);
    // Behaviours enabled since the last frame, or by input, get Start before the first fixed step.
    RunPendingStarts();

    // With a step of 0.02, a remainder of 0.01 and a deltaTime of 0.035 make 0.045: two steps run
    // and 0.005 waits for the next frame. The small tolerance lets a sum that rounding left just
    // short of a step still count.
    t.accumulator += t.deltaTime;
    const double fdt = t.fixedDeltaTime;
    // At time scale 0 nothing steps; what is left of the accumulator waits for the resume, so a
    // paused and resumed game steps exactly as one never paused.
    while (fdt > 0 && t.timeScale > 0 && t.accumulator + 1e-9 >= fdt) {
        t.accumulator -= fdt;
        FixedStep();
    }
    // The tolerance can take the remainder a hair below zero.
    if (t.accumulator < 0) t.accumulator = 0;

    t.time += t.deltaTime;
    // Again, for behaviours that the fixed steps enabled.
    RunPendingStarts();
    // The count is taken up front, so a behaviour registered during the walk waits for the next
    // frame. The slot is read by index each time because the list may grow and move.
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Behaviour* b = updaters_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
    }
    // Runs after every Update and before LateUpdate, so late updates see what coroutines changed
    // in this frame.
    ResumeCoroutines(false);
    ForEachSystem([](System& s) { s.OnAfterCoroutines(); });
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Behaviour* b = lateUpdaters_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    }
    ForEachSystem([](System& s) { s.OnRender(); });
    // The order matters: destroys and scene unloading leave nulls in the lists, and compaction
    // then moves the indices, which is possible here because no walk over those lists is under
    // way.
    ProcessDestroys();
    ProcessSceneChange();
    CompactRegistry();
    ForEachSystem([](System& s) { s.OnEndFrame(); });
}

// The clock and step count move before any callback, so code in the step sees the new fixed time.
// FixedUpdate comes before the systems' own step, and coroutines waiting for a fixed step resume
// after both.
void Runtime::FixedStep() {
    TimeState& t = time_;
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    ++t.fixedStepCount;
    RunPendingStarts();
    for (size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
        Behaviour* b = fixedUpdaters_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    const float step = t.fixedDeltaTime;
    ForEachSystem([step](System& s) { s.OnFixedStep(step); });
    ResumeCoroutines(true);
    t.inFixedStep = false;
}

// Start may run well after OnEnable. One that is disabled or inactive by now is dropped from the
// queue and queued again by its next EnableBehaviour().
void Runtime::RunPendingStarts() {
    // Index loop: Start may enable more behaviours.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (b && !b->started_ && b->isActiveAndEnabled()) {
            // Set before the call, since a behaviour switched off and on before its Start is
            // queued twice and must start once.
            b->started_ = true;
            b->Start();
        }
    }
    pendingStart_.clear();
}

// ---- objects and lifecycle ----------------------------------------------------------------

void Runtime::EndAwakeBatch() {
    assert(batchDepth_ > 0 && "EndAwakeBatch without BeginAwakeBatch");
    // Only the outermost end wakes anything; an inner batch leaves its components to the one
    // around it.
    if (--batchDepth_ > 0) return;
    // Taken out first: an Awake that instantiates a template ends a batch of its own, which
    // must wake only what it built, not the components queued after this one.
    std::vector<Ref<Component>> batch;
    batch.swap(pendingAwake_);
    // An earlier Awake in the batch may have woken, destroyed or deactivated a later entry. One
    // skipped for being inactive keeps awoken_ false, so ActivateHierarchy() wakes it when its
    // object is switched on.
    for (const Ref<Component>& pending : batch) {
        Component* c = pending.get();
        if (c && !c->awoken_ && !c->IsDestroyRequested() && c->gameObject().activeInHierarchy())
            AwakeComponent(*c);
    }
}

// On an inactive object nothing happens yet; the first activation wakes the component.
void Runtime::OnComponentAttached(Component& c) {
    if (!c.gameObject().activeInHierarchy()) return;
    if (batchDepth_ > 0)
        pendingAwake_.emplace_back(&c);
    else
        AwakeComponent(c);
}

// The flag is set before Awake, so activation triggered from inside it does not wake the component
// a second time. Components that are not behaviours get just the flag.
void Runtime::AwakeComponent(Component& c) {
    c.awoken_ = true;
    auto* b = c.AsBehaviour();
    if (!b) return;
    RegisterBehaviour(*b);
    // Awake may destroy the behaviour, disable it or deactivate its object, so all of that is
    // checked again before OnEnable.
    Ref<Behaviour> alive(b);
    b->Awake();
    if (alive && b->enabled_ && b->gameObject().activeInHierarchy() && !b->IsDestroyRequested())
        EnableBehaviour(*b);
}

// enabledCalled_ pairs the callbacks: OnEnable and OnDisable strictly alternate, however many
// paths ask for either.
void Runtime::EnableBehaviour(Behaviour& b) {
    if (b.enabledCalled_) return;
    b.enabledCalled_ = true;
    if (!b.started_) pendingStart_.emplace_back(&b);
    b.OnEnable();
}

void Runtime::DisableBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    b.OnDisable();
}

// Before Awake there is nothing to tell, as AwakeComponent() reads enabled_ itself. Switching a
// behaviour off here leaves its coroutines running, unlike deactivating its object.
void Runtime::OnBehaviourEnabledChanged(Behaviour& b) {
    if (!b.awoken_ || !b.gameObject().activeInHierarchy()) return;
    if (b.enabled_)
        EnableBehaviour(b);
    else
        DisableBehaviour(b);
}

void Runtime::OnActiveChanged(GameObject& go, bool nowActive) {
    if (nowActive)
        ActivateHierarchy(go);
    else
        DeactivateHierarchy(go);
}

void Runtime::ActivateHierarchy(GameObject& root) {
    VisitActiveSubtree(root, [&](GameObject& go) {
        // Snapshot: Awake may add components.
        std::vector<Ref<Component>> comps;
        for (auto& c : go.components_) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            // Checked for each component, because a callback on an earlier one may have destroyed
            // it or switched the object off again.
            if (!c || c->IsDestroyRequested() || !go.activeInHierarchy()) continue;
            if (!c->awoken_) {
                if (batchDepth_ > 0)
                    pendingAwake_.emplace_back(c);
                else
                    AwakeComponent(*c);
            } else if (auto* b = c->AsBehaviour(); b && b->enabled_) {
                EnableBehaviour(*b);
            }
        }
    });
}

// Children that were already inactive are not visited: theirs were disabled when they were
// switched off.
void Runtime::DeactivateHierarchy(GameObject& root) {
    VisitActiveSubtree(root, [&](GameObject& go) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            if (auto* b = go.components_[i]->AsBehaviour()) {
                StopAllCoroutines(*b);
                DisableBehaviour(*b);
            }
        }
    });
}

namespace {

// The registry and the step walks are in registration order; a destroyed behaviour leaves a
// null until the end of the frame, so walks in progress keep their positions.
void Enlist(std::vector<Behaviour*>& list, Behaviour& b, int& index) {
    // The behaviour remembers its slot, which lets Delist() clear it without a search.
    index = static_cast<int>(list.size());
    list.push_back(&b);
}

// Confirms that the slot still holds b before clearing it, so a behaviour that was never listed,
// or was delisted before, is left alone and gives false.
bool Delist(std::vector<Behaviour*>& list, const Behaviour& b, int& index) {
    const bool found = index >= 0 && static_cast<size_t>(index) < list.size() &&
                       list[static_cast<size_t>(index)] == &b;
    if (found) list[static_cast<size_t>(index)] = nullptr;
    index = -1;
    return found;
}

// Drops the nulls and renumbers what is left: [A, null, C] becomes [A, C], and C's index goes from
// 2 to 1.
template <class Index>
void Compact(std::vector<Behaviour*>& list, Index index) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) index(*list[i]) = static_cast<int>(i);
}

}  // namespace

void Runtime::RegisterBehaviour(Behaviour& b) {
    Enlist(behaviours_, b, b.registryIndex_);
    if (b.stepCallbacks_ & Behaviour::kFixedUpdate) Enlist(fixedUpdaters_, b, b.fixedUpdateIndex_);
    if (b.stepCallbacks_ & Behaviour::kUpdate) Enlist(updaters_, b, b.updateIndex_);
    if (b.stepCallbacks_ & Behaviour::kLateUpdate) Enlist(lateUpdaters_, b, b.lateUpdateIndex_);
}

void Runtime::UnregisterBehaviour(Behaviour& b) {
    // One flag serves all four lists, since a behaviour in a step list is in this one too.
    if (Delist(behaviours_, b, b.registryIndex_)) registryDirty_ = true;
    Delist(fixedUpdaters_, b, b.fixedUpdateIndex_);
    Delist(updaters_, b, b.updateIndex_);
    Delist(lateUpdaters_, b, b.lateUpdateIndex_);
}

void Runtime::CompactRegistry() {
    if (!registryDirty_) return;
    registryDirty_ = false;
    Compact(behaviours_, [](Behaviour& b) -> int& { return b.registryIndex_; });
    Compact(fixedUpdaters_, [](Behaviour& b) -> int& { return b.fixedUpdateIndex_; });
    Compact(updaters_, [](Behaviour& b) -> int& { return b.updateIndex_; });
    Compact(lateUpdaters_, [](Behaviour& b) -> int& { return b.lateUpdateIndex_; });
}

// Without a delay the object is marked at once but stays alive until ProcessDestroys(). With one
// it is not marked, and its deadline is in scaled time: asked at 10 with a delay of 2, it goes in
// the first frame whose time reaches 12, and a pause holds it back.
void Runtime::RequestDestroy(Object& obj, float delay) {
    if (delay <= 0.0f) {
        obj.destroyRequested_ = true;
        ++structureVersion_;
    }
    pendingDestroys_.push_back(PendingDestroy{Ref<Object>(&obj), time_.time + std::max(0.0f, delay)});
}

void Runtime::ProcessDestroys() {
    // Index loop: OnDestroy may request more destroys; those run in this pass too.
    std::vector<PendingDestroy> later;
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        // Copied, because OnDestroy can add requests and make the vector move its storage.
        PendingDestroy pd = pendingDestroys_[i];
        Object* o = pd.target.get();
        // Already destroyed, for instance with its parent or by an earlier request.
        if (!o) continue;
        if (pd.at > time_.time + 1e-9) {
            later.push_back(pd);
            continue;
        }
        DestroyNow(*o);
    }
    pendingDestroys_ = std::move(later);
}

void Runtime::DestroyNow(Object& obj) {
    if (auto* go = dynamic_cast<GameObject*>(&obj))
        DestroyGameObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(&obj))
        DestroyComponentNow(*c);
}

// The callbacks and the systems see the component while it is whole; its token is killed and its
// memory freed after that.
void Runtime::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Debug::LogError("A Transform can't be destroyed; destroy its GameObject instead");
        return;
    }
    GameObject& go = c.gameObject();
    if (auto* b = c.AsBehaviour()) {
        StopAllCoroutines(*b);
        DisableBehaviour(*b);
        // A behaviour that never got Awake gets no OnDestroy either.
        if (b->awoken_) b->OnDestroy();
        UnregisterBehaviour(*b);
    }
    ForEachSystem([&c](System& s) { s.OnComponentDestroyed(c); });
    c.KillToken();
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) go.components_.erase(it);
}

// Works in passes over the whole tree: disable, OnDestroy, tell the systems, unlink, kill the
// tokens, free. Objects are freed last, so an OnDestroy can still reach its relatives in the tree.
void Runtime::DestroyGameObjectNow(GameObject& root) {
    if (!root.lifeToken()->object) return;
    root.destroyRequested_ = true;
    Ref<GameObject> rootRef(&root);
    // Disable first (only what is enabled), parent before children.
    if (root.activeInHierarchy()) {
        VisitActiveSubtree(root, [&](GameObject& go) {
            for (size_t i = 0; i < go.components_.size(); ++i)
                if (auto* b = go.components_[i]->AsBehaviour()) DisableBehaviour(*b);
        });
    }
    // An OnDisable may have destroyed the root itself.
    if (!rootRef) return;
    // Gathered after the disabling pass, so changes that OnDisable made to the hierarchy are taken
    // into account.
    std::vector<GameObject*> all;
    VisitSubtree(root, [&](GameObject& go) {
        go.destroyRequested_ = true;
        all.push_back(&go);
    });
    for (GameObject* go : all) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (auto* b = c->AsBehaviour()) {
                StopAllCoroutines(*b);
                if (b->awoken_) b->OnDestroy();
                UnregisterBehaviour(*b);
            }
        }
    }
    for (GameObject* go : all)
        for (auto& c : go->components_) {
            ForEachSystem([&c](System& s) { s.OnComponentDestroyed(*c); });
        }
    // Taken out of the parent's child list before the memory goes, or a surviving parent would
    // keep a dangling pointer.
    if (Transform* p = root.transform().parent()) std::erase(p->children_, &root.transform());
    root.transform().parent_ = nullptr;
    for (GameObject* go : all) {
        for (auto& c : go->components_) c->KillToken();
        go->KillToken();
    }
    // Free: group by scene, erase in one pass.
    for (Scene* s : loadedScenes()) {
        std::erase_if(s->objects_, [&](const std::unique_ptr<GameObject>& p) {
            return std::find(all.begin(), all.end(), p.get()) != all.end();
        });
    }
}

// Moves ownership of each object in the tree from its scene's list to the target's. The objects
// keep their addresses, so pointers to them stay valid, and ones already in the target are left as
// they are.
void Runtime::MoveToScene(GameObject& root, Scene& target) {
    std::vector<GameObject*> all;
    VisitSubtree(root, [&](GameObject& go) { all.push_back(&go); });
    for (GameObject* go : all) {
        Scene* from = go->scene_;
        if (from == &target || !from) continue;
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [&](auto& p) { return p.get() == go; });
        if (it == from->objects_.end()) continue;
        target.objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        go->scene_ = &target;
    }
}

void Runtime::UnloadScene(Scene& s) {
    s.loaded_ = false;
    // Roots in creation order; copy since destroying edits the list.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : s.objects_)
        if (!o->transform().parent()) roots.emplace_back(o.get());
    // A handler run for an earlier root may have destroyed this one or moved it to another scene.
    for (auto& r : roots)
        if (GameObject* go = r.get(); go && go->scene() == &s) DestroyGameObjectNow(*go);
    // Objects created by OnDestroy handlers during unload go too.
    while (!s.objects_.empty()) {
        // Going to the top of the tree takes the leftover object together with its relatives.
        GameObject* go = &s.objects_.back()->transform().root().gameObject();
        DestroyGameObjectNow(*go);
    }
}

// ---- scenes ---------------------------------------------------------------------------------

void Runtime::RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    // The last request wins the name, but operations from earlier ones stay queued and finish with
    // that load. Nothing loads here; ProcessSceneChange() does it at the end of a frame.
    pendingScene_ = name;
    if (op) {
        pendingOps_.push_back(std::move(op));
        asyncFramesLeft_ = 3;
    } else {
        asyncFramesLeft_ = 0;
    }
}

// An unknown name is refused before anything is unloaded, so the active scene survives a failed
// load.
bool Runtime::LoadSceneImmediate(const std::string& name) {
    const SceneBuilder* builder = detail::FindSceneBuilder(name);
    if (!builder) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    // A copy, because the scene that owns the name is about to be replaced.
    std::string previous = activeScene().name();
    UnloadScene(activeScene());
    scenes_[activeIndex_] = std::make_unique<Scene>(name, 0);
    Scene& scene = *scenes_[activeIndex_];
    // Objects the builder creates go into this scene. The awake batch holds back their Awake until
    // the builder is done, so each Awake finds the whole scene in place, and the two events follow
    // after that.
    building_ = &scene;
    BeginAwakeBatch();
    (*builder)(scene);
    building_ = nullptr;
    EndAwakeBatch();
    sceneLoaded.Invoke(scene);
    activeSceneChanged.Invoke(previous, scene);
    return true;
}

void Runtime::ProcessSceneChange() {
    if (pendingScene_.empty()) return;
    // An asynchronous load waits three frames while progress goes 0.3, 0.6, 0.9; the scene is
    // built in the fourth.
    if (asyncFramesLeft_ > 0) {
        --asyncFramesLeft_;
        for (auto& op : pendingOps_) op->progress = std::min(0.9f, op->progress + 0.3f);
        return;
    }
    // One operation that forbids activation holds the load. The name stays pending, so this is
    // tried again each frame.
    for (auto& op : pendingOps_)
        if (!op->allowSceneActivation) {
            op->progress = 0.9f;
            return;
        }
    // The request is taken out first, so a scene asked for while this one loads is kept for a
    // later frame.
    std::string name = std::exchange(pendingScene_, {});
    auto ops = std::move(pendingOps_);
    pendingOps_.clear();
    LoadSceneImmediate(name);
    for (auto& op : ops) {
        op->isDone = true;
        op->progress = 1.0f;
        op->completed.Invoke(*op);
    }
}

// ---- coroutines -----------------------------------------------------------------------------

CoroutineHandle Runtime::StartCoroutine(Behaviour& owner, Coroutine&& c) {
    if (!c) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroyRequested()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        owner.gameObject().name + "' is inactive");
        return {};
    }
    // The task takes over the coroutine frame, which is freed in ResumeCoroutines() or by the
    // destructor.
    Coroutine::Handle h = c.Release();
    const uint64_t id = nextTaskId_++;
    tasks_.push_back(Task{id, h, &owner, Ref<Behaviour>(&owner)});
    Ref<Behaviour> alive(&owner);
    // The body runs at once, up to its first wait. Its task is already listed, so a stop called
    // from inside the body finds it.
    h.resume();
    (void)alive;
    return CoroutineHandle{id};
}

// Clearing the owner marks the task as stopped without freeing its frame, because the coroutine
// may be stopping itself and still be running.
void Runtime::StopCoroutine(Behaviour& owner, CoroutineHandle h) {
    for (auto& t : tasks_)
        if (t.id == h.id && t.owner == &owner) t.owner = nullptr;
}

void Runtime::StopAllCoroutines(const Behaviour& owner) {
    for (auto& t : tasks_)
        if (t.owner == &owner) t.owner = nullptr;
}

// Stopped or orphaned tasks may still be listed until the next cleanup, so they are left out.
size_t Runtime::runningCoroutineCount() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (t.owner && t.ownerRef && !t.root.promise().done) ++n;
    return n;
}

// Comparing with the stamp keeps a wait from ending in the frame or step it recorded: stamp 10 can
// end from 11 on. The small tolerances keep a rounding error from costing an extra frame.
bool Runtime::WaitOver(Coroutine::promise_type& p, bool fixedPhase) const {
    const TimeState& t = time_;
    switch (p.wait) {
        case WaitKind::None: return !fixedPhase;
        case WaitKind::NextFrame: return !fixedPhase && t.frameCount > p.stamp;
        case WaitKind::Seconds: return !fixedPhase && t.frameCount > p.stamp && t.time + 1e-7 >= p.until;
        case WaitKind::SecondsRealtime:
            return !fixedPhase && t.frameCount > p.stamp && t.realtime + 1e-7 >= p.until;
        case WaitKind::FixedUpdate: return fixedPhase && t.fixedStepCount > p.stamp;
        // Without a predicate, Until never ends, while While ends at the first later frame.
        case WaitKind::Until: return !fixedPhase && t.frameCount > p.stamp && p.predicate && p.predicate();
        case WaitKind::While: return !fixedPhase && t.frameCount > p.stamp && !(p.predicate && p.predicate());
        case WaitKind::Child: return false;
    }
    return false;
}

// Resumes each live task whose wait is over for this phase. The count is fixed at the start, so a
// coroutine started by another in this pass is not resumed again until the next one.
void Runtime::ResumeCoroutines(bool fixedPhase) {
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n && i < tasks_.size(); ++i) {
        // A copy, since the resumed body may start coroutines and make tasks_ move its storage.
        Task task = tasks_[i];
        if (!task.owner || !task.ownerRef || task.root.promise().done) continue;
        // The innermost child is the one really waiting, so the loop goes down to it and resumes
        // that instead of the root.
        Coroutine::Handle h = task.root;
        while (h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
        auto& p = h.promise();
        if (!WaitOver(p, fixedPhase)) continue;
        // Cleared before resuming, because the body sets its next wait while it runs.
        p.wait = WaitKind::None;
        p.predicate = nullptr;
        h.resume();
    }
    // Free finished and stopped tasks (none is running now).
    std::erase_if(tasks_, [](Task& t) {
        if (t.owner && t.ownerRef && !t.root.promise().done) return false;
        t.root.destroy();
        return true;
    });
}

// ---- application ----------------------------------------------------------------------------

void Runtime::SendApplicationPause(bool paused) {
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    }
}

// Sends the quit callback once however often it is called, to inactive behaviours too, and leaves
// the flag that keeps the destructor from sending it again.
void Runtime::Quit() {
    if (!quitCalled_) {
        quitCalled_ = true;
        for (size_t i = 0, n = behaviours_.size(); i < n; ++i)
            if (Behaviour* b = behaviours_[i]) b->OnApplicationQuit();
    }
    quitRequested_ = true;
}

// ---- templates ------------------------------------------------------------------------------

namespace {
// Created on first use, so templates can be registered from static initialisers. It outlives any
// one Runtime.
std::map<std::string, Template>& TemplateRegistry() {
    static std::map<std::string, Template> r;
    return r;
}
}  // namespace

void Templates::Register(const std::string& path, Template t) { TemplateRegistry()[path] = std::move(t); }

// The pointer stays valid when other paths are registered, as map entries do not move; registering
// the same path again changes the template it points to.
const Template* Templates::Find(const std::string& path) {
    auto it = TemplateRegistry().find(path);
    return it == TemplateRegistry().end() ? nullptr : &it->second;
}

// The batch holds back Awake until the builder has added everything, so components can find each
// other in Awake. Inside an outer batch they wait for that one to end.
GameObject& Instantiate(const Template& t, Transform* parent) {
    assert(t && "Instantiate needs a template with a builder");
    Runtime& rt = Runtime::current();
    rt.BeginAwakeBatch();
    GameObject& go = GameObject::Create(t.name, parent);
    t.build(go);
    rt.EndAwakeBatch();
    return go;
}

GameObject& Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    assert(t && "Instantiate needs a template with a builder");
    Runtime& rt = Runtime::current();
    rt.BeginAwakeBatch();
    GameObject& go = GameObject::Create(t.name, parent);
    t.build(go);
    // Set after the builder, so it overrides any pose given there, and before the batch ends, so
    // Awake already sees the final place.
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    rt.EndAwakeBatch();
    return go;
}

}  // namespace engine
