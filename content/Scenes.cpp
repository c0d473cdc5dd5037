#include "content/Scenes.h"

#include <string>

#include "content/AddonsDemo.h"
#include "content/AiDemo.h"
#include "content/ArcadeDemo.h"
#include "content/Assets.h"
#include "content/DemoScenes.h"
#include "content/Maps.h"
#include "content/MenuScenes.h"
#include "content/RunScene.h"
#include "content/TrafficCars.h"
#include "engine/core/Runtime.h"

namespace content {

namespace {

using Mode = GameManager::Mode;
using Light = GameManager::DayOrNight;

// The highway is one way and busy; the coast road carries traffic both ways and less of it.
const std::vector<std::pair<std::string_view, int>> kHighwayTraffic = {{kTrafficCarPaths[0], 4},
                                                                       {kTrafficCarPaths[1], 3},
                                                                       {kTrafficCarPaths[2], 2},
                                                                       {kTrafficCarPaths[3], 1}};
const std::vector<std::pair<std::string_view, int>> kCoastTraffic = {{kTrafficCarPaths[0], 3},
                                                                     {kTrafficCarPaths[1], 2},
                                                                     {kTrafficCarPaths[2], 1},
                                                                     {kTrafficCarPaths[3], 1}};

}  // namespace

const std::vector<RunSceneSheet>& RunScenes() {
    static const std::vector<RunSceneSheet> scenes = {
        {kHighwayDayScene, "Highway_Day", Mode::OneWay, Light::Day, kHighwayTraffic},
        {kHighwayNightScene, "Highway_Night", Mode::OneWay, Light::Night, kHighwayTraffic},
        {kCoastRoadDayScene, "CoastRoad_Day", Mode::TwoWay, Light::Day, kCoastTraffic},
        {kCoastRoadRainScene, "CoastRoad_Rain", Mode::TwoWay, Light::Rainy, kCoastTraffic},
    };
    return scenes;
}

const std::vector<SceneSheet>& FixedScenes() {
    static const std::vector<SceneSheet> scenes = {
        {kMenuScene, kMenuSceneName, &BuildMenuScene},
        {kMapSelectScene, kMapSelectSceneName, &BuildMapSelectScene},
        {kArcadeDemoSceneIndex, kArcadeDemoSceneName, &BuildArcadeDemoScene},
        {kAiDemoSceneIndex, kAiDemoSceneName, &BuildAiDemoScene},
        {kAddonsDemoSceneIndex, kAddonsDemoSceneName, &BuildAddonsDemoScene},
        {kDemoMenuSceneIndex, kDemoMenuSceneName, &BuildDemoMenuScene},
        {kDemoCitySceneIndex, kDemoCitySceneName, &BuildDemoCityScene},
        {kDemoCarSelectionSceneIndex, kDemoCarSelectionSceneName, &BuildDemoCarSelectionScene},
        {kDemoDamageSceneIndex, kDemoDamageSceneName, &BuildDemoDamageScene},
        {kDemoAPISceneIndex, kDemoAPISceneName, &BuildDemoAPIScene},
        {kDemoCustomizationSceneIndex, kDemoCustomizationSceneName, &BuildDemoCustomizationScene},
    };
    return scenes;
}

void RegisterScenes(engine::Runtime& runtime) {
    for (const SceneSheet& sheet : FixedScenes())
        runtime.RegisterScene(sheet.index, std::string(sheet.name), sheet.build);
    for (const RunSceneSheet& sheet : RunScenes())
        runtime.RegisterScene(sheet.index, std::string(sheet.name),
                              [&sheet] { BuildRunScene(sheet); });
}

void RegisterContent(engine::Runtime& runtime) {
    RegisterAssets();
    RegisterScenes(runtime);
}

}  // namespace content
