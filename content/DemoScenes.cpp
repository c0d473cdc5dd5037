#include "content/DemoScenes.h"

#include <btBulletDynamicsCommon.h>

#include <string>
#include <tuple>
#include <vector>

#include "content/AddonsDemo.h"
#include "content/AiDemo.h"
#include "content/ArcadeDemo.h"
#include "content/Catalogue.h"
#include "content/DemoSceneStarter.h"
#include "content/FrameworkUI.h"
#include "content/SceneParts.h"
#include "content/Scenes.h"
#include "content/UIBuild.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPipelineData.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_DemoScenes.h"
#include "vehicle-framework/customization/VELK_CarSelectionExample.h"
#include "vehicle-framework/customization/VELK_CrashHammer.h"
#include "vehicle-framework/customization/VELK_CrashPress.h"
#include "vehicle-framework/customization/VELK_CrashShredder.h"
#include "vehicle-framework/customization/VELK_CustomizationStation.h"
#include "vehicle-framework/customization/VELK_Demo.h"
#include "vehicle-framework/customization/VELK_DemoAIO.h"
#include "vehicle-framework/customization/VELK_DemoVehicles.h"
#include "vehicle-framework/customization/VELK_GasStation.h"
#include "vehicle-framework/customization/VELK_Prop.h"
#include "vehicle-framework/customization/VELK_RepairStation.h"
#include "vehicle-framework/customization/VELK_SpeedLimiter.h"
#include "vehicle-framework/customization/VELK_SpikeStrip.h"
#include "vehicle-framework/customization/VELK_Teleporter.h"
#include "vehicle-framework/customization/VELK_UI_APITest.h"
#include "vehicle-framework/customization/VELK_UI_OverrideVehicleExample.h"
#include "vehicle-framework/ui/VELK_CameraCarSelection.h"
#include "vehicle-framework/ui/VELK_ColorPickerBySliders.h"
#include "vehicle-framework/ui/VELK_ShowroomCamera.h"
#include "vehicle-framework/ui/VELK_UI_Color.h"
#include "vehicle-framework/ui/VELK_UI_CreditsText.h"
#include "vehicle-framework/ui/VELK_UI_CustomizationSlider.h"
#include "vehicle-framework/ui/VELK_UI_Customizer.h"
#include "vehicle-framework/ui/VELK_UI_DeleteCustomization.h"
#include "vehicle-framework/ui/VELK_UI_MobileDrag.h"
#include "vehicle-framework/ui/VELK_UI_SceneSelector.h"
#include "vehicle-framework/ui/VELK_UI_Upgrade.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

SceneObject* Box(const std::string& name, Vector3 position, Vector3 size,
                 const std::shared_ptr<engine::Material>& material,
                 engine::Quaternion rotation = engine::IdentityRotation()) {
    SceneObject* box = SceneObject::Create(name);
    box->transform().SetPositionAndRotation(position, rotation);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    Show(*box, engine::MeshBuilder::Box(size), material);
    return box;
}

// A trigger volume with a translucent marker, the component of `T` on it.
template <class T>
T* Zone(const std::string& name, Vector3 position, Vector3 size, Color marker) {
    SceneObject* zone = SceneObject::Create(name);
    zone->transform().SetPosition(position);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    SceneObject* mark = Child(*zone, "Marker", {0.0f, -size.y * 0.5f + 0.02f, 0.0f});
    Show(*mark, engine::MeshBuilder::Box({size.x, 0.04f, size.z}), Colour(name, marker));
    return zone->AddComponent<T>();
}

// A plain main camera with the pipeline data the scene manager expects of it.
engine::Camera* MainCamera(const std::string& name, Vector3 position, engine::Quaternion rotation) {
    SceneObject* object = SceneObject::Create(name);
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    object->AddComponent<engine::CameraPipelineData>();
    object->transform().SetPositionAndRotation(position, rotation);
    return camera;
}

void Sun() {
    SceneObject* sun = SceneObject::Create("Sun");
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = 1.1f;
    sun->transform().SetRotation(engine::Euler({50.0f, -30.0f, 0.0f}));
}

