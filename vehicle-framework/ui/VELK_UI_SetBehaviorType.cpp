#include "vehicle-framework/ui/VELK_UI_SetBehaviorType.h"

#include <fmt/format.h>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "vehicle-framework/core/VELK.h"

void VELK_UI_SetBehaviorType::DeclareMethods(engine::MethodTable& table) {
    table.Add("SetBehaviorType", &VELK_UI_SetBehaviorType::SetBehaviorType);
}

void VELK_UI_SetBehaviorType::OnEnable() {
    auto* dropdown = object().GetComponent<engine::Dropdown>();
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    if (!dropdown || !settings) return;
    dropdown->SetValueWithoutNotify(settings->overrideBehavior ? settings->behaviorSelectedIndex
                                                               : 0);
}

void VELK_UI_SetBehaviorType::SetBehaviorType(int index) {
    const std::shared_ptr<VELK_Settings>& settings = VELKSettings();
    const int count = settings ? static_cast<int>(settings->behaviorTypes.size()) : 0;
    if (index < 0 || index >= count)
        engine::LogWarning(
            *this,
            fmt::format(
                "Selected behavior index {} is out of the behavior types ({}), no behavior will be "
                "applied.",
                index, count));
    VELK::SetBehavior(index);
}
