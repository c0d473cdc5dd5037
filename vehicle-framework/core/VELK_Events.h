#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

class VELK_CarController;
class VELK_Camera;
class VELK_UIManager;
namespace engine {
struct Contact;
}

// The framework's notice board: vehicles, the AI driver, the player camera, the dashboard and the
// scene manager announce themselves here without knowing each other. The events outlive scene
// loads; every subscriber keeps its Subscription in a member and drops it when disabled or
// destroyed.
class VELK_Events {
public:
    using onVELKSpawned = std::function<void(VELK_CarController*)>;
    using onVELKDestroyed = std::function<void(VELK_CarController*)>;
    using onVELKAISpawned = std::function<void(VELK_CarController*)>;
    using onVELKAIDestroyed = std::function<void(VELK_CarController*)>;
    using onVELKCollision = std::function<void(VELK_CarController*, const engine::Contact&)>;
    using onVELKCameraSpawned = std::function<void(VELK_Camera*)>;
    using onVELKUISpawned = std::function<void(VELK_UIManager*)>;
    using onVELKUIDestroyed = std::function<void(VELK_UIManager*)>;
    using onVELKUIInformer = std::function<void(const std::string&)>;
    using onBehaviorChanged = std::function<void()>;
    using onVehicleChanged = std::function<void()>;
    using onVehicleChangedToVehicle = std::function<void(VELK_CarController*)>;

    static inline engine::Event<VELK_CarController*> OnVELKSpawned;
    static inline engine::Event<VELK_CarController*> OnVELKDestroyed;
    static inline engine::Event<VELK_CarController*> OnVELKAISpawned;
    static inline engine::Event<VELK_CarController*> OnVELKAIDestroyed;
    static inline engine::Event<VELK_CarController*, const engine::Contact&> OnVELKCollision;
    static inline engine::Event<VELK_Camera*> OnVELKCameraSpawned;
    static inline engine::Event<VELK_UIManager*> OnVELKUISpawned;
    static inline engine::Event<VELK_UIManager*> OnVELKUIDestroyed;
    static inline engine::Event<const std::string&> OnVELKUIInformer;
    static inline engine::Event<> OnBehaviorChanged;
    static inline engine::Event<> OnVehicleChanged;
    static inline engine::Event<VELK_CarController*> OnVehicleChangedToVehicle;

    static void Event_OnVELKSpawned(VELK_CarController* vehicle);
    static void Event_OnVELKDestroyed(VELK_CarController* vehicle);
    static void Event_OnVELKAISpawned(VELK_CarController* vehicle);
    static void Event_OnVELKAIDestroyed(VELK_CarController* vehicle);
    static void Event_OnVELKCollision(VELK_CarController* vehicle, const engine::Contact& contact);
    static void Event_OnVELKCameraSpawned(VELK_Camera* camera);
    static void Event_OnVELKUISpawned(VELK_UIManager* uiManager);
    static void Event_OnVELKUIDestroyed(VELK_UIManager* uiManager);
    static void Event_OnVELKUIInformer(const std::string& text);
    static void Event_OnBehaviorChanged();
    static void Event_OnVehicleChanged();
    static void Event_OnVehicleChangedToVehicle(VELK_CarController* vehicle);
};
