#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// A wheel button: fits the player vehicle's wheel of index `wheelIndex` (-1 for none).
class VELK_UI_Wheel : public VELK_UIComponent {
public:
    int wheelIndex = 0;

    void OnClick();

    static void DeclareMethods(engine::MethodTable& table);
};
