#include "content/FrameworkUI.h"

#include "content/DemoScenes.h"
#include "content/Pictures.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/UIBuild.h"
#include "engine/animation/Animator.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vehicle-framework/core/VELK_InputActions.h"
#include "vehicle-framework/ui/VELK_GamepadIcons.h"
#include "vehicle-framework/ui/VELK_Telemetry.h"
#include "vehicle-framework/ui/VELK_UIManager.h"
#include "vehicle-framework/ui/VELK_UI_DashboardButton.h"
#include "vehicle-framework/ui/VELK_UI_DashboardSlider.h"
#include "vehicle-framework/ui/VELK_UI_Drag.h"
#include "vehicle-framework/ui/VELK_UI_Informer.h"
#include "vehicle-framework/ui/VELK_UI_RebindInput.h"
#include "vehicle-framework/ui/VELK_UI_RebindInputReset.h"
#include "vehicle-framework/ui/VELK_UI_SceneSelector.h"
#include "vehicle-framework/ui/VELK_UI_SetAudio.h"
#include "vehicle-framework/ui/VELK_UI_SetBehaviorType.h"
#include "vehicle-framework/ui/VELK_UI_SetGearbox.h"
#include "vehicle-framework/ui/VELK_UI_SetMobileController.h"
#include "vehicle-framework/ui/VELK_UI_SetQuality.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

constexpr Vector2 kReference{1280.0f, 720.0f};
const Color kPanel{0.05f, 0.06f, 0.08f, 0.72f};
const Color kText{0.93f, 0.94f, 0.96f, 1.0f};
const Color kDim{0.62f, 0.66f, 0.72f, 1.0f};
const Color kButton{0.16f, 0.19f, 0.25f, 0.92f};
const Color kTabOn{0.28f, 0.36f, 0.52f, 0.95f};

engine::Text* Label(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size, int fontSize, const std::string& text = "", Color color = kText) {
    auto* label = MakeRect(parent, name, anchor, position, size)->AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->text = text;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

engine::Image* Panel(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                     Vector2 size, Color color = kPanel) {
    auto* image = MakeRect(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A lamp: a small plate with its caption, coloured by the dashboard.
engine::Image* Lamp(SceneObject& parent, const std::string& name, Vector2 position) {
    engine::Image* lamp =
        Panel(parent, name, {0.0f, 0.0f}, position, {52.0f, 22.0f}, Color(0.0f, 0.0f, 0.0f, 0.2f));
    Label(lamp->object(), "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 22.0f}, 11, name,
          Color(0.45f, 0.47f, 0.5f, 1.0f));
    return lamp;
}

// A gauge bar filled from the left over a dim track.
engine::Image* Gauge(SceneObject& parent, const std::string& name, Vector2 position, Color fill) {
    Panel(parent, name + " Track", {0.0f, 0.0f}, position, {160.0f, 10.0f},
          Color(1.0f, 1.0f, 1.0f, 0.12f));
    engine::Image* bar = Panel(parent, name, {0.0f, 0.0f}, position, {160.0f, 10.0f}, fill);
    Label(parent, name + " Caption", {0.0f, 0.0f}, position + Vector2(-110.0f, 0.0f),
          {60.0f, 16.0f}, 11, name, kDim);
    return bar;
}

SceneObject* DashboardButton(SceneObject& parent, const std::string& caption, Vector2 anchor,
                             Vector2 position, VELK_UI_DashboardButton::ButtonType type,
                             bool withLamp = false) {
    SceneObject* object = MakeRect(parent, caption, anchor, position, {92.0f, 34.0f});
    object->AddComponent<engine::Image>()->color = kButton;
    object->AddComponent<engine::Button>();
    auto* button = object->AddComponent<VELK_UI_DashboardButton>();
    button->buttonType = type;
    if (withLamp) {
        engine::Image* on = Panel(*object, "On", {0.5f, 0.0f}, {0.0f, 3.0f}, {70.0f, 3.0f},
                                  Color(0.35f, 0.9f, 0.45f, 1.0f));
        on->raycastTarget = false;
        button->imageOn = &on->object();
    }
    Label(*object, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {92.0f, 34.0f}, 12, caption);
    return object;
}

// The settings panel's pages behind its tabs: one shows at a time.
class SettingsPages : public engine::Component {
public:
    std::vector<engine::Ref<SceneObject>> pages;
    std::vector<engine::Ref<engine::Image>> tabs;

    void ShowPage(int index) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == index);
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i]) tabs[i]->color = static_cast<int>(i) == index ? kTabOn : kButton;
    }

    static void DeclareMethods(engine::MethodTable& table) {
        table.Add("ShowPage", &SettingsPages::ShowPage);
    }
};

