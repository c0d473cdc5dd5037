#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/tasks/TaskPool.h"
#include "engine/ui/UIEvents.h"

namespace engine {

// One routine started by a component, with the wait it is parked on. Nested routines share their
// root's state; `leaf` is the innermost one, which a wait resumes.
struct RoutineState {
    Routine::Handle root;
    Routine::Handle leaf;
    Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::uint64_t parkSerial = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && !s->finished;
}

namespace {

Runtime* g_current = nullptr;

// Frame lengths arrive as floats; a step that is due but for rounding still runs.
constexpr double kStepTolerance = 1e-6;

// Hooks of what is going away: a failure is logged, and there is nothing left to disable.
template <class F>
void RunLogged(F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unknown exception");
    }
}

void RaiseRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unknown exception in routine");
    }
}

}  // namespace

namespace detail {

void ParkRoutine(Routine::Handle h, WaitKind kind, double seconds) {
    Runtime::Get().Park(h, kind, seconds);
}

void ParkRoutineExternal(Routine::Handle h, const std::function<void(std::function<void()>)>& arm) {
    Runtime::Get().ParkExternal(h, arm);
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Life cycle

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (g_current) throw std::logic_error("Only one engine::Runtime may live at a time");
    g_current = this;
    ++structureVersion_;
    Time::S() = Time::State{};
    AudioListener::ResetGlobals();
    Resources::Clear();
    Input::Reset();
    UIEvents::Reset();
    Random::SetGlobalSeed(options_.randomSeed);
    if (!options_.dataFolder.empty()) DataFolder::Set(options_.dataFolder);
    Preferences::Reset();
    SaveStore::Reset();
    QualitySettings::Reset();
    TaskPool::Reset(options_.threadedTasks ? TaskPool::Mode::Threads : TaskPool::Mode::Manual);
    activeScene_ = std::make_unique<Scene>(-1, "Untitled");
    keptScene_ = std::make_unique<Scene>(-1, "KeptAcrossLoads");
    physics_ = std::make_unique<PhysicsWorld>();
    NavMesh::Reset();
}

Runtime::~Runtime() {
    tearingDown_ = true;
    // Stop routines first so no frame outlives the objects it points at.
    for (auto& r : routines_) StopRoutineState(*r);
    routines_.clear();
    timedCalls_.clear();
    std::vector<SceneObject*> roots = AllRoots();
    DestroyNow(roots, {});
    // Anything left (objects made during destruction) goes without hooks.
    objects_.clear();
    Preferences::Save();  // at quit
    // Continuations may point at what was just destroyed: drop them uncalled.
    TaskPool::Reset(TaskPool::Mode::Manual);
    physics_.reset();
    NavMesh::Reset();
    Resources::Clear();
    g_current = nullptr;
}

Runtime* Runtime::Current() {
    return g_current;
}

Runtime& Runtime::Get() {
    if (!g_current) throw std::logic_error("No engine::Runtime is alive");
    return *g_current;
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject* Runtime::CreateObject(std::string name) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject* o = owned.get();
    objects_.push_back(std::move(owned));
    o->scene_ = activeScene_.get();
    activeScene_->roots_.push_back(o);
    if (batchDepth_ > 0) {
        o->awaitingWake_ = true;
        batchObjects_.push_back(o);
    }
    MarkStructureChanged();
    return o;
}

void Runtime::OnComponentAttached(Component& c) {
    MarkStructureChanged();
    SceneObject& o = c.object();
    if (o.awaitingWake_ || !o.activeInHierarchy_ || o.destroying_) return;
    ApplyState(c);
}

void Runtime::SetComponentEnabled(Component& c, bool) {
    if (c.object().awaitingWake_ || c.destroying_) return;
    ApplyState(c);
}

void Runtime::ApplyState(Component& c) {
    SceneObject& o = c.object();
    if (c.destroying_) return;
    if (o.activeInHierarchy_ && !c.created_) {
        c.created_ = true;
        CallHook(c, [&] { c.OnCreate(); });
        if (c.destroying_) return;
    }
    const bool want = c.enabled_ && o.activeInHierarchy_;
    if (want && !c.live_) {
        c.live_ = true;
        listsDirty_ = true;
        if (!c.started_) pendingStart_.push_back(&c);
        CallHook(c, [&] { c.OnEnable(); });
    } else if (!want && c.live_) {
        c.live_ = false;
        listsDirty_ = true;
        try {
            c.OnDisable();
        } catch (const std::exception& e) {
            HookFailed(c, e.what(), true);
        } catch (...) {
            HookFailed(c, "Unknown exception", true);
        }
    }
}

void Runtime::HookFailed(Component& c, const char* message, bool inDisable) {
    Log::Error(message);
    c.enabled_ = false;
    if (c.live_) {
        c.live_ = false;
        listsDirty_ = true;
        if (!inDisable) RunLogged([&c] { c.OnDisable(); });
    }
}

void Runtime::Refresh(std::vector<Component*>& components) {
    SortInHookOrder(components);
    for (Component* c : components) ApplyState(*c);
}

void Runtime::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root.transform().Children()) CollectSubtree(child->object(), out);
}

