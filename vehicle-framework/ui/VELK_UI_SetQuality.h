#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// The graphics quality level.
class VELK_UI_SetQuality : public VELK_UIComponent {
public:
    engine::Ref<engine::Dropdown> dropdown;

    void SetQualityLevel();

    static void DeclareMethods(engine::MethodTable& table);
    void OnEnable() override;
};
