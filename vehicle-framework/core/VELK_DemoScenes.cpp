#include "vehicle-framework/core/VELK_DemoScenes.h"

#include <utility>

#include "vehicle-framework/core/VELK_GetAssetPath.h"

namespace {

// Each scene reference with the path text that goes with it, in the asset's order.
template <class Scenes, class F>
void ForEachScene(Scenes& s, F&& f) {
    f(s.demo_protototype, s.path_demo_protototype);
    f(s.city_AIO, s.path_city_AIO);
    f(s.demo_City, s.path_demo_City);
    f(s.demo_CarSelection, s.path_demo_CarSelection);
    f(s.demo_APIBlank, s.path_demo_APIBlank);
    f(s.demo_BlankMobile, s.path_demo_BlankMobile);
    f(s.demo_Damage, s.path_demo_Damage);
    f(s.demo_Customization, s.path_demo_Customization);
    f(s.demo_OverrideInputs, s.path_demo_OverrideInputs);
    f(s.demo_Transport, s.path_demo_Transport);
}

}  // namespace

std::shared_ptr<VELK_DemoScenes> VELK_DemoScenes::Instance() {
    return instance.Get();
}

void VELK_DemoScenes::GetPaths() {
    ForEachScene(*this, [](SceneReference& scene, std::string& path) {
        path = scene ? VELK_GetAssetPath::GetAssetPath(*scene) : std::string();
    });
}

void VELK_DemoScenes::Clean() {
    ForEachScene(*this, [](SceneReference& scene, std::string& path) {
        scene.reset();
        path.clear();
    });
}