void Runtime::OnActivityChanged(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Component*> changed;
    for (SceneObject* o : subtree) {
        const Transform* parent = o->transform().Parent();
        const bool parentActive = parent ? parent->object().activeInHierarchy_ : true;
        const bool now = o->activeSelf_ && parentActive;
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        for (auto& c : o->components_) {
            if (!now) StopRoutinesOf(*c);
            changed.push_back(c.get());
        }
    }
    MarkStructureChanged();
    if (tearingDown_ || root.awaitingWake_) return;
    Refresh(changed);
}

void Runtime::OnParentChanged(SceneObject& object, Transform* oldParent) {
    Transform* parent = object.transform().Parent();
    if (!oldParent && object.scene_) std::erase(object.scene_->roots_, &object);
    if (parent) {
        MoveToScene(object, parent->object().scene_);
    } else {
        Scene* target = object.scene_ ? object.scene_ : activeScene_.get();
        object.scene_ = nullptr;
        MoveToScene(object, target);
    }
    OnActivityChanged(object);
}

void Runtime::MoveToScene(SceneObject& root, Scene* scene) {
    const bool isRoot = root.transform().Parent() == nullptr;
    if (isRoot && root.scene_ && root.scene_ != scene) std::erase(root.scene_->roots_, &root);
    if (isRoot && scene &&
        std::find(scene->roots_.begin(), scene->roots_.end(), &root) == scene->roots_.end())
        scene->roots_.push_back(&root);
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree) o->scene_ = scene;
    MarkStructureChanged();
}

std::vector<SceneObject*> Runtime::AllRoots() const {
    std::vector<SceneObject*> roots = activeScene_->roots_;
    roots.insert(roots.end(), keptScene_->roots_.begin(), keptScene_->roots_.end());
    return roots;
}

// ---------------------------------------------------------------------------------------------
// Ordering and dispatch

void Runtime::EnsureSeq() {
    if (!seqDirty_) return;
    std::uint64_t seq = 0;
    std::vector<const Transform*> stack;
    for (SceneObject* root : AllRoots()) {
        stack.push_back(&root->transform());
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            for (auto& c : t->object().components_) c->orderSeq_ = seq++;
            const auto& kids = t->Children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
        }
    }
    seqDirty_ = false;
}

void Runtime::EnsureLists() {
    if (!listsDirty_ || dispatchDepth_ > 0) return;
    EnsureSeq();
    frameList_.clear();
    afterFrameList_.clear();
    physicsList_.clear();
    std::vector<const Transform*> stack;
    for (SceneObject* root : AllRoots()) {
        stack.push_back(&root->transform());
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            const SceneObject& o = t->object();
            if (!o.activeInHierarchy_) continue;
            for (auto& c : o.components_) {
                if (!c->live_) continue;
                if (c->hooks_ & kHookFrame) frameList_.push_back(c.get());
                if (c->hooks_ & kHookAfterFrame) afterFrameList_.push_back(c.get());
                if (c->hooks_ & kHookPhysicsStep) physicsList_.push_back(c.get());
            }
            const auto& kids = t->Children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
        }
    }
    auto byOrder = [](const Component* a, const Component* b) {
        return a->executionOrder_ < b->executionOrder_;
    };
    std::stable_sort(frameList_.begin(), frameList_.end(), byOrder);
    std::stable_sort(afterFrameList_.begin(), afterFrameList_.end(), byOrder);
    std::stable_sort(physicsList_.begin(), physicsList_.end(), byOrder);
    listsDirty_ = false;
}

void Runtime::SortInHookOrder(std::vector<Component*>& components) {
    EnsureSeq();
    std::stable_sort(components.begin(), components.end(),
                     [](const Component* a, const Component* b) {
                         if (a->executionOrder_ != b->executionOrder_)
                             return a->executionOrder_ < b->executionOrder_;
                         return a->orderSeq_ < b->orderSeq_;
                     });
}

