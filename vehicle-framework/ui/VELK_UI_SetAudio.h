#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// Sound on (0) or paused (1).
class VELK_UI_SetAudio : public VELK_UIComponent {
public:
    engine::Ref<engine::Dropdown> dropdown;

    void SetAudio();

    static void DeclareMethods(engine::MethodTable& table);
    void OnEnable() override;
};
