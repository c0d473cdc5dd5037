/*
 * Binds one slider to one tuning value in both directions. RowOf pairs a customization class with
 * the record field to read and the manager setter to call, so both directions use the same table.
 * OnEnable copies the stored value into the slider, OnSlider sends the slider's value to the
 * manager, and both finish by refreshing the number label.
 */
#include "vehicle-framework/ui/VELK_UI_CustomizationSlider.h"

#include "engine/core/MethodTable.h"
#include "engine/core/SceneObject.h"
#include "vehicle-framework/customization/VELK_CustomizationData.h"
#include "vehicle-framework/customization/VELK_CustomizationLoadout.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_CustomizationManager.h"
#include "vehicle-framework/ui/VELK_UICustomizationAccess.h"
#include "vehicle-framework/ui/VELK_UIText.h"

namespace {

using Class = VELK_UI_CustomizationSlider::CustomizationClass;
using Manager = VELK_VehicleUpgrade_CustomizationManager;

// Holds pointers to members rather than to objects, so a row stays usable for whichever record and
// manager the player vehicle has when the call is made.
struct Row {
    float VELK_CustomizationData::*field;
    void (Manager::*setter)(float);
};

// Cambers_Rear, for example, yields cambersRear and SetRearCambers. A class without a case of its
// own gets the front cambers row at the end, so a new enumerator needs its case here.
Row RowOf(Class c) {
    switch (c) {
        case Class::Cambers_Front:
            return {&VELK_CustomizationData::cambersFront, &Manager::SetFrontCambers};
        case Class::Cambers_Rear:
            return {&VELK_CustomizationData::cambersRear, &Manager::SetRearCambers};
        case Class::SuspensionSprings_Front:
            return {&VELK_CustomizationData::suspensionSpringForceFront,
                    &Manager::SetFrontSuspensionsSpringForce};
        case Class::SuspensionSprings_Rear:
            return {&VELK_CustomizationData::suspensionSpringForceRear,
                    &Manager::SetRearSuspensionsSpringForce};
        case Class::SuspensionDistances_Front:
            return {&VELK_CustomizationData::suspensionDistanceFront,
                    &Manager::SetFrontSuspensionsDistances};
        case Class::SuspensionDistances_Rear:
            return {&VELK_CustomizationData::suspensionDistanceRear,
                    &Manager::SetRearSuspensionsDistances};
        case Class::SuspensionDampers_Front:
            return {&VELK_CustomizationData::suspensionDamperFront,
                    &Manager::SetFrontSuspensionsSpringDamper};
        case Class::SuspensionDampers_Rear:
            return {&VELK_CustomizationData::suspensionDamperRear,
                    &Manager::SetRearSuspensionsSpringDamper};
        case Class::SuspensionTargets_Front:
            return {&VELK_CustomizationData::suspensionTargetFront,
                    &Manager::SetFrontSuspensionsTargetPos};
        case Class::SuspensionTargets_Rear:
            return {&VELK_CustomizationData::suspensionTargetRear,
                    &Manager::SetRearSuspensionsTargetPos};
    }
    return {&VELK_CustomizationData::cambersFront, &Manager::SetFrontCambers};
}

}  // namespace

void VELK_UI_CustomizationSlider::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnSlider", &VELK_UI_CustomizationSlider::OnSlider);
}

void VELK_UI_CustomizationSlider::OnCreate() {
    if (!slider) slider = object().GetComponent<engine::Slider>();
}

void VELK_UI_CustomizationSlider::OnEnable() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    if (!customizer || !slider) return;
    const std::shared_ptr<VELK_CustomizationData>& data =
        customizer->GetLoadout().customizationData;
    // Without a tuning record the slider keeps its position, and the label below still shows that
    // position.
    if (data) slider->SetValue((*data).*RowOf(customizationClass).field);
    ShowValue();
}

void VELK_UI_CustomizationSlider::OnSlider() {
    VELK_Customizer* customizer = VELK_UICustomizationAccess::PlayerCustomizer();
    Manager* manager = customizer ? customizer->CustomizationManager() : nullptr;
    // The setter receives the unrounded slider value; rounding affects the label alone. At 2.5 the
    // manager gets 2.5 while the label reads "2", because F0 rounds halves to even.
    if (manager && slider) (manager->*RowOf(customizationClass).setter)(slider->Value());
    ShowValue();
}

void VELK_UI_CustomizationSlider::ShowValue() {
    if (sliderValue && slider) sliderValue->text = VELK_UIText::F0(slider->Value());
}
