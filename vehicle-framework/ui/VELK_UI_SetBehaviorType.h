#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// The behavior preset every vehicle follows, chosen from the drop-down on its object.
class VELK_UI_SetBehaviorType : public VELK_UIComponent {
public:
    // An index outside the presets selects none, with a warning, as the control functions do.
    void SetBehaviorType(int index);

    static void DeclareMethods(engine::MethodTable& table);
    void OnEnable() override;
};
