#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

class VELK_Camera;
class VELK_CarController;
class VELK_ShowroomCamera;

// The customization demo: swaps the player camera for the showroom camera, opens the
// modification canvas, parks the vehicle at its place and takes the controls from the player
// until customization ends.
class VELK_CustomizationDemo : public VELK_GenericComponent {
public:
    engine::Ref<VELK_CarController> vehicle;
    engine::Ref<VELK_ShowroomCamera> showroomCamera;
    engine::Ref<VELK_Camera> ObrelCamera;
    engine::Ref<engine::SceneObject> modificationCanvas;
    engine::Ref<engine::Transform> location;

    // The stored demo, else the first one in the loaded scenes; never creates one.
    static VELK_CustomizationDemo* Instance();

    void EnableCustomization(VELK_CarController* carController);
    void DisableCustomization();

    static void DeclareMethods(engine::MethodTable& table);

private:
    static inline engine::Ref<VELK_CustomizationDemo> instance;
};
