#include "vehicle-framework/vehicle/VELK_DefaultAssets.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputAxes.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle-framework/core/VELK_GroundMaterials.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/vehicle/VELK_Skidmarks.h"

namespace {

using engine::InputActionType;
using engine::KeyCode;

void Keys(engine::InputAction& action, std::initializer_list<const char*> paths) {
    for (const char* path : paths) action.AddBinding(path);
}

engine::InputAxis KeyAxis(std::string name, std::vector<KeyCode> positive,
                          std::vector<KeyCode> negative = {}) {
    engine::InputAxis axis;
    axis.name = std::move(name);
    axis.positive = std::move(positive);
    axis.negative = std::move(negative);
    return axis;
}

template <class T>
void RegisterUnlessPresent(const char* name, std::shared_ptr<T> asset) {
    if (!engine::Resources::Has(name)) engine::Resources::Register(name, std::move(asset));
}

}  // namespace

VELK_Settings::BehaviorType VELK_DefaultAssets::DefaultBehavior() {
    VELK_Settings::BehaviorType behavior;
    behavior.behaviorName = "Default";
    behavior.differentialType = VELK_DifferentialType::Open;
    // The input part multiplies the driver's steering by this curve, so it is a factor over
    // speed (km/h); the type's own curve is in degrees and would turn the wheels past their lock.
    behavior.steeringCurve = std::make_shared<engine::AnimationCurve>(
        std::initializer_list<engine::Keyframe>{{0.0f, 1.0f}, {100.0f, 0.2f}, {200.0f, 0.15f}});
    // Counter-steer reads the front tyres' slip in tyre units; above a tenth per unit the
    // steering chases its own slip.
    behavior.counterSteeringMinimum = 0.05f;
    behavior.counterSteeringMaximum = 0.1f;
    return behavior;
}

std::shared_ptr<VELK_Settings> VELK_DefaultAssets::Settings() {
    auto settings = std::make_shared<VELK_Settings>();
    settings->behaviorTypes = {DefaultBehavior()};
    settings->behaviorSelectedIndex = 0;
    return settings;
}

std::shared_ptr<engine::Template> VELK_DefaultAssets::SkidmarksTemplate() {
    auto material = std::make_shared<engine::Material>("Skidmarks");
    material->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    return std::make_shared<engine::Template>(engine::Template{
        "Skidmarks", [material] {
            engine::SceneObject* marks = engine::SceneObject::Create("Skidmarks");
            marks->AddComponent<engine::MeshFilter>();
            marks->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
            marks->AddComponent<VELK_Skidmarks>();
            return marks;
        }});
}

std::shared_ptr<VELK_GroundMaterials> VELK_DefaultAssets::GroundMaterials() {
    auto ground = std::make_shared<VELK_GroundMaterials>();
    auto asphalt = std::make_shared<engine::PhysicsMaterial>();
    asphalt->name = "Asphalt";
    VELK_GroundMaterials::GroundMaterialFrictions& road = ground->frictions.emplace_back();
    road.groundMaterial = asphalt;
    // Dry asphalt: a road tyre brakes at a little over 1 g.
    road.forwardStiffness = 1.3f;
    road.sidewaysStiffness = 1.05f;
    // Rolling resistance of a road tyre, about 20 N·m at 100 km/h.
    road.damp = 0.25f;
    road.skidmark = SkidmarksTemplate();
    return ground;
}

