#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Types.h"

namespace engine {

class PhysicsWorld;
class ReferenceMap;
struct RoutineState;

struct RuntimeOptions {
    // Where the stores keep their files; empty keeps the current data folder setting.
    std::filesystem::path dataFolder;
    // Worker tasks on threads; tests choose the manual executor.
    bool threadedTasks = true;
    std::uint32_t randomSeed = 12345;
};

// The progress of an asynchronous scene load; done once the new scene is built and woken.
struct SceneLoadOperation {
    bool isDone = false;
    float progress = 0.0f;
};

// The one live engine instance: objects, scenes, the loop. Creating one resets the engine's
// global services; destroying it destroys every object (disable hooks, then destroy hooks).
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    static Runtime& Get();

    // Bumped by every change of the scene structure (an object or component added or gone, a
    // new parent or sibling order, an activation) and by every new Runtime; never reset. A cache
    // that remembers that a lookup found nothing searches again once it differs.
    static std::uint64_t StructureVersion() { return structureVersion_; }

    // One frame of the loop.
    void Tick(float frameSeconds);
    void TickFrames(int frames, float frameSeconds = 1.0f / 60.0f);

    // Scenes: registered by index and unique name; loads take effect at the end of the frame. A
    // second scene under a number or a name already taken is refused with an error (false).
    bool RegisterScene(int index, std::string name, std::function<void()> build);
    bool HasScene(std::string_view name) const;
    int SceneCountInBuild() const { return static_cast<int>(sceneBuilders_.size()); }
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    Scene& ActiveScene() { return *activeScene_; }
    Scene& KeptScene() { return *keptScene_; }
    SceneInfo ActiveSceneInfo() const;
    // Old scene, new scene.
    Event<SceneInfo, SceneInfo> activeSceneChanged;

    // Objects created inside a batch are woken together when the outermost batch ends.
    void BeginBatch();
    void EndBatch();

    void Destroy(SceneObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);

    // Every loaded scene's roots: the active scene's, then the kept ones.
    std::vector<SceneObject*> AllRoots() const;

    PhysicsWorld& Physics() { return *physics_; }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Calls a hook of a component the engine way: an exception is logged at error level and
    // the component is disabled.
    template <class F>
    void CallHook(Component& c, F&& hook) {
        try {
            hook();
        } catch (const std::exception& e) {
            HookFailed(c, e.what(), false);
        } catch (...) {
            HookFailed(c, "Unknown exception", false);
        }
    }

    SceneObject* InstantiateTemplate(const Template& source, Transform* parent,
                                     const Vector3* position, const Quaternion* rotation);
    SceneObject* InstantiateObject(const SceneObject& original, Transform* parent,
                                   const Vector3* position, const Quaternion* rotation);

    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t RoutineCount() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend void detail::ParkRoutine(Routine::Handle, WaitKind, double);
    friend void detail::ParkRoutineExternal(Routine::Handle,
                                            const std::function<void(std::function<void()>)>&);

    struct PendingLoad {
        int index;
        std::shared_ptr<SceneLoadOperation> operation;
    };
    struct TimedCall {
        Ref<Component> target;
        std::string method;
        double due;
        double period;  // <= 0: once
        std::uint64_t serial;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };

    // Objects and components.
    SceneObject* CreateObject(std::string name);
    void OnComponentAttached(Component& c);
    void SetComponentEnabled(Component& c, bool value);
    void OnActivityChanged(SceneObject& root);
    void OnParentChanged(SceneObject& object, Transform* oldParent);
    void MoveToScene(SceneObject& root, Scene* scene);
    void ApplyState(Component& c);
    void Refresh(std::vector<Component*>& components);
    void HookFailed(Component& c, const char* message, bool inDisable);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    SceneObject* CopyHierarchy(const SceneObject& original, ReferenceMap& map,
                               std::vector<Component*>& copies);
    void PlaceInstance(SceneObject& root, const Transform* originalChild, Transform* parent,
                       const Vector3* position, const Quaternion* rotation);

    // Ordering and dispatch.
    void MarkStructureChanged() {
        seqDirty_ = listsDirty_ = true;
        ++structureVersion_;
    }
    void EnsureSeq();
    void EnsureLists();
    void SortInHookOrder(std::vector<Component*>& components);
    void RunPendingStarts();
    template <class F>
    void Dispatch(std::vector<Component*>& list, F&& hook);
    void PhysicsStep();

    // Routines and timed calls.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(const Component& owner);
    void StopRoutineState(RoutineState& state);
    void ResumeRoutine(const std::shared_ptr<RoutineState>& state);
    void ResumeWaiting(WaitKind kind);
    void Park(Routine::Handle h, WaitKind kind, double seconds);
    void ParkExternal(Routine::Handle h, const std::function<void(std::function<void()>)>& arm);
    void PruneRoutines();
    void AddTimedCall(Component& c, std::string_view method, float delay, float period);
    void CancelTimedCalls(const Component& c, std::optional<std::string_view> method);
    bool HasTimedCall(const Component& c, std::optional<std::string_view> method) const;
    void RunTimedCalls();

    // Destruction and scene loads.
    void ProcessDestroys();
    void DestroyNow(std::vector<SceneObject*> objects, std::vector<Component*> components);
    void RequestLoad(int index, std::shared_ptr<SceneLoadOperation> operation);
    void PerformLoad(const PendingLoad& load);
    int IndexOfScene(std::string_view name) const;

    RuntimeOptions options_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    struct SceneEntry {
        std::string name;
        std::function<void()> build;
    };
    std::map<int, SceneEntry> sceneBuilders_;

    static inline std::uint64_t structureVersion_ = 1;
    bool seqDirty_ = true;
    bool listsDirty_ = true;
    int dispatchDepth_ = 0;
    std::vector<Component*> frameList_, afterFrameList_, physicsList_;
    std::vector<Component*> pendingStart_;

    int batchDepth_ = 0;
    std::vector<SceneObject*> batchObjects_;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t parkSerial_ = 0;
    std::vector<TimedCall> timedCalls_;
    std::uint64_t timedSerial_ = 0;

    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::optional<PendingLoad> pendingLoad_;

    double accumulator_ = 0.0;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    std::unique_ptr<PhysicsWorld> physics_;
};

// Scene-graph helpers in the engine's own words, over the current Runtime.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
SceneObject* Instantiate(const Template& source, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent = nullptr);
void Destroy(SceneObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

// All components of a type among the loaded scenes, in pre-order by child index.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (SceneObject* root : Runtime::Get().AllRoots()) {
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

// The first component of a type on an active object among the loaded scenes.
template <class T>
T* FindObjectOfType() {
    for (SceneObject* root : Runtime::Get().AllRoots()) {
        if (T* t = root->GetComponentInChildren<T>(false)) return t;
    }
    return nullptr;
}

}  // namespace engine
