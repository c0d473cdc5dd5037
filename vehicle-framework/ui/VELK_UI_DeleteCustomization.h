#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// Deletes the player vehicle's stored customization.
class VELK_UI_DeleteCustomization : public VELK_UIComponent {
public:
    void OnClick();

    static void DeclareMethods(engine::MethodTable& table);
};