// Flat ground of 100 m tiles, `half` tiles each way from the origin; its top at y = 0.
void Ground(int half) {
    auto asphalt = Colour("Asphalt", Color(0.24f, 0.25f, 0.27f, 1.0f));
    for (int x = -half; x < half; ++x)
        for (int z = -half; z < half; ++z)
            Box("Ground", {50.0f + 100.0f * x, -0.5f, 50.0f + 100.0f * z}, {100.0f, 1.0f, 100.0f},
                asphalt);
}

std::shared_ptr<engine::Template> DemoCar() {
    return engine::Resources::Load<engine::Template>(kCataloguePaths[0]);
}

DemoSceneStarter* Starter(Vector3 position, float heading = 0.0f) {
    auto* starter = SceneObject::Create("Demo")->AddComponent<DemoSceneStarter>();
    starter->vehicle = DemoCar();
    starter->spawnPosition = position;
    starter->spawnHeading = heading;
    return starter;
}

// A screen-space canvas on the 1280 × 720 reference.
SceneObject* Canvas(const std::string& name, int order = 5) {
    return MakeCanvas(name, order, {1280.0f, 720.0f});
}

engine::Text* Label(SceneObject& parent, const std::string& text, Vector2 anchor, Vector2 position,
                    Vector2 size, int fontSize = 14) {
    auto* label = MakeRect(parent, text, anchor, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = Color(0.93f, 0.94f, 0.96f, 1.0f);
    label->raycastTarget = false;
    return label;
}

engine::Button* Button(SceneObject& parent, const std::string& caption, Vector2 anchor,
                       Vector2 position, engine::Component* target, const char* method) {
    SceneObject* object = MakeRect(parent, caption, anchor, position, {150.0f, 34.0f});
    object->AddComponent<engine::Image>()->color = Color(0.16f, 0.19f, 0.25f, 0.92f);
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.Add(target, method);
    Label(*object, caption, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 34.0f}, 13);
    return button;
}

engine::Slider* Slider(SceneObject& parent, const std::string& caption, Vector2 position,
                       float min) {
    Label(parent, caption, {0.0f, 0.0f}, position + Vector2(-110.0f, 0.0f), {90.0f, 20.0f}, 12);
    SceneObject* object =
        MakeRect(parent, caption + " Slider", {0.0f, 0.0f}, position, {160.0f, 18.0f});
    object->AddComponent<engine::Image>()->color = Color(0.16f, 0.19f, 0.25f, 0.92f);
    auto* slider = object->AddComponent<engine::Slider>();
    slider->SetMinValue(min);
    return slider;
}

void SceneButton(SceneObject& parent, const std::string& caption, Vector2 position,
                 VELK_UI_SceneSelector::DemoScene scene) {
    SceneObject* object = MakeRect(parent, caption, {0.5f, 0.5f}, position, {200.0f, 36.0f});
    object->AddComponent<engine::Image>()->color = Color(0.16f, 0.19f, 0.25f, 0.92f);
    auto* button = object->AddComponent<engine::Button>();
    auto* selector = object->AddComponent<VELK_UI_SceneSelector>();
    selector->demoScene = scene;
    button->onClick.Add(selector, "OnClick");
    Label(*object, caption, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 36.0f}, 14);
}