void Runtime::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    SortInHookOrder(batch);
    for (Component* c : batch) {
        if (c->started_ || !c->live_ || c->destroying_) continue;
        c->started_ = true;
        CallHook(*c, [&] { c->OnStart(); });
    }
}

template <class F>
void Runtime::Dispatch(std::vector<Component*>& list, F&& hook) {
    EnsureLists();
    ++dispatchDepth_;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->live_ || !c->started_) continue;
        try {
            hook(c);
        } catch (const std::exception& e) {
            HookFailed(*c, e.what(), false);
        } catch (...) {
            HookFailed(*c, "Unknown exception", false);
        }
    }
    --dispatchDepth_;
}

void Runtime::PhysicsStep() {
    const double dt = Time::S().fixedDeltaTime;
    Time::S().inPhysics = true;
    RunPendingStarts();
    Dispatch(physicsList_, [](Component* c) { c->OnPhysicsStep(); });
    physics_->Prepare(static_cast<float>(dt));
    physics_->Simulate(static_cast<float>(dt));
    Time::S().fixedTime += dt;
    physics_->Report();
    ResumeWaiting(WaitKind::NextPhysicsStep);
    Time::S().inPhysics = false;
}

void Runtime::Tick(float frameSeconds) {
    Time::State& t = Time::S();
    const double frame = std::max(0.0, static_cast<double>(frameSeconds));
    // 1. Time.
    t.realTime += frame;
    t.unscaledDeltaTime = std::min(frame, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    ++t.frameCount;

    // 2. Input.
    Input::BeginFrame();

    // 3. Physics steps from the accumulator, capped by the maximum delta.
    accumulator_ += t.deltaTime;
    const double step = t.fixedDeltaTime;
    const int cap = std::max(1, static_cast<int>(std::floor(t.maximumDeltaTime / step + 1e-6)));
    int steps = 0;
    while (accumulator_ + kStepTolerance >= step && steps < cap) {
        accumulator_ -= step;
        ++steps;
        PhysicsStep();
    }
    if (accumulator_ + kStepTolerance >= step) accumulator_ = std::fmod(accumulator_, step);

    // 4. Starts, frame hooks, routines, timed calls.
    RunPendingStarts();
    Dispatch(frameList_, [](Component* c) { c->OnFrame(); });
    ResumeWaiting(WaitKind::NextFrame);
    ResumeWaiting(WaitKind::Seconds);
    ResumeWaiting(WaitKind::RealSeconds);
    RunTimedCalls();
    MainThreadQueue::RunPending();

    // 5. After-frame hooks.
    Dispatch(afterFrameList_, [](Component* c) { c->OnAfterFrame(); });

    // 6. End of frame.
    ResumeWaiting(WaitKind::EndOfFrame);

    // 7. Destruction, then a requested scene load.
    ProcessDestroys();
    if (pendingLoad_) {
        PendingLoad load = std::move(*pendingLoad_);
        pendingLoad_.reset();
        PerformLoad(load);
    }
    PruneRoutines();
}

void Runtime::TickFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) Tick(frameSeconds);
}

// ---------------------------------------------------------------------------------------------
// Batches

void Runtime::BeginBatch() {
    ++batchDepth_;
}

void Runtime::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    std::vector<SceneObject*> objects;
    objects.swap(batchObjects_);
    std::vector<Component*> components;
    for (SceneObject* o : objects) {
        o->awaitingWake_ = false;
    }
    // Activity flags were not kept up to date while building; settle them from the roots down.
    for (SceneObject* o : objects) {
        const Transform* parent = o->transform().Parent();
        o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->object().activeInHierarchy_);
    }
    for (SceneObject* o : objects) {
        if (o->destroying_) continue;
        for (auto& c : o->components_) components.push_back(c.get());
    }
    MarkStructureChanged();
    Refresh(components);
}

// ---------------------------------------------------------------------------------------------
// Routines

std::size_t Runtime::RoutineCount() const {
    std::size_t n = 0;
    for (auto& r : routines_)
        if (!r->finished) ++n;
    return n;
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.object().ActiveInHierarchy() || owner.destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.name() +
                   "' is inactive!");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->root = routine.Release();
    state->leaf = state->root;
    state->owner = &owner;
    state->ownerLife = owner.LifeToken();
    state->root.promise().state = state.get();
    routines_.push_back(state);
    ResumeRoutine(state);
    return RoutineHandle(state);
}

