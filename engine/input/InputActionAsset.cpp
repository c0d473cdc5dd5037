/*
 * Finds maps and actions by index or name, passes enabling on to the maps, and turns binding
 * overrides into JSON text and back. Saving walks maps, actions and bindings in order and keys
 * each entry by the action's full name and the binding's id. Loading copies the entries into plain
 * records first and applies them through FindAction, BindingIndexOf and ApplyBindingOverride only
 * once the last has passed, so refused text leaves the bindings as they were.
 */
#include "engine/input/InputActionAsset.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/JsonRecord.h"

namespace engine {

namespace {

// One entry copied out of the parsed JSON, kept until the whole list has been checked. An optional
// field absent from the text stays empty.
struct OverrideEntry {
    std::string action;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
};

// Why the entry's field cannot be used, or nothing.
std::optional<std::string> ReadString(const nlohmann::json& entry, const char* key, bool required,
                                      std::string& out) {
    // The message starts with the key so that the caller can put the entry's place before it: a
    // number as the first entry's id gives "bindings[0].id: expected a string, got number". An
    // optional key may be absent, but one present with null is still refused.
    auto it = entry.find(key);
    if (it == entry.end()) {
        if (!required) return std::nullopt;
        return std::string(key) + ": missing";
    }
    if (!it->is_string()) return std::string(key) + ": expected a string, got " + it->type_name();
    out = it->get<std::string>();
    return std::nullopt;
}

}  // namespace

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) {}

InputActionAsset::~InputActionAsset() = default;

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    // The map's constructor is private and open to this class as a friend, which std::make_unique
    // is not. Maps are held by pointer, so the returned reference stays valid when the vector
    // grows.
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
    // The name is split at its first slash: "A/B/C" looks for action "B/C" in map "A". Once there
    // is a slash, an unknown map ends the search with null; the other maps are not tried.
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    // The first map in order wins, so an action of the same name in a later map is reached only
    // with its map's name in front.
    for (const auto& m : maps_)
        if (InputAction* a = m->FindAction(name)) return a;
    return nullptr;
}

void InputActionAsset::Enable() {
    // The asset keeps no enabled flag of its own: a map added after this call starts disabled.
    for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& m : maps_) m->Disable();
}

std::string InputActionAsset::SaveBindingOverridesAsJson() const {
    // The ordered kind of JSON writes keys as they were inserted; the plain kind would sort them
    // by name.
    nlohmann::ordered_json bindings = nlohmann::ordered_json::array();
    for (const auto& map : maps_) {
        for (int a = 0; a < map->ActionCount(); ++a) {
            const InputAction& action = *map->GetAction(a);
            for (const InputBinding& b : action.Bindings()) {
                // Tests whether an override is set, not whether it has text, so a binding switched
                // off by an empty override is saved too.
                if (!b.HasOverride()) continue;
                // JSON holds only UTF-8: one unwritable override must not cost the others.
                if (!IsUtf8(action.FullName()) || !IsUtf8(b.id) || !IsUtf8(*b.overridePath) ||
                    !IsUtf8(b.overrideInteractions) || !IsUtf8(b.overrideProcessors)) {
                    Log::Error(LogPrefix() + "binding override of \"" + action.FullName() +
                               "\" not saved: text is not valid UTF-8");
                    continue;
                }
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
    // By default dump throws on a string that is not UTF-8, which the checks above keep out of the
    // tree. With no overrides the text is {"bindings":[]}.
    return root.dump();
}

std::string InputActionAsset::LogPrefix() const {
    return "InputActionAsset \"" + name_ + "\": ";
}

bool InputActionAsset::LoadBindingOverridesFromJson(std::string_view json) {
    auto refuse = [this](std::string why) {
        Log::Error(LogPrefix() + "binding overrides not loaded: " + why);
        return false;
    };
    const auto parsed = ParseJson(json);
    if (!parsed) return refuse(parsed.Error());
    const nlohmann::json& root = parsed.Value();
    if (!root.is_object())
        return refuse(std::string("expected an object, got ") + root.type_name());
    auto list = root.find("bindings");
    if (list == root.end()) return refuse("bindings: missing");
    if (!list->is_array())
        return refuse(std::string("bindings: expected an array, got ") + list->type_name());

    // The whole text is checked before anything changes.
    std::vector<OverrideEntry> entries;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        const std::string where = fmt::format("bindings[{}]", i);
        if (!item.is_object())
            return refuse(where + ": expected an object, got " + item.type_name());
        OverrideEntry e;
        // The braced list reads all five fields, left to right, before the loop looks at the first
        // result. Only the first failure is reported: with "id" and "path" both missing, the log
        // names "id".
        for (const auto& failure :
             {ReadString(item, "action", true, e.action), ReadString(item, "id", true, e.id),
              ReadString(item, "path", true, e.path),
              ReadString(item, "interactions", false, e.interactions),
              ReadString(item, "processors", false, e.processors)})
            if (failure) return refuse(where + "." + *failure);
        entries.push_back(std::move(e));
    }
    // Entries are applied in text order, so of two for the same binding the later one is applied
    // last. Bindings not named in the text keep their current overrides, and skipped entries do
    // not change the result, which is still true.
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