// The launcher: kept across loads with its own canvas of scene buttons, a back button for the
// demo scenes and the loading notice.
void BuildLauncher() {
    SceneObject* root = Canvas("VELK_DemoAIO", 30);
    auto* launcher = root->AddComponent<VELK_DemoAIO>();
    SceneObject* content = MakeRect(*root, "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 480.0f});
    content->AddComponent<engine::Image>()->color = Color(0.05f, 0.06f, 0.08f, 0.85f);
    Label(*content, "Vehicle framework demos", {0.5f, 1.0f}, {0.0f, -30.0f}, {480.0f, 32.0f}, 22);
    using Scene = VELK_UI_SceneSelector::DemoScene;
    const std::pair<const char*, Scene> scenes[] = {{"City block", Scene::City},
                                                    {"Vehicle selection", Scene::CitySelectVehicle},
                                                    {"Crash props", Scene::Damage},
                                                    {"Arcade course", Scene::Blank},
                                                    {"API examples", Scene::BlankAPI},
                                                    {"Showroom", Scene::BlankCustomization},
                                                    {"AI circuit", Scene::BlankOverrideInputs},
                                                    {"Transport", Scene::Transport}};
    float y = 150.0f;
    for (std::size_t i = 0; i < std::size(scenes); ++i) {
        const float x = i % 2 == 0 ? -110.0f : 110.0f;
        SceneButton(*content, scenes[i].first, {x, y}, scenes[i].second);
        if (i % 2 == 1) y -= 50.0f;
    }
    launcher->content = content;

    SceneObject* back = MakeRect(*root, "Back", {0.0f, 1.0f}, {80.0f, -28.0f}, {120.0f, 32.0f});
    back->AddComponent<engine::Image>()->color = Color(0.16f, 0.19f, 0.25f, 0.92f);
    auto* backButton = back->AddComponent<engine::Button>();
    auto* home = back->AddComponent<VELK_UI_SceneSelector>();
    home->demoScene = Scene::AIO;
    backButton->onClick.Add(home, "OnClick");
    Label(*back, "Menu", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 32.0f}, 13);
    back->SetActive(false);
    launcher->back = back;

    engine::Text* credits = Label(*root, "Overtake vehicle framework demos", {0.5f, 0.0f},
                                  {0.0f, 30.0f}, {600.0f, 20.0f}, 12);
    credits->object().AddComponent<VELK_UI_CreditsText>();
    launcher->credits = &credits->object();

    engine::Text* loading =
        Label(*root, "Loading...", {0.5f, 0.5f}, {0.0f, -260.0f}, {300.0f, 30.0f}, 18);
    loading->object().SetActive(false);
    launcher->loading = &loading->object();
}

}  // namespace

void BuildDemoMenuScene() {
    Sun();
    Ground(1);
    MainCamera("Main Camera", {0.0f, 4.0f, -12.0f}, engine::Euler({12.0f, 0.0f, 0.0f}));
    BuildLauncher();
}

namespace {

// Props the crash scenes share.
void CrashProps(Vector3 at) {
    auto steel = Colour("Prop Steel", Color(0.55f, 0.2f, 0.15f, 1.0f));
    auto addProp = [&](auto* type, const std::string& name, Vector3 position, Vector3 size) {
        using T = std::remove_pointer_t<decltype(type)>;
        SceneObject* prop = Box(name, at + position, size, steel);
        auto* body = prop->AddComponent<engine::Rigidbody>();
        body->SetMass(400.0f);
        body->SetUseGravity(false);
        auto* joint = prop->AddComponent<engine::ConfigurableJoint>();
        joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Locked;
        return prop->AddComponent<T>();
    };
    auto* hammer = addProp(static_cast<VELK_CrashHammer*>(nullptr), "Crash Hammer",
                           {0.0f, 3.0f, 0.0f}, {0.8f, 4.0f, 0.8f});
    hammer->torque = {6.0f, 0.0f, 0.0f};
    hammer->speed = 1.5f;
    auto* press = addProp(static_cast<VELK_CrashPress*>(nullptr), "Crash Press", {8.0f, 2.5f, 0.0f},
                          {4.0f, 0.6f, 4.0f});
    press->length = 3.0f;
    auto* shredder = addProp(static_cast<VELK_CrashShredder*>(nullptr), "Crash Shredder",
                             {-8.0f, 0.6f, 0.0f}, {4.0f, 0.8f, 0.8f});
    shredder->direction = {0.0f, 1.0f, 0.0f};
    shredder->force = 2.0f;
    for (VELK_CrashProp* prop : std::initializer_list<VELK_CrashProp*>{hammer, press, shredder})
        prop->Reset();
    // Loose crates to push about.
    auto wood = Colour("Crate", Color(0.6f, 0.45f, 0.25f, 1.0f));
    for (int i = 0; i < 6; ++i) {
        SceneObject* crate =
            Box("Crate", at + Vector3(-6.0f + 2.4f * i, 0.5f, 10.0f), Vector3(1.0f), wood);
        crate->AddComponent<engine::Rigidbody>()->SetMass(40.0f);
        crate->AddComponent<VELK_Prop>()->Reset();
    }
}

}  // namespace

