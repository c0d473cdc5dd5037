#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/store/Preferences.h"

// The Runtime's destruction, scenes and instantiation. Runtime.cpp holds its life cycle and loop.
namespace engine {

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
            RunLogged(*c, [c] { c->OnDisable(); });
        }
    }
    for (Component* c : going) {
        if (c->created_) RunLogged(*c, [c] { c->OnDestroy(); });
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
