#include "engine/core/Component.h"

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      typeName_(other.typeName_),
      methods_(other.methods_),
      clone_(other.clone_),
      executionOrder_(other.executionOrder_),
      hooks_(other.hooks_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->Name();
}

std::string Component::ToString() const {
    static const std::string unknown = "Component";
    return name() + " (" + (typeName_ ? *typeName_ : unknown) + ")";
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (Runtime* rt = Runtime::Current(); rt && object_) rt->SetComponentEnabled(*this, value);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    Runtime::Get().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    Runtime::Get().StopRoutinesOf(*this);
}

bool Component::HasMethod(std::string_view method) const {
    return methods_ && methods_->Find(method) != nullptr;
}

bool Component::CallMethod(std::string_view method, const std::any& argument) {
    const MethodTable::Call* call = methods_ ? methods_->Find(method) : nullptr;
    if (!call) return false;
    return (*call)(*this, argument);
}

void Component::Invoke(std::string_view method, float delay) {
    Runtime::Get().AddTimedCall(*this, method, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    if (period <= 0.00001f) {
        LogError(*this, "Invoke repeat rate has to be larger than 0.00001F");
        return;
    }
    Runtime::Get().AddTimedCall(*this, method, delay, period);
}

void Component::CancelInvoke() {
    Runtime::Get().CancelTimedCalls(*this, std::nullopt);
}

void Component::CancelInvoke(std::string_view method) {
    Runtime::Get().CancelTimedCalls(*this, method);
}

bool Component::IsInvoking() const {
    return Runtime::Get().HasTimedCall(*this, std::nullopt);
}

bool Component::IsInvoking(std::string_view method) const {
    return Runtime::Get().HasTimedCall(*this, method);
}

}  // namespace engine
