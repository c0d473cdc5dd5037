#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_UIComponent.h"
#include "vehicle-framework/ui/VELK_Listener.h"

class VELK_CarController;

// The framework's dashboard canvas: after each frame it shows the player vehicle's speed, revs,
// gear, lamps, nitrous and fuel, the recorder state and the gear controls its gearbox takes, and
// the options button opens and closes the settings panel. Every widget is optional scene data.
class VELK_UIManager : public VELK_UIComponent {
public:
    // A needle turned by the engine's revs from its rest angle.
    struct SpeedOMeter {
        enum class TurnAxis { X = 0, Y = 1, Z = 2 };

        engine::Ref<engine::SceneObject> needle;
        TurnAxis turnAxis = TurnAxis::Z;
        // Degrees per rpm.
        float multiplierRotation = -0.0245f;
        float defRotation = -1.0f;
        float currentRotation = 0.0f;
        float input = 0.0f;
        // The rest angle is read once, whatever it is (a rest angle of -1 degree included).
        bool defRotationCaptured = false;

        void Operate(float input);
    };

    engine::Ref<VELK_CarController> carController;
    engine::Ref<engine::SceneObject> oldEventReceiver;
    engine::Ref<engine::SceneObject> newEventReceiver;
    engine::Ref<engine::SceneObject> dashboard;
    engine::Ref<engine::SceneObject> mobileControllers;
    engine::Ref<engine::SceneObject> customization;
    engine::Ref<engine::SceneObject> settings;
    engine::Ref<engine::SceneObject> rebindInputs;
    engine::Ref<engine::SceneObject> spawnVehicles;
    engine::Ref<engine::SceneObject> spawnPrototypeVehicles;
    engine::Ref<engine::SceneObject> dnrp;
    engine::Ref<engine::SceneObject> gearUp;
    engine::Ref<engine::SceneObject> gearDown;
    SpeedOMeter speedometer;
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;
    engine::Ref<engine::Image> headlights;
    engine::Ref<engine::Image> ESP;
    engine::Ref<engine::Image> ABS;
    engine::Ref<engine::Image> TCS;
    engine::Ref<engine::Image> NOS;
    engine::Ref<engine::Image> gas;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> RPMText;
    engine::Ref<engine::Text> gearText;
    engine::Ref<engine::SceneObject> recording;
    engine::Ref<engine::SceneObject> replaying;
    engine::Ref<engine::Button> rebindInputsButton;

    // The stored manager, else the first active one in the loaded scenes; never creates one.
    static VELK_UIManager* Instance();

    void VELK_InputManager_OnOptions();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

private:
    static inline engine::Ref<VELK_UIManager> instance;
    VELK_Listener onOptions_;
};
