#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "vehicle-framework/core/VELK_UIComponent.h"

// The customization screen's tab bar: one panel open at a time, and a tab usable only while the
// player vehicle has the manager behind it.
class VELK_UI_Customizer : public VELK_UIComponent {
public:
    engine::Ref<engine::SceneObject> paints, wheels, customization, upgrades, spoilers, sirens,
        decals, neons;
    engine::Ref<engine::Button> paintsButton, wheelsButton, customizationButton, upgradesButton,
        spoilersButton, sirensButton, decalsButton, neonsButton;

    void OpenCustomizationPanel(engine::SceneObject* panel);
    void CloseCustomizationPanels();

    static void DeclareMethods(engine::MethodTable& table);
    void OnFrame() override;
};
