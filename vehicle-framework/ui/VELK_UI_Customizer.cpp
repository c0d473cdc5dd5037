/*
 * Switches the customization panels and keeps the tab buttons in step with the player vehicle.
 * OnFrame asks the customizer for its managers anew every frame, so a change of vehicle reaches
 * the buttons without an event.
 */
#include "vehicle-framework/ui/VELK_UI_Customizer.h"

#include "engine/core/MethodTable.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"

void VELK_UI_Customizer::DeclareMethods(engine::MethodTable& table) {
    table.Add("OpenCustomizationPanel", &VELK_UI_Customizer::OpenCustomizationPanel);
    table.Add("CloseCustomizationPanels", &VELK_UI_Customizer::CloseCustomizationPanels);
}

void VELK_UI_Customizer::OpenCustomizationPanel(engine::SceneObject* panel) {
    // Closing has to come first: the requested panel may be one of the eight, and closing
    // afterwards would hide it again. A null panel therefore just closes them.
    CloseCustomizationPanels();
    if (panel) panel->SetActive(true);
}

void VELK_UI_Customizer::CloseCustomizationPanels() {
    for (engine::Ref<engine::SceneObject>* panel :
         {&paints, &wheels, &customization, &upgrades, &spoilers, &sirens, &decals, &neons})
        if (*panel) (*panel)->SetActive(false);
}

void VELK_UI_Customizer::OnFrame() {
    VELK_Customizer* c = VELK_UICustomizationAccess::PlayerCustomizer();
    // Without a customizer each flag is false, so every assigned button stops being interactable.
    const std::pair<engine::Ref<engine::Button>*, bool> tabs[] = {
        {&paintsButton, c && c->PaintManager()},
        {&wheelsButton, c && c->WheelManager()},
        {&customizationButton, c && c->CustomizationManager()},
        {&upgradesButton, c && c->UpgradeManager()},
        {&spoilersButton, c && c->SpoilerManager()},
        {&sirensButton, c && c->SirenManager()},
        {&decalsButton, c && c->DecalManager()},
        {&neonsButton, c && c->NeonManager()},
    };
    for (const auto& [button, usable] : tabs)
        if (*button) (*button)->interactable = usable;
}
