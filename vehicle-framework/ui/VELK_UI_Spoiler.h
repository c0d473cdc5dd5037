#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// A spoiler button: fits the player vehicle's spoiler of index `index` (-1 for none).
class VELK_UI_Spoiler : public VELK_UIComponent {
public:
    int index = 0;

    void OnClick();

    static void DeclareMethods(engine::MethodTable& table);
};
