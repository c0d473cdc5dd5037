#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace engine {

// A shared asset of action maps in authored order.
//
// Binding overrides are saved and loaded as JSON of this form, one entry per overridden binding:
//     {"bindings":[{"action":"Map/Action","id":"<binding id>","path":"<Keyboard>/w",
//                   "interactions":"","processors":""}]}
// "action", "id" and "path" are strings and required; "interactions" and "processors" are
// optional strings. A text that is not JSON or not of this form loads nothing, reports false and
// logs why:
//     InputActionAsset "<name>": binding overrides not loaded: bindings[2].path: expected a string,
//     got null
// Entries naming an unknown action or binding id are skipped. Saving leaves out an override whose
// texts are not valid UTF-8 (JSON holds no other), with an error:
//     InputActionAsset "<name>": binding override of "<Map/Action>" not saved: text is not valid
//     UTF-8
class InputActionAsset {
public:
    explicit InputActionAsset(std::string name = "");
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return name_; }

    InputActionMap& AddActionMap(std::string name);
    int ActionMapCount() const { return static_cast<int>(maps_.size()); }
    // None when out of range.
    InputActionMap* GetActionMap(int index) const;
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action", or an action name searched in every map in order.
    InputAction* FindAction(std::string_view name) const;

    void Enable();
    void Disable();

    std::string SaveBindingOverridesAsJson() const;
    // Applies the overrides of the text over the current ones.
    bool LoadBindingOverridesFromJson(std::string_view json);
    void RemoveAllBindingOverrides();

private:
    std::string LogPrefix() const;

    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace engine
