#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class InputActionAsset;

// A named group of actions in authored order, addressed by index and by name.
class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name_; }
    InputActionAsset& Asset() const { return *asset_; }

    InputAction& AddAction(std::string name, InputActionType type = InputActionType::Value,
                           std::string expectedControlType = "");
    int ActionCount() const { return static_cast<int>(actions_.size()); }
    // None when out of range.
    InputAction* GetAction(int index) const;
    InputAction* FindAction(std::string_view name) const;

    // Enables or disables every action of the map.
    void Enable();
    void Disable();
    bool Enabled() const { return enabled_; }

    void RemoveAllBindingOverrides();

private:
    friend class InputActionAsset;
    InputActionMap(InputActionAsset& asset, std::string name)
        : asset_(&asset), name_(std::move(name)) {}

    InputActionAsset* asset_;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
};

}  // namespace engine
