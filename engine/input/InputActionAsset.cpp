#include "engine/input/InputActionAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

struct OverrideEntry {
    std::string action;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
};

bool ReadString(const nlohmann::json& entry, const char* key, bool required, std::string& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) {}

InputActionAsset::~InputActionAsset() = default;

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    maps_.push_back(std::unique_ptr<InputActionMap>(new InputActionMap(*this, std::move(name))));
    return *maps_.back();
}

InputActionMap* InputActionAsset::GetActionMap(int index) const {
    if (index < 0 || index >= ActionMapCount()) return nullptr;
    return maps_[static_cast<std::size_t>(index)].get();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& m : maps_)
        if (m->Name() == name) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : maps_)
        if (InputAction* a = m->FindAction(name)) return a;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& m : maps_) m->Disable();
}

std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    nlohmann::ordered_json bindings = nlohmann::ordered_json::array();
    for (const auto& map : maps_) {
        for (int a = 0; a < map->ActionCount(); ++a) {
            const InputAction& action = *map->GetAction(a);
            for (const InputBinding& b : action.Bindings()) {
                if (!b.HasOverride()) continue;
                nlohmann::ordered_json entry;
                entry["action"] = action.FullName();
                entry["id"] = b.id;
                entry["path"] = *b.overridePath;
                entry["interactions"] = b.overrideInteractions;
                entry["processors"] = b.overrideProcessors;
                bindings.push_back(std::move(entry));
            }
        }
    }
    nlohmann::ordered_json root;
    root["bindings"] = std::move(bindings);
    return root.dump();
}

bool InputActionAsset::LoadBindingOverridesFromJson(std::string_view json) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    auto list = root.find("bindings");
    if (list == root.end() || !list->is_array()) return false;

    // The whole text is checked before anything changes.
    std::vector<OverrideEntry> entries;
    for (const auto& item : *list) {
        if (!item.is_object()) return false;
        OverrideEntry e;
        if (!ReadString(item, "action", true, e.action) || !ReadString(item, "id", true, e.id) ||
            !ReadString(item, "path", true, e.path) ||
            !ReadString(item, "interactions", false, e.interactions) ||
            !ReadString(item, "processors", false, e.processors))
            return false;
        entries.push_back(std::move(e));
    }
    for (auto& e : entries) {
        InputAction* action = FindAction(e.action);
        if (!action) continue;
        const int index = action->BindingIndexOf(e.id);
        if (index < 0) continue;
        action->ApplyBindingOverride(index, std::move(e.path), std::move(e.interactions),
                                     std::move(e.processors));
    }
    return true;
}

void InputActionAsset::RemoveAllBindingOverrides() {
    for (const auto& m : maps_) m->RemoveAllBindingOverrides();
}

}  // namespace engine
