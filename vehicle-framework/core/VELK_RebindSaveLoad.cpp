#include "vehicle-framework/core/VELK_RebindSaveLoad.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/store/Preferences.h"
#include "vehicle-framework/core/VELK_InputActions.h"

namespace {

engine::InputActionAsset* Actions() {
    const std::shared_ptr<VELK_InputActions> asset = VELK_InputActions::Instance();
    return asset ? asset->inputActions.get() : nullptr;
}

}  // namespace

void VELK_RebindSaveLoad::Save() {
    if (engine::InputActionAsset* actions = Actions())
        engine::Preferences::SetString(kKey, actions->SaveBindingOverridesAsJson());
}

void VELK_RebindSaveLoad::Load() {
    engine::InputActionAsset* actions = Actions();
    if (!actions) return;
    const std::string rebinds = engine::Preferences::GetString(kKey);
    if (rebinds.empty()) return;
    // The stored text is outside input. The action set applies nothing from a text it refuses,
    // so a first load checks it; a good text is then applied again over no overrides.
    if (!actions->LoadBindingOverridesFromJson(rebinds)) {
        engine::Log::Warning(
            "The saved input rebinds are not valid binding overrides; the current bindings are "
            "kept.");
        return;
    }
    actions->RemoveAllBindingOverrides();
    actions->LoadBindingOverridesFromJson(rebinds);
}
