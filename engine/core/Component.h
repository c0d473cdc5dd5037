#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Contact;
class ReferenceMap;

// Which of the per-frame hooks a component type overrides, so the loop only visits those.
enum HookBits : std::uint32_t {
    kHookFrame = 1u << 0,
    kHookAfterFrame = 1u << 1,
    kHookPhysicsStep = 1u << 2,
};

// A script component. Hooks are called by the Runtime in (execution order, hierarchy pre-order,
// add order). A type sets its execution order with `static constexpr int ExecutionOrder = n;`.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    // Setting the current value runs nothing.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return live_; }

    const std::string& GetTypeName() const { return *typeName_; }
    // "name (TypeName)", as an object prints.
    std::string ToString() const;
    int ExecutionOrder() const { return executionOrder_; }

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // After a live hierarchy was copied: point references into the original at the copies.
    virtual void RemapReferences(const ReferenceMap&) {}

    // Routines: started synchronously to their first wait; they stop when this component is
    // destroyed or its object deactivated, not when the component is disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Named methods (declared in the type's DeclareMethods).
    bool HasMethod(std::string_view method) const;
    // Calls a declared method; false when there is none or the argument does not fit.
    bool CallMethod(std::string_view method, const std::any& argument = {});
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Lookups, forwarded to the object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class SceneObject;
    friend class Runtime;

    // The flags the loop tests on every call sit next to the vtable pointer.
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // enable hook ran and no disable hook since
    bool started_ = false;
    bool destroying_ = false;

    SceneObject* object_ = nullptr;
    const std::string* typeName_ = nullptr;
    const MethodTable* methods_ = nullptr;
    Component* (*clone_)(const Component&) = nullptr;
    int executionOrder_ = 0;
    std::uint32_t hooks_ = 0;
    std::uint64_t addIndex_ = 0;  // add order on the object
    std::uint64_t orderSeq_ = 0;  // position in hierarchy pre-order at the last ordering
};

}  // namespace engine