void BuildDemoCityScene() {
    Sun();
    Ground(2);
    // Blocks of houses either side of a main street along z and a cross street along x.
    auto walls = Colour("Building", Color(0.62f, 0.6f, 0.56f, 1.0f));
    for (int bx : {-1, 1})
        for (int bz : {-1, 1})
            for (int i = 0; i < 3; ++i)
                Box("Building", {bx * (22.0f + 8.0f * i), 6.0f, bz * 40.0f}, {6.0f, 12.0f, 50.0f},
                    walls);
    // The debug overlay shows here, on the one scene that demonstrates everything.
    Starter({0.0f, 0.0f, -60.0f})->telemetry = true;

    auto* spikes = Zone<VELK_SpikeStrip>("Spike Strip", {4.0f, 0.4f, 20.0f}, {3.0f, 0.8f, 0.6f},
                                         Color(0.8f, 0.8f, 0.1f, 1.0f));
    (void)spikes;
    Zone<VELK_SpeedLimiter>("Speed Limit Zone", {0.0f, 1.5f, 60.0f}, {12.0f, 3.0f, 30.0f},
                            Color(0.2f, 0.4f, 1.0f, 0.35f));
    SceneObject* arrival = SceneObject::Create("Teleporter Arrival");
    arrival->transform().SetPositionAndRotation({-60.0f, 0.5f, -80.0f},
                                                engine::Euler({0.0f, 90.0f, 0.0f}));
    auto* teleporter = Zone<VELK_Teleporter>("Teleporter", {-60.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 6.0f},
                                             Color(0.7f, 0.2f, 1.0f, 0.5f));
    teleporter->spawnPoint = &arrival->transform();
    CrashProps({60.0f, 0.0f, 0.0f});
    Zone<VELK_RepairStation>("Repair Station", {-40.0f, 1.5f, -60.0f}, {8.0f, 3.0f, 8.0f},
                             Color(1.0f, 0.5f, 0.1f, 0.4f));
    Zone<VELK_GasStation>("Gas Station", {-40.0f, 1.5f, 60.0f}, {8.0f, 3.0f, 8.0f},
                          Color(1.0f, 0.9f, 0.2f, 0.4f))
        ->refillSpeed = 5.0f;
    // Drive in to open the dashboard's customization screen.
    Zone<VELK_CustomizationStation>("Customization Station", {40.0f, 1.5f, -60.0f},
                                    {8.0f, 3.0f, 8.0f}, Color(0.2f, 1.0f, 0.4f, 0.4f));
}

void BuildDemoDamageScene() {
    Sun();
    Ground(1);
    Starter({0.0f, 0.0f, -30.0f});
    CrashProps({0.0f, 0.0f, 0.0f});
}

void BuildDemoCarSelectionScene() {
    Sun();
    Ground(1);
    SceneObject* spawn = SceneObject::Create("Spawn Position");
    spawn->transform().SetPosition({0.0f, 0.05f, 0.0f});
    auto* starter = SceneObject::Create("Demo")->AddComponent<DemoSceneStarter>();
    (void)starter;
    auto* selection =
        SceneObject::Create("Car Selection")->AddComponent<VELK_CarSelectionExample>();
    selection->spawnPosition = &spawn->transform();

    SceneObject* canvas = Canvas("Selection Canvas");
    Button(*canvas, "Previous", {0.5f, 0.0f}, {-170.0f, 60.0f}, selection, "PreviousVehicle");
    Button(*canvas, "Select", {0.5f, 0.0f}, {0.0f, 60.0f}, selection, "SelectVehicle");
    Button(*canvas, "Next", {0.5f, 0.0f}, {170.0f, 60.0f}, selection, "NextVehicle");
    Button(*canvas, "Back to selection", {0.5f, 0.0f}, {0.0f, 110.0f}, selection,
           "DeSelectVehicle");
}

