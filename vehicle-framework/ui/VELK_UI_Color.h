#pragma once

#include "engine/math/Color.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// A paint swatch: paints the player vehicle's body its preset colour.
class VELK_UI_Color : public VELK_UIComponent {
public:
    enum class PickedColor { Orange, Red, Green, Blue, Black, White, Cyan, Magenta, Pink };

    PickedColor _pickedColor = PickedColor::Orange;

    // (0, 0, 0, 0) for a value outside the list.
    static engine::Color ColorOf(PickedColor picked);
    void OnClick();

    static void DeclareMethods(engine::MethodTable& table);
};
