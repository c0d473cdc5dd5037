#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "vehicle-framework/core/VELK_GenericComponent.h"

// The demo launcher: loads the framework's demo scenes by name and stays across scene loads with
// its loading panel, its content list and its back and credits buttons. A second launcher that
// a loaded scene brings removes itself.
class VELK_DemoAIO : public VELK_GenericComponent {
public:
    // An optional demo package's buttons, switched off, and the panel that says what it needs.
    struct DemoPackage {
        std::vector<engine::Ref<engine::Button>> buttons;
        engine::Ref<engine::SceneObject> info;
    };

    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::SceneObject> back;
    engine::Ref<engine::SceneObject> credits;
    DemoPackage demoPackageA;
    DemoPackage demoPackageB;

    // The kept launcher, else the first active one in the loaded scenes; never creates one.
    static VELK_DemoAIO* Instance();

    // Starts loading the scene of that name; the launcher's own menu shows for the all-in-one
    // scene, the back button for every other.
    void LoadScene(const std::string& scenePath);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<VELK_DemoAIO> instance;
    engine::Subscription sceneChanged_;
};