// The programming examples: the control functions on a vehicle spawned at the camera, and five
// sliders driving the player vehicle through an input override.
void BuildDemoAPIScene() {
    Sun();
    Ground(2);
    Starter({0.0f, 0.0f, 0.0f});
    SceneObject* canvas = Canvas("Examples Canvas");
    auto* api = canvas->AddComponent<VELK_UI_APITest>();
    api->spawnableVehicle = DemoCar();
    Button(*canvas, "Spawn", {1.0f, 1.0f}, {-100.0f, -60.0f}, api, "SpawnObrel");
    const std::pair<const char*, const char*> switches[] = {
        {"Register", "Register"}, {"Control on", "SetCanControl"}, {"Engine on", "SetEngine"}};
    float y = -100.0f;
    for (const auto& [caption, method] : switches) {
        engine::Button* button = Button(*canvas, caption, {1.0f, 1.0f}, {-100.0f, y}, api, method);
        button->onClick = {};
        button->onClick.Add(api, method, true);
        y -= 40.0f;
    }

    auto* panel = canvas->AddComponent<VELK_UI_OverrideVehicleExample>();
    panel->throttle = Slider(*canvas, "Throttle", {160.0f, 660.0f}, 0.0f);
    panel->brake = Slider(*canvas, "Brake", {160.0f, 630.0f}, 0.0f);
    panel->steering = Slider(*canvas, "Steering", {160.0f, 600.0f}, -1.0f);
    panel->handbrake = Slider(*canvas, "Handbrake", {160.0f, 570.0f}, 0.0f);
    panel->nos = Slider(*canvas, "NOS", {160.0f, 540.0f}, 0.0f);
    panel->statusText =
        Label(*canvas, "Status: Disabled", {0.0f, 0.0f}, {160.0f, 500.0f}, {260.0f, 22.0f});
    Button(*canvas, "Override", {0.0f, 0.0f}, {110.0f, 460.0f}, panel, "EnableOverride");
    Button(*canvas, "Release", {0.0f, 0.0f}, {270.0f, 460.0f}, panel, "DisableOverride");
}

