/*
 * Carries out the parts of a scene object that need the Runtime: creation, activity changes, the
 * move to the kept scene, and attaching and messaging components. New state is written to the
 * object first and reported afterwards, so the Runtime sees the new values. Reports go through
 * Runtime::Current, which may be null and is then skipped.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject* SceneObject::Create(std::string name) {
    return Runtime::Get().CreateObject(std::move(name));
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    MarkDestroyed();
    // Components go first, newest first, while the object they point at still exists.
    while (!components_.empty()) components_.pop_back();
}

std::string SceneObject::ToString() const {
    return name_ + " (SceneObject)";
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (Runtime* rt = Runtime::Current()) rt->OnActivityChanged(*this);
}

// Out-of-range layers are clamped, not refused: 40 becomes 31 and -1 becomes 0.
void SceneObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void SceneObject::KeepAcrossSceneLoads() {
    if (transform_.Parent()) {
        Log::Warning("KeepAcrossSceneLoads only works for root objects: " + name_);
        return;
    }
    Runtime& rt = Runtime::Get();
    rt.MoveToScene(*this, &rt.KeptScene());
}

bool SceneObject::KeptAcrossSceneLoads() const {
    Runtime* rt = Runtime::Current();
    return rt && scene_ == &rt->KeptScene();
}

// Owner and add index are set before the Runtime is told, so its callback finds a component that
// is already in the list.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.addIndex_ = nextAddIndex_++;
    components_.push_back(std::move(component));
    if (Runtime* rt = Runtime::Current()) rt->OnComponentAttached(c);
}

void SceneObject::RefuseDuplicate(const std::string& typeName) const {
    Log::Error("Can't add component '" + typeName + "' to " + name_ +
               " because such a component is already added to the game object!");
}

void SceneObject::SendMessage(std::string_view method, const std::any& argument,
                              SendMessageOptions options) {
    bool received = false;
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A raw pointer, because an add during the call can reallocate the list while the
        // component itself stays where it is. Components added that way are reached by this same
        // loop.
        Component* c = components_[i].get();
        if (c->destroying_ || !c->HasMethod(method)) continue;
        received = true;
        Runtime::Get().CallHook(*c, [&] { c->CallMethod(method, argument); });
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(method) + " has no receiver!");
    }
}

}  // namespace engine