template <class Setter>
Setter* SettingRow(SceneObject& panel, const std::string& caption, float y,
                   std::vector<std::string> options, const char* method) {
    Label(panel, caption + " Caption", {0.5f, 1.0f}, {-150.0f, y}, {180.0f, 28.0f}, 14, caption,
          kDim);
    SceneObject* object = MakeRect(panel, caption, {0.5f, 1.0f}, {90.0f, y}, {260.0f, 28.0f});
    object->AddComponent<engine::Image>()->color = kButton;
    auto* dropdown = object->AddComponent<engine::Dropdown>();
    for (std::string& option : options) dropdown->options.push_back({std::move(option), nullptr});
    auto* setter = object->AddComponent<Setter>();
    dropdown->onValueChanged.Add(setter, method);
    return setter;
}

void SceneButton(SceneObject& panel, const std::string& caption, Vector2 position,
                 VELK_UI_SceneSelector::DemoScene scene) {
    SceneObject* object = MakeRect(panel, caption, {0.5f, 0.0f}, position, {128.0f, 30.0f});
    object->AddComponent<engine::Image>()->color = kButton;
    auto* button = object->AddComponent<engine::Button>();
    auto* selector = object->AddComponent<VELK_UI_SceneSelector>();
    selector->demoScene = scene;
    button->onClick.Add(selector, "OnClick");
    Label(*object, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {128.0f, 30.0f}, 12, caption);
}

SceneObject* TabButton(SceneObject& panel, const std::string& caption, float x,
                       SettingsPages& pages, int page) {
    SceneObject* object =
        MakeRect(panel, caption + " Tab", {0.5f, 1.0f}, {x, -62.0f}, {128.0f, 26.0f});
    pages.tabs.emplace_back(object->AddComponent<engine::Image>());
    object->AddComponent<engine::Button>()->onClick.Add(&pages, "ShowPage", page);
    Label(*object, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {128.0f, 26.0f}, 13, caption);
    return object;
}

// A page fills the panel, so its pieces are placed as on the panel itself.
SceneObject* Page(SceneObject& panel, const std::string& name, SettingsPages& pages) {
    SceneObject* page = MakeRect(panel, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 420.0f});
    pages.pages.emplace_back(page);
    return page;
}

void BuildGeneralPage(SceneObject& p) {
    SettingRow<VELK_UI_SetAudio>(p, "Audio", -100.0f, {"On", "Paused"}, "SetAudio");
    SettingRow<VELK_UI_SetBehaviorType>(
        p, "Behavior", -134.0f, {"Simulation", "Racing", "Arcade", "Drift"}, "SetBehaviorType");
    SettingRow<VELK_UI_SetGearbox>(p, "Gearbox", -168.0f, {"Automatic", "D/N/R/P", "Manual"},
                                   "GetGearbox");
    SettingRow<VELK_UI_SetMobileController>(p, "Mobile controls", -202.0f,
                                            {"Touch screen", "Gyro", "Steering wheel", "Joystick"},
                                            "SetMobileController");
    SettingRow<VELK_UI_SetQuality>(p, "Quality", -236.0f, {"Low", "Medium", "High"},
                                   "SetQualityLevel");
    Label(p, "Scenes", {0.5f, 0.0f}, {0.0f, 140.0f}, {400.0f, 24.0f}, 14, "Demo scenes", kDim);
    using Scene = VELK_UI_SceneSelector::DemoScene;
    SceneButton(p, "Menu", {-200.0f, 104.0f}, Scene::AIO);
    SceneButton(p, "City", {-66.0f, 104.0f}, Scene::City);
    SceneButton(p, "Select car", {66.0f, 104.0f}, Scene::CitySelectVehicle);
    SceneButton(p, "Crash props", {200.0f, 104.0f}, Scene::Damage);
    SceneButton(p, "Transport", {-200.0f, 64.0f}, Scene::Transport);
    SceneButton(p, "Arcade", {-66.0f, 64.0f}, Scene::Blank);
    SceneButton(p, "API examples", {66.0f, 64.0f}, Scene::BlankAPI);
    SceneButton(p, "Showroom", {200.0f, 64.0f}, Scene::BlankCustomization);
    SceneButton(p, "AI circuit", {0.0f, 24.0f}, Scene::BlankOverrideInputs);
}

