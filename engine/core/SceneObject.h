/*
 * Holds a scene node with its components and gives typed access to them. AddComponent builds a
 * component, Setup records on it what is known about T at compile time, and Attach then takes
 * ownership, so code that later holds only a Component& can still use the type's name, methods,
 * hooks and clone function. Lookups go through Match, which skips components being destroyed, and
 * climb or descend along the Transform links. The lookup templates of Component are defined at the
 * end, where SceneObject is complete.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

namespace detail {

// Builds T's method table once, on first use. Instances of T share it and can keep the pointer, as
// a static local lasts until program exit. Types without DeclareMethods get null.
template <class T>
const MethodTable* MethodsOf() {
    if constexpr (requires(MethodTable & t) { T::DeclareMethods(t); }) {
        static const MethodTable table = [] {
            MethodTable t;
            T::DeclareMethods(t);
            return t;
        }();
        return &table;
    } else {
        return nullptr;
    }
}

// Types that declare no ExecutionOrder get 0.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; }) {
        return T::ExecutionOrder;
    } else {
        return 0;
    }
}

// Finds overridden hooks at compile time. &T::OnFrame has the type of the class that declares it,
// so it is still void (Component::*)() when neither T nor a base in between redeclares the hook.
// The hooks must not be overloaded and must be accessible from here, or these expressions don't
// compile.
template <class T>
constexpr std::uint32_t HooksOf() {
    std::uint32_t bits = 0;
    if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) bits |= kHookFrame;
    if (!std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>) bits |= kHookAfterFrame;
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
        bits |= kHookPhysicsStep;
    return bits;
}

}  // namespace detail

// A node of a scene: name, activity, layer, tag, a transform and components in add order.
class SceneObject : public Object {
public:
    // Creates an object at the root of the active scene (woken with the current batch, if any).
    static SceneObject* Create(std::string name = "New Object");

    explicit SceneObject(std::string name);
    ~SceneObject() override;
    // transform_ and the components refer back to this object by address, so a copy or move would
    // leave them tied to the old one.
    SceneObject(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "name (SceneObject)".
    std::string ToString() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool HiddenInHierarchy() const { return hidden_; }
    void SetHiddenInHierarchy(bool hidden) { hidden_ = hidden; }
    // Root objects only; children go with their root.
    void KeepAcrossSceneLoads();
    bool KeptAcrossSceneLoads() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    bool IsBeingDestroyed() const { return destroying_; }

    // A type may name `using DisallowMultipleComponent = Base;` (an object carries at most one
    // Base: a second add is refused, logged and returns none) and `using RequireComponent = U;`
    // (adding it first adds a U when the object has none).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        // Checked before RequireComponent, so a refused add leaves no extra component behind. A
        // component already being destroyed does not count, so its replacement can be added at
        // once.
        if constexpr (requires { typename T::DisallowMultipleComponent; }) {
            if (GetComponent<typename T::DisallowMultipleComponent>()) {
                RefuseDuplicate(TypeName<T>());
                return nullptr;
            }
        }
        // The required component is attached first and so gets the lower add index. The call
        // recurses, so a requirement of U itself is met before U is built.
        if constexpr (requires { typename T::RequireComponent; }) {
            if (!GetComponent<typename T::RequireComponent>())
                AddComponent<typename T::RequireComponent>();
        }
        // T's constructor runs before Attach sets object_, so it can't look up other components of
        // the object.
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Must come before Attach, which hands the component to the Runtime; type name, hooks and
        // execution order have to be filled in by then.
        Setup<T>(*raw);
        Attach(std::move(component));
        return raw;
    }

    // Unfiltered: components being destroyed are still listed here, unlike in the lookups.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Lookups: disabled components are found; include-inactive decides about inactive objects.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = Match<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = Match<T>(c.get())) out.push_back(t);
        return out;
    }
    // The object itself first, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const SceneObject& o = t->object();
            // An inactive object is skipped but the climb goes on, because a parent further up may
            // be active.
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (auto* found = o.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const SceneObject& o = t->object();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            for (auto* c : o.GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    // The object itself first, then its descendants in pre-order by child index.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Nothing below an inactive object is searched, whereas GetComponentInParent climbs past
        // one.
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (const Transform* child : transform_.Children())
            if (auto* found = child->object().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(includeInactive, out);
        return out;
    }
    // Direct children only, in child order (the object itself is not searched).
    template <class T>
    T* GetComponentInDirectChildren(bool includeInactive = false) const {
        for (const Transform* child : transform_.Children()) {
            const SceneObject& o = child->object();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (auto* found = o.GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // Calls the named method on every component of this object that declares it.
    void SendMessage(std::string_view method, const std::any& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

private:
    friend class Runtime;
    friend class Transform;

    template <class T>
    static T* Match(Component* c) {
        if (c->destroying_) return nullptr;
        // The dynamic cast lets T be a base class or an interface as well as the exact type.
        return dynamic_cast<T*>(c);
    }

    // Appends to one vector passed down the recursion, so no results need merging per level.
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = Match<T>(c.get())) out.push_back(t);
        for (const Transform* child : transform_.Children())
            child->object().CollectInChildren<T>(includeInactive, out);
    }

    template <class T>
    static void Setup(T& c) {
        Component& base = c;
        // Keeps the address, so the string TypeName returns must outlive the component.
        base.typeName_ = &TypeName<T>();
        base.methods_ = detail::MethodsOf<T>();
        base.executionOrder_ = detail::ExecutionOrderOf<T>();
        base.hooks_ = detail::HooksOf<T>();
        if constexpr (std::is_copy_constructible_v<T>) {
            // The cast is unchecked, so the function may only be given a component that was set up
            // as this same T. It returns a bare new object that the caller must take over; owner
            // and add index are properly set only by Attach. For non-copyable types clone_ is left
            // as it was.
            base.clone_ = [](const Component& from) -> Component* {
                return new T(static_cast<const T&>(from));
            };
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void RefuseDuplicate(const std::string& typeName) const;

    std::string name_;
    bool activeSelf_ = true;
    // Stored, not computed on read: SetActive writes only activeSelf_ and then tells the Runtime.
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool hidden_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
    bool awaitingWake_ = false;  // built inside a batch that has not ended yet
    Scene* scene_ = nullptr;
    // Declared before components_, so it is built earlier and destroyed later than the component
    // list.
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    // Attach only counts this up, so removing a component does not free its index for the next
    // one.
    std::uint64_t nextAddIndex_ = 0;
};

// These bodies need the full SceneObject, which Component.h can't provide because it is included
// above; code that calls them must include this header. They work only after Attach has set
// object_.
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return object_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
