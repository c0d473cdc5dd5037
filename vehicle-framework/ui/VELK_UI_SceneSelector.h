#pragma once

#include "vehicle-framework/core/VELK_UIComponent.h"

// A button that opens one of the framework's demo scenes through the demo launcher.
class VELK_UI_SceneSelector : public VELK_UIComponent {
public:
    enum class DemoScene {
        AIO = 0,
        City = 1,
        CitySelectVehicle = 2,
        Damage = 3,
        Transport = 4,
        Blank = 5,
        BlankAPI = 6,
        BlankCustomization = 7,
        BlankOverrideInputs = 8,
        // Scenes of demo packages this game does not carry: the selector loads nothing.
        Extra9,
        Extra10,
        Extra11,
        Extra12,
        Extra13,
        Extra14,
        Extra15,
        Extra16,
        Extra17
    };

    DemoScene demoScene = DemoScene::AIO;

    // Without a launcher in the scene it logs an error and loads nothing.
    void OnClick();

    static void DeclareMethods(engine::MethodTable& table);
};