// The first binding of an action on a device ("<Keyboard>", "<Gamepad>"); a composite counts
// as its first part's device. Empty when the action has none there.
std::string BindingOn(const engine::InputAction& action, std::string_view device) {
    const auto& bindings = action.Bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].isPartOfComposite) continue;
        const std::string& path = bindings[i].isComposite && i + 1 < bindings.size()
                                      ? bindings[i + 1].path
                                      : bindings[i].path;
        if (path.starts_with(device)) return bindings[i].id;
    }
    return {};
}

struct RebindShared {
    std::shared_ptr<engine::InputActionAsset> actions;
    engine::Text* label = nullptr;
};

// One binding's cell: a button with the binding's text (or its pad icon) that starts the
// rebind, and a reset beside it.
VELK_UI_RebindInput* RebindCell(SceneObject& page, const RebindShared& shared,
                                const std::string& action, const std::string& column,
                                const std::string& bindingId, Vector2 position) {
    SceneObject* cell = MakeRect(page, action.substr(action.find('/') + 1) + " " + column,
                                 {0.5f, 1.0f}, position, {190.0f, 28.0f});
    cell->SetActive(false);
    auto* row = cell->AddComponent<VELK_UI_RebindInput>();

    SceneObject* rebind = MakeRect(*cell, "Rebind", {0.5f, 0.5f}, {-28.0f, 0.0f}, {132.0f, 26.0f});
    rebind->AddComponent<engine::Image>()->color = kButton;
    rebind->AddComponent<engine::Button>()->onClick.Add(row, "StartInteractiveRebind");
    row->m_BindingText =
        Label(*rebind, "ActionBindingText", {0.5f, 0.5f}, {0.0f, 0.0f}, {132.0f, 26.0f}, 13);
    engine::Image* icon = Panel(*rebind, "ActionBindingIcon", {0.5f, 0.5f}, {0.0f, 0.0f},
                                {24.0f, 24.0f}, Color(1.0f, 1.0f, 1.0f, 1.0f));
    icon->raycastTarget = false;
    icon->object().SetActive(false);

    SceneObject* reset = MakeRect(*cell, "Reset", {0.5f, 0.5f}, {68.0f, 0.0f}, {50.0f, 26.0f});
    reset->AddComponent<engine::Image>()->color = kButton;
    reset->AddComponent<engine::Button>()->onClick.Add(row, "ResetToDefault");
    Label(*reset, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 26.0f}, 11, "Reset", kDim);

    row->m_Action = {shared.actions, action};
    row->m_BindingId = bindingId;
    row->m_ActionLabel = shared.label;
    cell->SetActive(true);
    return row;
}

