#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// A siren button: fits the player vehicle's siren of index `index` (-1 for none).
class VELK_UI_Siren : public VELK_UIComponent {
public:
    int index = 0;

    void Upgrade();

    static void DeclareMethods(engine::MethodTable& table);
};
