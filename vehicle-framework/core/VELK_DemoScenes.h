#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// The framework's demo scenes, shipped as the resource "VELK_DemoScenes". The scene selector and
// the demo launcher load scenes by the path texts; the scene references are authoring aids.
class VELK_DemoScenes {
public:
    // A scene reference is the scene's build index and name; empty when none is set.
    using SceneReference = std::optional<engine::SceneInfo>;

    int instanceId = 0;

    SceneReference demo_protototype;
    SceneReference city_AIO;
    SceneReference demo_City;
    SceneReference demo_CarSelection;
    SceneReference demo_APIBlank;
    SceneReference demo_BlankMobile;
    SceneReference demo_Damage;
    SceneReference demo_Customization;
    SceneReference demo_OverrideInputs;
    SceneReference demo_Transport;

    std::string path_demo_protototype;
    std::string path_city_AIO;
    std::string path_demo_City;
    std::string path_demo_CarSelection;
    std::string path_demo_APIBlank;
    std::string path_demo_BlankMobile;
    std::string path_demo_Damage;
    std::string path_demo_Customization;
    std::string path_demo_OverrideInputs;
    std::string path_demo_Transport;

    // The loaded "VELK_DemoScenes" resource; none while it is not registered.
    static std::shared_ptr<VELK_DemoScenes> Instance();

    // Authoring tools; nothing calls them while the game runs.
    void GetPaths();
    void Clean();

private:
    static inline VELK_LoadedAsset<VELK_DemoScenes> instance{"VELK_DemoScenes"};
};