// The driving actions a player rebinds, a line each: its name, its key and its pad control.
void BuildControlsPage(SceneObject& p) {
    const std::shared_ptr<VELK_InputActions> asset = VELK_InputActions::Instance();
    if (!asset || !asset->inputActions) return;
    auto* icons = p.AddComponent<VELK_GamepadIcons>();
    icons->xbox = GamepadIconSprites();
    icons->ps4 = icons->xbox;

    Label(p, "Action Header", {0.5f, 1.0f}, {-205.0f, -98.0f}, {130.0f, 20.0f}, 12, "Action", kDim);
    Label(p, "Keyboard Header", {0.5f, 1.0f}, {-20.0f, -98.0f}, {190.0f, 20.0f}, 12, "Keyboard",
          kDim);
    Label(p, "Gamepad Header", {0.5f, 1.0f}, {175.0f, -98.0f}, {190.0f, 20.0f}, 12, "Gamepad",
          kDim);

    RebindShared shared;
    shared.actions = asset->inputActions;
    std::vector<VELK_UI_RebindInput*> rows;
    const char* actions[] = {"Throttle",    "Brake",         "Steering", "Handbrake",
                             "GearShiftUp", "GearShiftDown", "NOS",      "StartEngine"};
    float y = -124.0f;
    for (const char* name : actions) {
        const std::string path = std::string("Vehicle/") + name;
        const engine::InputAction* action = shared.actions->FindAction(path);
        if (!action) continue;
        shared.label =
            Label(p, std::string(name) + " Label", {0.5f, 1.0f}, {-205.0f, y}, {130.0f, 26.0f}, 13);
        for (auto [column, device, x] : {std::tuple{"Keyboard", "<Keyboard>", -20.0f},
                                         std::tuple{"Gamepad", "<Gamepad>", 175.0f}}) {
            const std::string id = BindingOn(*action, device);
            if (!id.empty()) rows.push_back(RebindCell(p, shared, path, column, id, {x, y}));
        }
        y -= 31.0f;
    }

    SceneObject* resetAll = MakeRect(p, "Reset All", {0.5f, 0.0f}, {0.0f, 26.0f}, {180.0f, 28.0f});
    resetAll->AddComponent<engine::Image>()->color = kButton;
    auto* reset = resetAll->AddComponent<VELK_UI_RebindInputReset>();
    for (VELK_UI_RebindInput* row : rows) reset->rebindInputs.emplace_back(row);
    resetAll->AddComponent<engine::Button>()->onClick.Add(reset, "OnClick");
    Label(*resetAll, "Caption", {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 28.0f}, 13,
          "Reset all to defaults");

    // Last on the page, so it is drawn over the rows: while a rebind waits, the prompt covers them
    // and takes the pointer.
    engine::Image* overlay = Panel(p, "Rebind Overlay", {0.5f, 0.5f}, {0.0f, -24.0f},
                                   {560.0f, 372.0f}, Color(0.03f, 0.04f, 0.06f, 0.94f));
    engine::Text* prompt = Label(overlay->object(), "Prompt", {0.5f, 0.5f}, {0.0f, 0.0f},
                                 {520.0f, 40.0f}, 18, "Waiting for input...");
    overlay->object().SetActive(false);
    for (VELK_UI_RebindInput* row : rows) {
        row->m_RebindOverlay = &overlay->object();
        row->m_RebindText = prompt;
    }
}

SceneObject* BuildSettingsPanel(SceneObject& canvas) {
    engine::Image* panel = Panel(canvas, "Settings", {0.5f, 0.5f}, {0.0f, 20.0f}, {560.0f, 420.0f},
                                 Color(0.05f, 0.06f, 0.08f, 0.9f));
    SceneObject& p = panel->object();
    Label(p, "Title", {0.5f, 1.0f}, {0.0f, -28.0f}, {400.0f, 30.0f}, 20, "Settings");
    auto* pages = p.AddComponent<SettingsPages>();
    TabButton(p, "General", -70.0f, *pages, 0);
    TabButton(p, "Controls", 70.0f, *pages, 1);
    BuildGeneralPage(*Page(p, "General", *pages));
    BuildControlsPage(*Page(p, "Controls", *pages));
    pages->ShowPage(0);
    return &p;
}

