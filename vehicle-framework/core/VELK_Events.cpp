#include "vehicle-framework/core/VELK_Events.h"

void VELK_Events::Event_OnVELKSpawned(VELK_CarController* vehicle) {
    OnVELKSpawned.Raise(vehicle);
}

void VELK_Events::Event_OnVELKDestroyed(VELK_CarController* vehicle) {
    OnVELKDestroyed.Raise(vehicle);
}

void VELK_Events::Event_OnVELKAISpawned(VELK_CarController* vehicle) {
    OnVELKAISpawned.Raise(vehicle);
}

void VELK_Events::Event_OnVELKAIDestroyed(VELK_CarController* vehicle) {
    OnVELKAIDestroyed.Raise(vehicle);
}

void VELK_Events::Event_OnVELKCollision(VELK_CarController* vehicle,
                                        const engine::Contact& contact) {
    OnVELKCollision.Raise(vehicle, contact);
}

void VELK_Events::Event_OnVELKCameraSpawned(VELK_Camera* camera) {
    OnVELKCameraSpawned.Raise(camera);
}

void VELK_Events::Event_OnVELKUISpawned(VELK_UIManager* uiManager) {
    OnVELKUISpawned.Raise(uiManager);
}

void VELK_Events::Event_OnVELKUIDestroyed(VELK_UIManager* uiManager) {
    OnVELKUIDestroyed.Raise(uiManager);
}

void VELK_Events::Event_OnVELKUIInformer(const std::string& text) {
    OnVELKUIInformer.Raise(text);
}

void VELK_Events::Event_OnBehaviorChanged() {
    OnBehaviorChanged.Raise();
}

void VELK_Events::Event_OnVehicleChanged() {
    OnVehicleChanged.Raise();
}

void VELK_Events::Event_OnVehicleChangedToVehicle(VELK_CarController* vehicle) {
    OnVehicleChangedToVehicle.Raise(vehicle);
}