void Runtime::ResumeRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) return;
    state->wait = WaitKind::None;
    state->running = true;
    state->leaf.resume();
    state->running = false;
    if (state->root.done()) {
        if (state->root.promise().error) RaiseRoutineError(state->root.promise().error);
        StopRoutineState(*state);
    } else if (state->stopRequested) {
        StopRoutineState(*state);
    }
}

void Runtime::Park(Routine::Handle h, WaitKind kind, double seconds) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = kind;
    s->parkSerial = ++parkSerial_;
    if (kind == WaitKind::Seconds)
        s->wakeAt = Time::S().time + seconds;
    else if (kind == WaitKind::RealSeconds)
        s->wakeAt = Time::S().realTime + seconds;
}

void Runtime::ParkExternal(Routine::Handle h,
                           const std::function<void(std::function<void()>)>& arm) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = WaitKind::External;
    s->parkSerial = ++parkSerial_;
    std::shared_ptr<RoutineState> shared;
    for (auto& r : routines_)
        if (r.get() == s) shared = r;
    std::weak_ptr<RoutineState> weak = shared;
    const std::uint64_t serial = s->parkSerial;
    arm([weak, serial] {
        auto st = weak.lock();
        Runtime* rt = Runtime::Current();
        if (!st || !rt || st->finished || st->wait != WaitKind::External ||
            st->parkSerial != serial)
            return;
        rt->ResumeRoutine(st);
    });
}

void Runtime::ResumeWaiting(WaitKind kind) {
    const std::uint64_t passStart = parkSerial_;
    const Time::State& t = Time::S();
    // Index loop: resumed routines may start new ones (appended, and parked after passStart).
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->finished || s->wait != kind || s->parkSerial > passStart) continue;
        if (kind == WaitKind::Seconds && t.time + 1e-9 < s->wakeAt) continue;
        if (kind == WaitKind::RealSeconds && t.realTime + 1e-9 < s->wakeAt) continue;
        ResumeRoutine(s);
    }
}

void Runtime::StopRoutineState(RoutineState& state) {
    if (state.finished) return;
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    state.finished = true;
    state.wait = WaitKind::None;
    if (state.root) state.root.destroy();
    state.root = {};
    state.leaf = {};
}

void Runtime::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.State().lock()) StopRoutineState(*s);
}

void Runtime::StopRoutinesOf(const Component& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->owner == &owner) StopRoutineState(*s);
    }
}

void Runtime::PruneRoutines() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

// ---------------------------------------------------------------------------------------------
// Timed calls

void Runtime::AddTimedCall(Component& c, std::string_view method, float delay, float period) {
    if (!c.HasMethod(method)) {
        Log::Error("Trying to Invoke method: " + c.GetTypeName() + "." + std::string(method) +
                   " couldn't be called.");
        return;
    }
    timedCalls_.push_back(TimedCall{Ref<Component>(&c), std::string(method),
                                    Time::S().time + std::max(0.0f, delay),
                                    static_cast<double>(period), ++timedSerial_});
}

void Runtime::CancelTimedCalls(const Component& c, std::optional<std::string_view> method) {
    std::erase_if(timedCalls_, [&](const TimedCall& call) {
        return call.target.RawTarget() == &c && (!method || call.method == *method);
    });
}

bool Runtime::HasTimedCall(const Component& c, std::optional<std::string_view> method) const {
    for (const auto& call : timedCalls_)
        if (call.target.Get() == &c && (!method || call.method == *method)) return true;
    return false;
}

void Runtime::RunTimedCalls() {
    const std::uint64_t passStart = timedSerial_;
    const double now = Time::S().time;
    for (std::size_t i = 0; i < timedCalls_.size(); ++i) {
        TimedCall call = timedCalls_[i];
        if (call.serial > passStart || now + 1e-9 < call.due) continue;
        Component* target = call.target.Get();
        if (!target) continue;
        if (call.period > 0.0) {
            timedCalls_[i].due = call.due + call.period;
        } else {
            timedCalls_[i].target.Reset();  // spent; pruned below
        }
        CallHook(*target, [&] { target->CallMethod(call.method); });
    }
    std::erase_if(timedCalls_, [](const TimedCall& call) { return !call.target; });
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Runtime::Destroy(SceneObject* object, float delay) {
    if (!object || !object->IsAlive() || object->destroying_) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({Ref<SceneObject>(object), {}, Time::S().time + delay});
        return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyObjects_.push_back(object);
}

void Runtime::Destroy(Component* component, float delay) {
    if (!component || !component->IsAlive() || component->destroying_) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({{}, Ref<Component>(component), Time::S().time + delay});
        return;
    }
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), component) ==
        destroyComponents_.end())
        destroyComponents_.push_back(component);
}