SceneObject* BuildDashboard() {
    SceneObject* canvas = MakeCanvas("VELK_Dashboard", 10, kReference);
    // Drags on the open screen orbit the camera; the widgets above it take their own presses.
    SceneObject* drag = MakeRect(*canvas, "Drag Area", {0.5f, 0.5f}, {0.0f, 0.0f}, kReference);
    drag->AddComponent<engine::Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    drag->AddComponent<VELK_UI_Drag>();

    auto* ui = canvas->AddComponent<VELK_UIManager>();
    SceneObject* dash = MakeRect(*canvas, "Dashboard", {0.5f, 0.5f}, {0.0f, 0.0f}, kReference);
    ui->dashboard = dash;
    Panel(*dash, "Cluster", {0.0f, 0.0f}, {190.0f, 92.0f}, {360.0f, 160.0f});

    // Rev gauge: a dial plate and a needle turning about its lower end.
    Panel(*dash, "Dial", {0.0f, 0.0f}, {90.0f, 92.0f}, {128.0f, 128.0f},
          Color(1.0f, 1.0f, 1.0f, 0.08f));
    SceneObject* needle = MakeRect(*dash, "Needle", {0.0f, 0.0f}, {90.0f, 92.0f}, {4.0f, 58.0f});
    needle->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.0f};
    needle->AddComponent<engine::Image>()->color = Color(1.0f, 0.32f, 0.2f, 1.0f);
    // At rest the needle points down-left; 8,000 rpm sweeps it 196 degrees clockwise.
    needle->transform().SetLocalEulerAngles({0.0f, 0.0f, 135.0f});
    ui->speedometer.needle = needle;
    ui->RPMText = Label(*dash, "RPM", {0.0f, 0.0f}, {90.0f, 50.0f}, {100.0f, 20.0f}, 13, "0", kDim);

    ui->speedText = Label(*dash, "Speed", {0.0f, 0.0f}, {250.0f, 122.0f}, {140.0f, 56.0f}, 44, "0");
    Label(*dash, "Unit", {0.0f, 0.0f}, {250.0f, 88.0f}, {140.0f, 18.0f}, 12, "km/h", kDim);
    ui->gearText = Label(*dash, "Gear", {0.0f, 0.0f}, {330.0f, 122.0f}, {40.0f, 56.0f}, 36, "N",
                         Color(1.0f, 0.78f, 0.3f, 1.0f));

    ui->ABS = Lamp(*dash, "ABS", {170.0f, 58.0f});
    ui->ESP = Lamp(*dash, "ESP", {226.0f, 58.0f});
    ui->TCS = Lamp(*dash, "TCS", {282.0f, 58.0f});
    ui->headlights = Lamp(*dash, "Lights", {338.0f, 58.0f});
    ui->left = Lamp(*dash, "<", {170.0f, 164.0f});
    ui->right = Lamp(*dash, ">", {226.0f, 164.0f});
    ui->NOS = Gauge(*dash, "NOS", {250.0f, 34.0f}, Color(0.3f, 0.7f, 1.0f, 1.0f));
    ui->gas = Gauge(*dash, "Fuel", {250.0f, 20.0f}, Color(1.0f, 0.75f, 0.25f, 1.0f));

    engine::Text* rec = Label(*dash, "Recording", {0.5f, 1.0f}, {-40.0f, -20.0f}, {80.0f, 20.0f},
                              14, "REC", Color(1.0f, 0.25f, 0.25f, 1.0f));
    ui->recording = &rec->object();
    ui->recording->SetActive(false);
    engine::Text* replay = Label(*dash, "Replaying", {0.5f, 1.0f}, {40.0f, -20.0f}, {80.0f, 20.0f},
                                 14, "REPLAY", Color(0.3f, 0.9f, 0.4f, 1.0f));
    ui->replaying = &replay->object();
    ui->replaying->SetActive(false);

    using Type = VELK_UI_DashboardButton::ButtonType;
    const Vector2 br{1.0f, 0.0f};
    DashboardButton(*dash, "Engine", br, {-260.0f, 130.0f}, Type::StartEngine);
    DashboardButton(*dash, "Lights", br, {-160.0f, 130.0f}, Type::Headlights, true);
    DashboardButton(*dash, "Camera", br, {-60.0f, 130.0f}, Type::ChangeCamera);
    DashboardButton(*dash, "ABS", br, {-260.0f, 90.0f}, Type::ABS, true);
    DashboardButton(*dash, "ESP", br, {-160.0f, 90.0f}, Type::ESP, true);
    DashboardButton(*dash, "Options", br, {-60.0f, 90.0f}, Type::Options);
    ui->gearUp = DashboardButton(*dash, "Gear +", br, {-160.0f, 40.0f}, Type::GearUp);
    ui->gearDown = DashboardButton(*dash, "Gear -", br, {-260.0f, 40.0f}, Type::GearDown);

    SceneObject* dnrp = MakeRect(*dash, "DNRP", br, {-60.0f, 40.0f}, {92.0f, 24.0f});
    dnrp->AddComponent<engine::Image>()->color = kButton;
    auto* slider = dnrp->AddComponent<engine::Slider>();
    slider->SetMaxValue(3.0f);
    slider->SetWholeNumbers(true);
    dnrp->AddComponent<VELK_UI_DashboardSlider>();
    Label(*dnrp, "Caption", {0.5f, 1.0f}, {0.0f, 10.0f}, {92.0f, 16.0f}, 10, "D  N  R  P", kDim);
    ui->dnrp = dnrp;

    // Information pop-up, top centre.
    auto* informer = canvas->AddComponent<VELK_UI_Informer>();
    engine::Image* popup =
        Panel(*canvas, "Informer", {0.5f, 1.0f}, {0.0f, -60.0f}, {420.0f, 36.0f});
    informer->cGroup = popup->object().AddComponent<engine::CanvasGroup>();
    informer->informerText =
        Label(popup->object(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 36.0f}, 16);
    informer->informerText->object().AddComponent<engine::Animator>();
    popup->object().SetActive(false);

    SceneObject* settings = BuildSettingsPanel(*canvas);
    ui->settings = settings;
    settings->SetActive(false);
    ui->customization = BuildModificationPanel(*canvas);
    ui->customization->SetActive(false);
    return canvas;
}

