#include "vehicle-framework/customization/VELK_CustomizationTrigger.h"

#include <glm/geometric.hpp>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "vehicle-framework/customization/VELK_CustomizationDemo.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

void VELK_CustomizationTrigger::OnTriggerEnter(engine::Collider& other) {
    auto* car = other.object().GetComponentInParent<VELK_CarController>(true);
    if (!car || !car->Customizer()) return;
    VELK_CustomizationDemo* demo = VELK_CustomizationDemo::Instance();
    if (!demo) {
        engine::LogError(*this, "VELK_CustomizationDemo couldn't be found in the scene.");
        return;
    }
    demo->EnableCustomization(car);
    if (trigger) trigger->SetActive(false);
    vehicle = car;
    customizing_ = true;
}

void VELK_CustomizationTrigger::OnFrame() {
    if (!customizing_ || !trigger || trigger->ActiveSelf()) return;
    // A vehicle destroyed meanwhile frees the trigger too.
    VELK_CarController* car = vehicle.Get();
    if (car && glm::distance(car->transform().Position(), transform().Position()) < 30.0f) return;
    trigger->SetActive(true);
    vehicle = nullptr;
    customizing_ = false;
}
