#include "vehicle-framework/ui/VELK_UI_SceneSelector.h"

#include <string>

#include "engine/core/ComponentLog.h"
#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "vehicle-framework/core/VELK_DemoScenes.h"
#include "vehicle-framework/customization/VELK_DemoAIO.h"

void VELK_UI_SceneSelector::DeclareMethods(engine::MethodTable& table) {
    table.Add("OnClick", &VELK_UI_SceneSelector::OnClick);
}

void VELK_UI_SceneSelector::OnClick() {
    std::shared_ptr<VELK_DemoScenes> scenes = VELK_DemoScenes::Instance();
    if (!scenes) return;
    const std::string* path = nullptr;
    switch (demoScene) {
        case DemoScene::AIO:
            path = &scenes->path_city_AIO;
            break;
        case DemoScene::City:
            path = &scenes->path_demo_City;
            break;
        case DemoScene::CitySelectVehicle:
            path = &scenes->path_demo_CarSelection;
            break;
        case DemoScene::Damage:
            path = &scenes->path_demo_Damage;
            break;
        case DemoScene::Transport:
            path = &scenes->path_demo_Transport;
            break;
        case DemoScene::Blank:
            path = &scenes->path_demo_BlankMobile;
            break;
        case DemoScene::BlankAPI:
            path = &scenes->path_demo_APIBlank;
            break;
        case DemoScene::BlankCustomization:
            path = &scenes->path_demo_Customization;
            break;
        case DemoScene::BlankOverrideInputs:
            path = &scenes->path_demo_OverrideInputs;
            break;
        default:
            return;
    }
    VELK_DemoAIO* launcher = VELK_DemoAIO::Instance();
    if (!launcher) {
        engine::LogError(*this, "VELK_DemoAIO couldn't be found in the scene.");
        return;
    }
    launcher->LoadScene(*path);
}
