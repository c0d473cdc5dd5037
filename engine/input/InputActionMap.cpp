/*
 * Owns the actions of a map and passes enabling, disabling and override removal on to them. The
 * map's own flag lets AddAction enable an action that joins an enabled map; it does not follow
 * actions switched one by one.
 */
#include "engine/input/InputActionMap.h"

namespace engine {

InputAction& InputActionMap::AddAction(std::string name, InputActionType type,
                                       std::string expectedControlType) {
    actions_.push_back(std::unique_ptr<InputAction>(
        new InputAction(*this, std::move(name), type, std::move(expectedControlType))));
    InputAction& action = *actions_.back();
    if (enabled_) action.Enable();
    return action;
}

InputAction* InputActionMap::GetAction(int index) const {
    // Negative indexes are refused before the cast, which would turn -1 into a huge unsigned
    // number.
    if (index < 0 || index >= ActionCount()) return nullptr;
    return actions_[static_cast<std::size_t>(index)].get();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    // Of actions with equal names, the one added first is found.
    for (const auto& a : actions_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    enabled_ = true;
    for (const auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    enabled_ = false;
    for (const auto& a : actions_) a->Disable();
}

void InputActionMap::RemoveAllBindingOverrides() {
    for (const auto& a : actions_) a->RemoveAllBindingOverrides();
}

}  // namespace engine
