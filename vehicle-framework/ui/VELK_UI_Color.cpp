/*
 * Turns a click on a swatch into a paint call on the player vehicle. OnClick is registered by name
 * in the method table; it looks up the player's customizer and its paint manager, then passes on
 * the colour that ColorOf gives for the swatch's enum value.
 */
#include "vehicle-framework/ui/VELK_UI_Color.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_PaintManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

void VELK_UI_Color::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnClick", &VELK_UI_Color::OnClick);
}

engine::Color VELK_UI_Color::ColorOf(PickedColor picked) {
    switch (picked) {
        // The orange swatch carries an alpha of 1.5, as authored.
        case PickedColor::Orange:
            return {1.0f, 0.5f, 0.0f, 1.5f};
        case PickedColor::Red:
            return {1.0f, 0.0f, 0.0f, 1.0f};
        case PickedColor::Green:
            return {0.0f, 1.0f, 0.0f, 1.0f};
        case PickedColor::Blue:
            return {0.0f, 0.0f, 1.0f, 1.0f};
        case PickedColor::Black:
            return {0.0f, 0.0f, 0.0f, 1.0f};
        case PickedColor::White:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case PickedColor::Cyan:
            return {0.0f, 1.0f, 1.0f, 1.0f};
        case PickedColor::Magenta:
            return {1.0f, 0.0f, 1.0f, 1.0f};
        case PickedColor::Pink:
            return {1.0f, 0.0f, 0.5f, 1.0f};
    }
    // The switch has no default, so a compiler with switch warnings on can point out a new
    // enumerator that lacks a case. Stray values end up here.
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

void VELK_UI_Color::OnClick() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    // A missing customizer or paint manager turns the click into a no-op.
    VELK_VehicleUpgrade_PaintManager* paint = customizer ? customizer->PaintManager() : nullptr;
    if (paint) paint->Paint(ColorOf(_pickedColor));
}