SceneObject* BuildTelemetry() {
    SceneObject* canvas = MakeCanvas("VELKTelemetry", 20, kReference);
    auto* telemetry = canvas->AddComponent<VELK_Telemetry>();
    Panel(*canvas, "Wheels Panel", {0.0f, 1.0f}, {300.0f, -96.0f}, {600.0f, 176.0f});
    const char* wheels[] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
        VELK_Telemetry::WheelInfo& row = telemetry->wheelInfos.emplace_back();
        const float x = 12.0f + 148.0f * static_cast<float>(i) + 70.0f;
        engine::Ref<engine::Text>* labels[] = {
            &row.wheelName,      &row.RPM_Wheel,     &row.Torque_Wheel,
            &row.Brake_Wheel,    &row.Force_Wheel,   &row.Angle_Wheel,
            &row.Sideways_Wheel, &row.Forward_Wheel, &row.GroundHit_Wheel};
        float y = -20.0f;
        for (engine::Ref<engine::Text>* label : labels) {
            *label = Label(*canvas, std::string(wheels[i]) + " Row", {0.0f, 1.0f}, {x, y},
                           {144.0f, 16.0f}, 11);
            y -= 17.0f;
        }
    }
    Panel(*canvas, "Vehicle Panel", {1.0f, 1.0f}, {-130.0f, -186.0f}, {250.0f, 356.0f});
    engine::Ref<engine::Text>* block[] = {
        &telemetry->ABS,         &telemetry->ESP,           &telemetry->TCS,
        &telemetry->wheelSpeed,  &telemetry->physicalSpeed, &telemetry->engineRPM,
        &telemetry->gear,        &telemetry->finalTorque,   &telemetry->controllable,
        &telemetry->throttle_P,  &telemetry->steer_P,       &telemetry->brake_P,
        &telemetry->handbrake_P, &telemetry->clutch_P,      &telemetry->throttle_V,
        &telemetry->steer_V,     &telemetry->brake_V,       &telemetry->handbrake_V,
        &telemetry->clutch_V};
    float y = -20.0f;
    for (engine::Ref<engine::Text>* label : block) {
        *label = Label(*canvas, "Vehicle Row", {1.0f, 1.0f}, {-130.0f, y}, {236.0f, 16.0f}, 11);
        y -= 17.5f;
    }
    return canvas;
}

}  // namespace

std::shared_ptr<engine::Template> DashboardTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"VELK_Dashboard", &BuildDashboard});
}

std::shared_ptr<engine::Template> TelemetryTemplate() {
    return std::make_shared<engine::Template>(engine::Template{"VELKTelemetry", &BuildTelemetry});
}

void RegisterFrameworkUI() {
    engine::Resources::Register(std::string(kDashboardPath), DashboardTemplate());
    engine::Resources::Register(std::string(kTelemetryPath), TelemetryTemplate());
}

}  // namespace content
