#include "vehicle-framework/customization/VELK_DemoAIO.h"

#include "engine/core/Runtime.h"
#include "vehicle-framework/core/VELK_DemoScenes.h"

VELK_DemoAIO* VELK_DemoAIO::Instance() {
    if (!instance) instance = engine::FindObjectOfType<VELK_DemoAIO>();
    return instance.Get();
}

void VELK_DemoAIO::OnCreate() {
    if (instance && instance.Get() != this) {
        engine::Destroy(&object());
        return;
    }
    instance = this;
    if (object().transform().Parent()) object().transform().SetParent(nullptr, true);
    object().KeepAcrossSceneLoads();
    sceneChanged_ = engine::Runtime::Get().activeSceneChanged.Subscribe(
        [this](const engine::SceneInfo&, const engine::SceneInfo&) {
            if (loading) loading->SetActive(false);
        });
}

void VELK_DemoAIO::OnStart() {
    for (DemoPackage* package : {&demoPackageA, &demoPackageB}) {
        for (engine::Ref<engine::Button>& button : package->buttons)
            if (button) button->interactable = false;
        if (package->info) package->info->SetActive(true);
    }
}

void VELK_DemoAIO::OnDestroy() {
    sceneChanged_.Reset();
}

void VELK_DemoAIO::LoadScene(const std::string& scenePath) {
    if (loading) loading->SetActive(true);
    engine::Runtime::Get().LoadSceneAsync(scenePath);
    std::shared_ptr<VELK_DemoScenes> scenes = VELK_DemoScenes::Instance();
    const bool home = scenes && scenePath == scenes->path_city_AIO;
    if (content) content->SetActive(home);
    if (back) back->SetActive(!home);
    if (credits) credits->SetActive(home);
}