// The input manager reads these by position, so the order of maps and actions is part of the
// contract; names are for the rebinding screens and the lookups' messages.
std::shared_ptr<engine::InputActionAsset> VELK_DefaultAssets::InputActionSet() {
    auto set = std::make_shared<engine::InputActionAsset>("VELK_InputActions");

    engine::InputActionMap& vehicle = set->AddActionMap("Vehicle");
    Keys(vehicle.AddAction("Throttle"),
         {"<Keyboard>/w", "<Keyboard>/upArrow", "<Gamepad>/rightTrigger"});
    Keys(vehicle.AddAction("Brake"),
         {"<Keyboard>/s", "<Keyboard>/downArrow", "<Gamepad>/leftTrigger"});
    engine::InputAction& steering = vehicle.AddAction("Steering");
    steering.AddCompositeBinding("1DAxis")
        .With("negative", "<Keyboard>/a")
        .With("positive", "<Keyboard>/d");
    steering.AddCompositeBinding("1DAxis")
        .With("negative", "<Keyboard>/leftArrow")
        .With("positive", "<Keyboard>/rightArrow");
    steering.AddBinding("<Gamepad>/leftStick/x");
    Keys(vehicle.AddAction("Handbrake"), {"<Keyboard>/space", "<Gamepad>/buttonSouth"});
    Keys(vehicle.AddAction("StartEngine", InputActionType::Button),
         {"<Keyboard>/i", "<Gamepad>/start"});
    Keys(vehicle.AddAction("LowBeamHeadlights", InputActionType::Button),
         {"<Keyboard>/l", "<Gamepad>/dpad/up"});
    Keys(vehicle.AddAction("HighBeamHeadlights", InputActionType::Button),
         {"<Keyboard>/k", "<Gamepad>/dpad/down"});
    Keys(vehicle.AddAction("IndicatorRight", InputActionType::Button),
         {"<Keyboard>/e", "<Gamepad>/dpad/right"});
    Keys(vehicle.AddAction("IndicatorLeft", InputActionType::Button),
         {"<Keyboard>/q", "<Gamepad>/dpad/left"});
    Keys(vehicle.AddAction("Indicators", InputActionType::Button),
         {"<Keyboard>/z", "<Gamepad>/buttonWest"});
    Keys(vehicle.AddAction("GearShiftUp", InputActionType::Button),
         {"<Keyboard>/leftShift", "<Gamepad>/rightShoulder"});
    Keys(vehicle.AddAction("GearShiftDown", InputActionType::Button),
         {"<Keyboard>/leftCtrl", "<Gamepad>/leftShoulder"});
    Keys(vehicle.AddAction("NOS"), {"<Keyboard>/f", "<Gamepad>/buttonEast"});
    Keys(vehicle.AddAction("TrailDetach", InputActionType::Button),
         {"<Keyboard>/t", "<Gamepad>/select"});
    // Stopping the engine is a button of the dashboard; the key is for the rebinding screen.
    Keys(vehicle.AddAction("StopEngine", InputActionType::Button), {"<Keyboard>/o"});
    // A pad has no controls left for direct gears and the clutch; the rebinding screen can add
    // them.
    const char* gearKeys[] = {"<Keyboard>/1", "<Keyboard>/2", "<Keyboard>/3",
                              "<Keyboard>/4", "<Keyboard>/5", "<Keyboard>/6"};
    for (int gear = 0; gear < 6; ++gear)
        Keys(vehicle.AddAction("Gear" + std::to_string(gear + 1), InputActionType::Button),
             {gearKeys[gear]});
    Keys(vehicle.AddAction("GearReverse", InputActionType::Button), {"<Keyboard>/minus"});
    Keys(vehicle.AddAction("Clutch"), {"<Keyboard>/x"});

    engine::InputActionMap& camera = set->AddActionMap("Camera");
    Keys(camera.AddAction("Look", InputActionType::Value, "Vector2"),
         {"<Mouse>/delta", "<Gamepad>/rightStick"});
    Keys(camera.AddAction("ChangeCamera", InputActionType::Button),
         {"<Keyboard>/c", "<Gamepad>/buttonNorth"});
    Keys(camera.AddAction("LookBack", InputActionType::Button),
         {"<Keyboard>/b", "<Gamepad>/rightStickPress"});
    Keys(camera.AddAction("Zoom"), {"<Mouse>/scroll/y"});
    Keys(camera.AddAction("HoldOrbit", InputActionType::Button),
         {"<Mouse>/rightButton", "<Gamepad>/leftStickPress"});

    // Recording is a keyboard tool.
    engine::InputActionMap& recorder = set->AddActionMap("Recorder");
    Keys(recorder.AddAction("Record", InputActionType::Button), {"<Keyboard>/r"});
    Keys(recorder.AddAction("Replay", InputActionType::Button), {"<Keyboard>/p"});
    return set;
}

void VELK_DefaultAssets::DefineInputAxes() {
    engine::InputAxes& axes = engine::Input::Axes();
    axes.Define(KeyAxis("VELK_Throttle", {KeyCode::W, KeyCode::UpArrow}));
    // The brake is read from the negative half.
    axes.Define(KeyAxis("VELK_Brake", {}, {KeyCode::S, KeyCode::DownArrow}));
    engine::InputAxis steering = KeyAxis("VELK_Steering", {KeyCode::D, KeyCode::RightArrow},
                                         {KeyCode::A, KeyCode::LeftArrow});
    // Crossing over from one lock to the other starts from straight, not from the old lock.
    steering.snap = true;
    axes.Define(std::move(steering));
    axes.Define(KeyAxis("VELK_Handbrake", {KeyCode::Space}));
    axes.Define(KeyAxis("VELK_Clutch", {KeyCode::X}));
    axes.Define(KeyAxis("VELK_Nos", {KeyCode::F}));
}

void VELK_DefaultAssets::Register() {
    DefineInputAxes();
    RegisterUnlessPresent("VELK_Settings", Settings());
    RegisterUnlessPresent("VELK_GroundMaterials", GroundMaterials());
    auto actions = std::make_shared<VELK_InputActions>();
    actions->inputActions = InputActionSet();
    RegisterUnlessPresent("VELK_InputActions", std::move(actions));
}