void Runtime::ProcessDestroys() {
    const double now = Time::S().time;
    for (auto& d : delayedDestroys_) {
        if (now + 1e-9 < d.due) continue;
        if (SceneObject* o = d.object.Get()) Destroy(o);
        if (Component* c = d.component.Get()) Destroy(c);
        d.object.Reset();
        d.component.Reset();
        d.due = -1.0;
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0.0; });
    // Destroy hooks may destroy more; settle them all this frame.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        DestroyNow(std::move(objects), std::move(components));
    }
}

// Disable hooks of everything going, then destroy hooks, each pass in hook order (execution
// order, then hierarchy pre-order: parents before their children); then the memory goes.
void Runtime::DestroyNow(std::vector<SceneObject*> objects, std::vector<Component*> components) {
    std::vector<SceneObject*> doomed;
    for (SceneObject* o : objects) {
        if (!o || o->destroying_) continue;
        std::vector<SceneObject*> subtree;
        CollectSubtree(*o, subtree);
        for (SceneObject* s : subtree) {
            if (s->destroying_) continue;
            s->destroying_ = true;
            doomed.push_back(s);
            for (auto& c : s->components_) components.push_back(c.get());
        }
    }
    std::vector<Component*> going;
    for (Component* c : components) {
        if (c->destroying_) continue;
        c->destroying_ = true;
        going.push_back(c);
    }
    SortInHookOrder(going);
    for (Component* c : going) {
        StopRoutinesOf(*c);
        if (c->live_) {
            c->live_ = false;
            RunLogged([c] { c->OnDisable(); });
        }
    }
    for (Component* c : going) {
        if (c->created_) RunLogged([c] { c->OnDestroy(); });
    }
    for (Component* c : going) {
        StopRoutinesOf(*c);
        CancelTimedCalls(*c, std::nullopt);
        c->MarkDestroyed();
    }
    std::erase_if(pendingStart_, [](Component* c) { return c->destroying_; });
    MarkStructureChanged();

    // Components destroyed on their own leave their objects now.
    for (Component* c : going) {
        SceneObject& o = c->object();
        if (o.destroying_) continue;
        std::erase_if(o.components_,
                      [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Unlink the doomed objects from survivors, then free them.
    for (SceneObject* o : doomed) {
        o->MarkDestroyed();
        Transform& t = o->transform();
        if (Transform* parent = t.parent_; parent && !parent->object().destroying_)
            std::erase(parent->children_, &t);
        if (!t.parent_ && o->scene_) std::erase(o->scene_->roots_, o);
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroying_; });
}

// ---------------------------------------------------------------------------------------------
// Scenes

bool Runtime::RegisterScene(int index, std::string name, std::function<void()> build) {
    if (auto taken = sceneBuilders_.find(index); taken != sceneBuilders_.end()) {
        Log::Error(fmt::format("Scene \"{}\" not registered: build index {} is taken by \"{}\"",
                               name, index, taken->second.name));
        return false;
    }
    if (const int other = IndexOfScene(name); other >= 0) {
        Log::Error(
            fmt::format("Scene \"{}\" not registered at build index {}: the name is taken "
                        "by build index {}",
                        name, index, other));
        return false;
    }
    sceneBuilders_[index] = SceneEntry{std::move(name), std::move(build)};
    return true;
}

bool Runtime::HasScene(std::string_view name) const {
    return IndexOfScene(name) >= 0;
}

int Runtime::IndexOfScene(std::string_view name) const {
    for (auto& [index, entry] : sceneBuilders_)
        if (entry.name == name) return index;
    return -1;
}

SceneInfo Runtime::ActiveSceneInfo() const {
    return SceneInfo{activeScene_->BuildIndex(), activeScene_->Name()};
}

void Runtime::RequestLoad(int index, std::shared_ptr<SceneLoadOperation> operation) {
    if (sceneBuilders_.find(index) == sceneBuilders_.end()) {
        Log::Error("Scene with build index " + std::to_string(index) +
                   " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    pendingLoad_ = PendingLoad{index, std::move(operation)};
}

void Runtime::LoadScene(int index) {
    RequestLoad(index, nullptr);
}

void Runtime::LoadScene(std::string_view name) {
    const int index = IndexOfScene(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    RequestLoad(index, nullptr);
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(int index) {
    auto op = std::make_shared<SceneLoadOperation>();
    RequestLoad(index, op);
    return op;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(std::string_view name) {
    const int index = IndexOfScene(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return std::make_shared<SceneLoadOperation>();
    }
    return LoadSceneAsync(index);
}

void Runtime::PerformLoad(const PendingLoad& load) {
    const SceneInfo old = ActiveSceneInfo();
    Preferences::Save();
    std::vector<SceneObject*> roots = activeScene_->roots_;
    DestroyNow(roots, {});
    ProcessDestroys();
    const SceneEntry& entry = sceneBuilders_.at(load.index);
    activeScene_->index_ = load.index;
    activeScene_->name_ = entry.name;
    activeScene_->roots_.clear();
    BeginBatch();
    try {
        entry.build();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    EndBatch();
    // Built once the scene stands, so the agents find a mesh from their first step.
    NavMesh::Build();
    if (load.operation) {
        load.operation->progress = 1.0f;
        load.operation->isDone = true;
    }
    activeSceneChanged.Raise(old, ActiveSceneInfo());
}

// ---------------------------------------------------------------------------------------------
// Instantiation

SceneObject* Runtime::CopyHierarchy(const SceneObject& original, ReferenceMap& map,
                                    std::vector<Component*>& copies) {
    SceneObject* copy = CreateObject(original.Name());
    copy->activeSelf_ = original.activeSelf_;
    copy->layer_ = original.layer_;
    copy->tag_ = original.tag_;
    copy->hidden_ = original.hidden_;
    const Transform& from = original.transform();
    copy->transform().SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    copy->transform().SetLocalScale(from.LocalScale());
    map.Add(&original, copy);
    map.Add(&original.transform(), &copy->transform());
    for (auto& c : original.components_) {
        if (c->destroying_ || !c->clone_) continue;
        std::unique_ptr<Component> clone(c->clone_(*c));
        map.Add(c.get(), clone.get());
        copies.push_back(clone.get());
        copy->Attach(std::move(clone));
    }
    for (const Transform* child : from.Children()) {
        SceneObject* childCopy = CopyHierarchy(child->object(), map, copies);
        childCopy->transform().SetParent(&copy->transform(), false);
    }
    return copy;
}

SceneObject* Runtime::InstantiateObject(const SceneObject& original, Transform* parent,
                                        const Vector3* position, const Quaternion* rotation) {
    BeginBatch();
    ReferenceMap map;
    std::vector<Component*> copies;
    SceneObject* root = CopyHierarchy(original, map, copies);
    root->SetName(original.Name() + "(Clone)");
    PlaceInstance(*root, original.transform().Parent() ? &original.transform() : nullptr, parent,
                  position, rotation);
    for (Component* c : copies) {
        try {
            c->RemapReferences(map);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    EndBatch();
    return root;
}

SceneObject* Runtime::InstantiateTemplate(const Template& source, Transform* parent,
                                          const Vector3* position, const Quaternion* rotation) {
    BeginBatch();
    SceneObject* root = nullptr;
    try {
        root = source.build ? source.build() : nullptr;
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    if (root) {
        root->SetName(root->Name() + "(Clone)");
        PlaceInstance(*root, nullptr, parent, position, rotation);
    }
    EndBatch();
    return root;
}

// Given a pose, the instance goes there in world space; given only a parent, it keeps its local
// pose under that parent; with neither, its authored pose (a copy of a child: the original's
// world pose).
void Runtime::PlaceInstance(SceneObject& root, const Transform* originalChild, Transform* parent,
                            const Vector3* position, const Quaternion* rotation) {
    Transform& t = root.transform();
    if (!parent && !position && originalChild) {
        t.SetLocalPositionAndRotation(originalChild->Position(), originalChild->Rotation());
        t.SetLocalScale(originalChild->LossyScale());
    }
    if (parent) t.SetParent(parent, false);
    if (position && rotation) t.SetPositionAndRotation(*position, *rotation);
}

SceneObject* Instantiate(const Template& source, Transform* parent) {
    return Runtime::Get().InstantiateTemplate(source, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const Template& source, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    return Runtime::Get().InstantiateTemplate(source, parent, &position, &rotation);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return Runtime::Get().InstantiateObject(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
    return Runtime::Get().InstantiateObject(original, parent, &position, &rotation);
}

void Destroy(SceneObject* object, float delay) {
    Runtime::Get().Destroy(object, delay);
}

void Destroy(Component* component, float delay) {
    Runtime::Get().Destroy(component, delay);
}

}  // namespace engine