void BuildDemoCustomizationScene() {
    Sun();
    Ground(1);
    auto floor = Colour("Showroom Floor", Color(0.14f, 0.14f, 0.16f, 1.0f));
    Box("Turntable", {0.0f, 0.01f, 0.0f}, {8.0f, 0.02f, 8.0f}, floor);
    auto* starter = Starter({0.0f, 0.05f, 0.0f}, 30.0f);
    starter->camera = false;
    starter->controllable = false;
    starter->driver = false;
    starter->dashboard = false;

    SceneObject* focus = SceneObject::Create("Showroom Focus");
    focus->transform().SetPosition({0.0f, 0.7f, 0.0f});
    engine::Camera* camera =
        MainCamera("Showroom Camera", {0.0f, 2.0f, -7.0f}, engine::IdentityRotation());
    camera->fieldOfView = 45.0f;
    auto* showroom = camera->object().AddComponent<VELK_ShowroomCamera>();
    showroom->target = &focus->transform();
    showroom->distance = 7.0f;
    showroom->orbitY = 12.0f;

    SceneObject* canvas = Canvas("Showroom Canvas", 4);
    SceneObject* drag =
        MakeRect(*canvas, "Drag Area", {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
    drag->AddComponent<engine::Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    drag->AddComponent<VELK_UI_MobileDrag>();
    BuildModificationPanel(*canvas);
}

// The customization screen: a tab bar over paint swatches, upgrades, tuning sliders and the
// headlight colour, and a button that forgets the vehicle's customization.
SceneObject* BuildModificationPanel(SceneObject& canvas) {
    SceneObject* panel =
        MakeRect(canvas, "Modification", {1.0f, 0.5f}, {-180.0f, 0.0f}, {330.0f, 640.0f});
    panel->AddComponent<engine::Image>()->color = Color(0.05f, 0.06f, 0.08f, 0.8f);
    auto* tabs = panel->AddComponent<VELK_UI_Customizer>();

    auto page = [&](const std::string& name) {
        SceneObject* p = MakeRect(*panel, name, {0.5f, 1.0f}, {0.0f, -330.0f}, {310.0f, 520.0f});
        p->SetActive(false);
        return p;
    };
    auto tab = [&](const std::string& caption, float x, SceneObject* target) {
        engine::Button* button =
            Button(*panel, caption, {0.5f, 1.0f}, {x, -30.0f}, tabs, "OpenCustomizationPanel");
        button->onClick = {};
        button->onClick.Add(tabs, "OpenCustomizationPanel", target);
        button->GetComponent<engine::RectTransform>()->sizeDelta = {100.0f, 34.0f};
        return button;
    };
    tabs->paints = page("Paints");
    tabs->upgrades = page("Upgrades");
    tabs->customization = page("Tuning");
    tabs->paintsButton = tab("Paint", -105.0f, tabs->paints.Get());
    tabs->upgradesButton = tab("Upgrades", 0.0f, tabs->upgrades.Get());
    tabs->customizationButton = tab("Tuning", 105.0f, tabs->customization.Get());
    tabs->paints->SetActive(true);

    using Picked = VELK_UI_Color::PickedColor;
    const std::pair<Picked, Color> swatches[] = {
        {Picked::Red, {1, 0, 0, 1}},    {Picked::Green, {0, 1, 0, 1}},
        {Picked::Blue, {0, 0, 1, 1}},   {Picked::Black, {0, 0, 0, 1}},
        {Picked::White, {1, 1, 1, 1}},  {Picked::Orange, {1, 0.5f, 0, 1}},
        {Picked::Cyan, {0, 1, 1, 1}},   {Picked::Magenta, {1, 0, 1, 1}},
        {Picked::Pink, {1, 0, 0.5f, 1}}};
    for (std::size_t i = 0; i < std::size(swatches); ++i) {
        const Vector2 at{-100.0f + 100.0f * static_cast<float>(i % 3),
                         -40.0f - 70.0f * static_cast<float>(i / 3)};
        SceneObject* swatch = MakeRect(*tabs->paints, "Swatch", {0.5f, 1.0f}, at, {80.0f, 54.0f});
        swatch->AddComponent<engine::Image>()->color = swatches[i].second;
        auto* button = swatch->AddComponent<engine::Button>();
        auto* color = swatch->AddComponent<VELK_UI_Color>();
        color->_pickedColor = swatches[i].first;
        button->onClick.Add(color, "OnClick");
    }
    Label(*tabs->paints, "Headlights", {0.5f, 1.0f}, {0.0f, -260.0f}, {300.0f, 20.0f}, 13);
    SceneObject* picker = MakeRect(*tabs->paints, "Headlight Colour", {0.5f, 1.0f}, {0.0f, -330.0f},
                                   {300.0f, 110.0f});
    auto* colors = picker->AddComponent<VELK_ColorPickerBySliders>();
    colors->colorType = VELK_ColorPickerBySliders::ColorType::Headlights;
    colors->redSlider = Slider(*picker, "Red", {190.0f, 90.0f}, 0.0f);
    colors->greenSlider = Slider(*picker, "Green", {190.0f, 60.0f}, 0.0f);
    colors->blueSlider = Slider(*picker, "Blue", {190.0f, 30.0f}, 0.0f);

    using Class = VELK_UI_Upgrade::UpgradeClass;
    const std::pair<const char*, Class> upgrades[] = {{"Engine", Class::Engine},
                                                      {"Handling", Class::Handling},
                                                      {"Brake", Class::Brake},
                                                      {"Speed", Class::Speed}};
    float y = -40.0f;
    for (const auto& [caption, upgradeClass] : upgrades) {
        engine::Button* button =
            Button(*tabs->upgrades, caption, {0.5f, 1.0f}, {-40.0f, y}, nullptr, "");
        button->onClick = {};
        auto* upgrade = button->object().AddComponent<VELK_UI_Upgrade>();
        upgrade->upgradeClass = upgradeClass;
        upgrade->levelText =
            Label(*tabs->upgrades, "0", {0.5f, 1.0f}, {90.0f, y}, {60.0f, 30.0f}, 18);
        button->onClick.Add(upgrade, "OnClick");
        y -= 50.0f;
    }

    using Tune = VELK_UI_CustomizationSlider::CustomizationClass;
    const std::tuple<const char*, Tune, float, float> tuning[] = {
        {"Camber F", Tune::Cambers_Front, -5.0f, 5.0f},
        {"Camber R", Tune::Cambers_Rear, -5.0f, 5.0f},
        {"Spring F", Tune::SuspensionSprings_Front, 20000.0f, 80000.0f},
        {"Spring R", Tune::SuspensionSprings_Rear, 20000.0f, 80000.0f},
        {"Damper F", Tune::SuspensionDampers_Front, 1000.0f, 8000.0f},
        {"Damper R", Tune::SuspensionDampers_Rear, 1000.0f, 8000.0f}};
    y = 480.0f;
    for (const auto& [caption, tuneClass, min, max] : tuning) {
        engine::Slider* slider = Slider(*tabs->customization, caption, {190.0f, y}, min);
        slider->SetMaxValue(max);
        auto* tune = slider->object().AddComponent<VELK_UI_CustomizationSlider>();
        tune->customizationClass = tuneClass;
        tune->slider = slider;
        tune->sliderValue =
            Label(*tabs->customization, "", {0.0f, 0.0f}, {295.0f, y}, {50.0f, 20.0f}, 11);
        slider->onValueChanged.Add(tune, "OnSlider");
        y -= 40.0f;
    }

    auto* forget = panel->AddComponent<VELK_UI_DeleteCustomization>();
    Button(*panel, "Reset all", {0.5f, 0.0f}, {0.0f, 30.0f}, forget, "OnClick");
    return panel;
}

std::shared_ptr<VELK_DemoScenes> DemoScenesAsset() {
    auto asset = std::make_shared<VELK_DemoScenes>();
    auto set = [](VELK_DemoScenes::SceneReference& reference, std::string& path, int index,
                  std::string_view name) {
        reference = engine::SceneInfo{index, std::string(name)};
        path = std::string(name);
    };
    set(asset->city_AIO, asset->path_city_AIO, kDemoMenuSceneIndex, kDemoMenuSceneName);
    set(asset->demo_City, asset->path_demo_City, kDemoCitySceneIndex, kDemoCitySceneName);
    set(asset->demo_CarSelection, asset->path_demo_CarSelection, kDemoCarSelectionSceneIndex,
        kDemoCarSelectionSceneName);
    set(asset->demo_Damage, asset->path_demo_Damage, kDemoDamageSceneIndex, kDemoDamageSceneName);
    set(asset->demo_APIBlank, asset->path_demo_APIBlank, kDemoAPISceneIndex, kDemoAPISceneName);
    set(asset->demo_Customization, asset->path_demo_Customization, kDemoCustomizationSceneIndex,
        kDemoCustomizationSceneName);
    // The AI circuit: drivers that override a vehicle's inputs.
    set(asset->demo_OverrideInputs, asset->path_demo_OverrideInputs, kAiDemoSceneIndex,
        kAiDemoSceneName);
    // The add-ons scene: a police car towing its trailer, and the transport zone.
    set(asset->demo_Transport, asset->path_demo_Transport, kAddonsDemoSceneIndex,
        kAddonsDemoSceneName);
    // The arcade package's course is the plain scene to drive about in.
    set(asset->demo_BlankMobile, asset->path_demo_BlankMobile, kArcadeDemoSceneIndex,
        kArcadeDemoSceneName);
    return asset;
}

void RegisterDemoScenes() {
    engine::Resources::Register("VELK_DemoScenes", DemoScenesAsset());
    auto vehicles = std::make_shared<VELK_DemoVehicles>();
    for (std::string_view path : kCataloguePaths)
        if (auto car = engine::Resources::Load<engine::Template>(path))
            vehicles->vehicles.push_back(car);
    engine::Resources::Register("VELK_DemoVehicles", vehicles);
}

}  // namespace content
