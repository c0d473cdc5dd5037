#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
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
#include "engine/tasks/TaskPool.h"
#include "engine/ui/UIEvents.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;

// Frame lengths arrive as floats; a step that is due but for rounding still runs.
constexpr double kStepTolerance = 1e-6;

}  // namespace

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
    Log::Write(LogLevel::Error, c.ToString(), message);
    c.enabled_ = false;
    if (c.live_) {
        c.live_ = false;
        listsDirty_ = true;
        if (!inDisable) RunLogged(c, [&c] { c.OnDisable(); });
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

}  // namespace engine
