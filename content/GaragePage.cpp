#include "content/GaragePage.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/SceneParts.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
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
#include "game-scripts/OpenPageButton.h"
#include "game-scripts/UIManager.h"
#include "game-scripts/UIPage.h"
#include "game-scripts/garage/CarTuningEditor.h"
#include "game-scripts/garage/CategoryButton.h"
#include "game-scripts/garage/CustomizePanel.h"
#include "game-scripts/garage/GarageCameraRig.h"
#include "game-scripts/garage/GridLayout.h"
#include "game-scripts/garage/MoneyText.h"
#include "game-scripts/garage/MouseLookImage.h"
#include "game-scripts/garage/SuspensionPanel.h"
#include "game-scripts/garage/VehicleColorButton.h"
#include "game-scripts/garage/VehicleColorPanel.h"
#include "game-scripts/garage/VehicleManager.h"
#include "game-scripts/garage/VehicleRimButton.h"
#include "game-scripts/garage/VehicleRimsPanel.h"
#include "vehicle-framework/core/VELK.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kReferenceHeight = 720.0f;
constexpr float kMargin = 24.0f;
constexpr float kHeaderHeight = 72.0f;
constexpr Vector2 kPanelSize{400.0f, 488.0f};
constexpr float kContentTop = -(kHeaderHeight + kMargin);

const Color kPanel{0.08f, 0.09f, 0.11f, 0.88f};
const Color kTabIdle{0.16f, 0.17f, 0.2f, 0.92f};
const Color kAccent{0.95f, 0.45f, 0.1f, 1.0f};
const Color kTrack{0.24f, 0.26f, 0.3f, 1.0f};
const Color kTextColor{0.94f, 0.95f, 0.97f, 1.0f};
const Color kMuted{0.62f, 0.65f, 0.7f, 1.0f};

// Lengths and font sizes below are pixels of a 1280 × 720 canvas; `scale` turns them into the
// pixels of the canvas the page goes on (by its height, as the screen scales a canvas), and every
// block is anchored to an edge, so a wider or narrower screen keeps the panels in their corners.
class PageBuilder {
public:
    explicit PageBuilder(float scale) : scale_(scale) {}

    float Px(float v) const { return v * scale_; }
    Vector2 Px(Vector2 v) const { return v * scale_; }
    int Font(int size) const { return static_cast<int>(std::nearbyint(size * scale_)); }

    // A widget under `parent` at point anchors: `anchor` in the parent, `pivot` in itself.
    SceneObject* Widget(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                        Vector2 position, Vector2 size) const {
        SceneObject* widget = SceneObject::Create(name);
        widget->transform().SetParent(&parent.transform(), false);
        auto* rect = widget->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = anchor;
        rect->pivot = pivot;
        rect->anchoredPosition = Px(position);
        rect->sizeDelta = Px(size);
        return widget;
    }

    // A widget covering its parent.
    static SceneObject* Fill(SceneObject& parent, const std::string& name) {
        SceneObject* widget = SceneObject::Create(name);
        widget->transform().SetParent(&parent.transform(), false);
        auto* rect = widget->AddComponent<engine::RectTransform>();
        rect->anchorMin = Vector2(0.0f);
        rect->anchorMax = Vector2(1.0f);
        rect->sizeDelta = Vector2(0.0f);
        return widget;
    }

    static engine::Image* Paint(SceneObject& widget, const Color& color) {
        auto* image = widget.AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    engine::Text* Label(SceneObject& widget, const std::string& text, int fontSize,
                        const Color& color = kTextColor) const {
        auto* label = widget.AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = Font(fontSize);
        label->color = color;
        // Labels only show; the widget under them takes the pointer.
        label->raycastTarget = false;
        return label;
    }

    // A label in its own child filling the parent, as buttons carry their text.
    engine::Text* Caption(SceneObject& parent, const std::string& text, int fontSize) const {
        return Label(*Fill(parent, "Label"), text, fontSize);
    }

    SceneObject* Panel(SceneObject& area, const std::string& name, const std::string& title,
                       bool shown) const {
        SceneObject* panel = Fill(area, name);
        Paint(*panel, kPanel);
        Label(*Widget(*panel, "Title", Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f),
                      Vector2(0.0f, -12.0f), Vector2(kPanelSize.x - 2 * kMargin, 40.0f)),
              title, 24);
        // Only the first tab shows at start; the others start when first opened.
        panel->SetActive(shown);
        return panel;
    }

    // One row of a slider list: the name on the left, the slider on the right.
    engine::Slider* SliderRow(SceneObject& panel, int row, const std::string& name, float minimum,
                              float maximum) const {
        const float y = -72.0f - row * 64.0f;
        Label(*Widget(panel, name + "Label", Vector2(0.0f, 1.0f), Vector2(0.0f, 0.5f),
                      Vector2(kMargin, y), Vector2(150.0f, 40.0f)),
              name, 18, kMuted);
        SceneObject* widget =
            Widget(panel, name + "Slider", Vector2(1.0f, 1.0f), Vector2(1.0f, 0.5f),
                   Vector2(-kMargin, y), Vector2(196.0f, 28.0f));
        Paint(*widget, kTrack);
        auto* slider = widget->AddComponent<engine::Slider>();
        slider->SetMinValue(minimum);
        slider->SetMaxValue(maximum);
        return slider;
    }

    SceneObject* ButtonGrid(SceneObject& panel, Vector2 cell, int columns) const {
        SceneObject* grid = Widget(panel, "Buttons", Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f),
                                   Vector2(kMargin, -72.0f),
                                   Vector2(kPanelSize.x - 2 * kMargin, kPanelSize.y - 96.0f));
        auto* layout = grid->AddComponent<GridLayout>();
        layout->cellSize = Px(cell);
        layout->spacing = Px(Vector2(16.0f));
        layout->columns = columns;
        return grid;
    }

    std::shared_ptr<engine::Template> SwatchTemplate() const {
        const PageBuilder ui = *this;
        return std::make_shared<engine::Template>(engine::Template{
            "ColorSwatch", [ui] {
                SceneObject* swatch = SceneObject::Create("ColorSwatch");
                swatch->AddComponent<engine::RectTransform>()->sizeDelta = ui.Px(Vector2(72.0f));
                Paint(*swatch, kTrack);
                swatch->AddComponent<engine::Button>();
                SceneObject* colour = ui.Widget(*swatch, "Colour", Vector2(0.5f), Vector2(0.5f),
                                                Vector2(0.0f), Vector2(60.0f));
                engine::Image* image = Paint(*colour, Color::White());
                // The frame around it takes the press.
                image->raycastTarget = false;
                swatch->AddComponent<VehicleColorButton>()->colorImage = image;
                return swatch;
            }});
    }

    std::shared_ptr<engine::Template> RimButtonTemplate() const {
        const PageBuilder ui = *this;
        return std::make_shared<engine::Template>(
            engine::Template{"RimButton", [ui] {
                                 SceneObject* rim = SceneObject::Create("RimButton");
                                 rim->AddComponent<engine::RectTransform>()->sizeDelta =
                                     ui.Px(Vector2(96.0f, 56.0f));
                                 Paint(*rim, kTrack);
                                 rim->AddComponent<engine::Button>();
                                 engine::Text* label = ui.Caption(*rim, "Rim", 18);
                                 rim->AddComponent<VehicleRimButton>()->label = label;
                                 return rim;
                             }});
    }

    void Panels(SceneObject& area, CustomizePanel& customize) const {
        SceneObject* paint = Panel(area, "PaintPanel", "Paint", true);
        auto* colours = paint->AddComponent<VehicleColorPanel>();
        colours->colorButton = SwatchTemplate();
        colours->buttonsParent = &ButtonGrid(*paint, Vector2(72.0f), 4)->transform();

        SceneObject* rims = Panel(area, "RimsPanel", "Rims", false);
        auto* rimList = rims->AddComponent<VehicleRimsPanel>();
        rimList->rimButton = RimButtonTemplate();
        rimList->buttonsParent = &ButtonGrid(*rims, Vector2(96.0f, 56.0f), 3)->transform();

        SceneObject* suspension = Panel(area, "SuspensionPanel", "Suspension", false);
        auto* geometry = suspension->AddComponent<SuspensionPanel>();
        // The panel sets the far ends and the heights' range when it starts.
        geometry->frontCampberSlider = SliderRow(*suspension, 0, "Front camber", -20.0f, 20.0f);
        geometry->rearCampberSlider = SliderRow(*suspension, 1, "Rear camber", -20.0f, 20.0f);
        geometry->frontHeightSlider = SliderRow(*suspension, 2, "Front height", 0.02f, 0.5f);
        geometry->rearHeightSlider = SliderRow(*suspension, 3, "Rear height", 0.02f, 0.5f);
        geometry->frontOffset = SliderRow(*suspension, 4, "Front offset", -0.2f, 0.2f);
        geometry->rearOffset = SliderRow(*suspension, 5, "Rear offset", -0.2f, 0.2f);

        SceneObject* tuning = Panel(area, "TuningPanel", "Tuning", false);
        auto* editor = tuning->AddComponent<CarTuningEditor>();
        editor->powerSlider = SliderRow(*tuning, 0, "Power", 50.0f, 600.0f);
        editor->steerSlider = SliderRow(*tuning, 1, "Steering", 0.0f, 1.0f);
        editor->gripSlider = SliderRow(*tuning, 2, "Grip", 0.5f, 2.0f);
        editor->massSlider = SliderRow(*tuning, 3, "Mass", 600.0f, 3000.0f);
        editor->suspensionSlider = SliderRow(*tuning, 4, "Suspension", 10000.0f, 80000.0f);

        for (SceneObject* panel : {paint, rims, suspension, tuning})
            customize.panels.emplace_back(panel);
    }

    void Tabs(SceneObject& page, CustomizePanel& customize) const {
        const char* names[] = {"Paint", "Rims", "Suspension", "Tuning"};
        for (int k = 0; k < 4; ++k) {
            SceneObject* tab = Widget(
                page, std::string("Tab") + names[k], Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f),
                Vector2(kMargin, kContentTop - k * 68.0f), Vector2(220.0f, 56.0f));
            auto* category = tab->AddComponent<CategoryButton>();
            category->categoryImage = Paint(*tab, kTabIdle);
            tab->AddComponent<engine::Button>()->onClick.Add(&customize, "openpanel", std::any(k));
            SceneObject* icon = Widget(*tab, "Icon", Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f),
                                       Vector2(16.0f, 0.0f), Vector2(24.0f));
            category->categorySprite = Paint(*icon, kMuted);
            category->categorySprite->raycastTarget = false;
            Label(*Widget(*tab, "Label", Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f),
                          Vector2(52.0f, 0.0f), Vector2(156.0f, 40.0f)),
                  names[k], 20);
            customize.buttons.emplace_back(category);
        }
    }

    SceneObject* Header(SceneObject& page) const {
        SceneObject* header = Widget(page, "Header", Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f),
                                     Vector2(0.0f), Vector2(0.0f, kHeaderHeight));
        auto* rect = header->GetComponent<engine::RectTransform>();
        rect->anchorMin = Vector2(0.0f, 1.0f);
        rect->anchorMax = Vector2(1.0f, 1.0f);
        Paint(*header, kPanel);
        Label(*Widget(*header, "Title", Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f),
                      Vector2(168.0f, 0.0f), Vector2(240.0f, 48.0f)),
              "GARAGE", 32);
        Label(*Widget(*header, "MoneyCaption", Vector2(1.0f, 0.5f), Vector2(1.0f, 0.5f),
                      Vector2(-232.0f, 0.0f), Vector2(100.0f, 40.0f)),
              "MONEY", 18, kMuted);
        SceneObject* money = Widget(*header, "Money", Vector2(1.0f, 0.5f), Vector2(1.0f, 0.5f),
                                    Vector2(-kMargin, 0.0f), Vector2(200.0f, 48.0f));
        money->AddComponent<MoneyText>()->Text = Label(*money, "0.00", 30);
        return header;
    }

    engine::Button* BackButton(SceneObject& header) const {
        SceneObject* back = Widget(header, "BackButton", Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f),
                                   Vector2(kMargin, 0.0f), Vector2(120.0f, 48.0f));
        Paint(*back, kTrack);
        auto* button = back->AddComponent<engine::Button>();
        Caption(*back, "BACK", 20);
        return button;
    }

    engine::Button* BuyButton(SceneObject& page) const {
        SceneObject* buy = Widget(page, "BuyButton", Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f),
                                  Vector2(-kMargin, kMargin), Vector2(kPanelSize.x, 64.0f));
        Paint(*buy, kAccent);
        auto* button = buy->AddComponent<engine::Button>();
        Caption(*buy, "", 26);
        return button;
    }

private:
    float scale_;
};

// The shown car is a whole vehicle that would take the drive keys like any other, so the stand
// takes the player's control away from whatever car stands on it, before its parts read inputs.
class StandHold : public engine::Component {
public:
    static constexpr int ExecutionOrder = -100;

    engine::Ref<engine::Transform> spawnPoint;

    void OnFrame() override {
        const engine::Transform* point = spawnPoint.Get();
        if (!point) return;
        for (VELK_CarController* car :
             point->object().GetComponentsInChildren<VELK_CarController>(true))
            if (car->canControl) VELK::SetControl(car, false);
    }
};

// A studio round the stand: a tiled floor, walls with a stripe, a ceiling with light panels. Its
// faces look inwards and cast no shadow, so the sun still lights the room as a soft fill.
void BuildStudio(SceneObject& root, float floorY) {
    constexpr float kHalf = 18.0f;
    constexpr float kHeight = 8.0f;
    MeshKit room;
    for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 18; ++j) {
            const float x = -kHalf + 2.0f * static_cast<float>(i);
            const float z = -kHalf + 2.0f * static_cast<float>(j);
            const float shade = (i + j) % 2 == 0 ? 0.34f : 0.3f;
            room.Flat(x, x + 2.0f, z, z + 2.0f, floorY, Color(shade, shade, shade * 1.05f, 1.0f));
        }
    }
    const Vector3 up(0.0f, 1.0f, 0.0f);
    auto wall = [&](Vector3 a, Vector3 b, float y0, float y1, Color colour) {
        const Vector3 inward = -glm::normalize((a + b) * 0.5f);
        room.Facet(a + up * y0, b + up * y0, b + up * y1, inward, colour);
        room.Facet(a + up * y0, b + up * y1, a + up * y1, inward, colour);
    };
    const Vector3 corners[4] = {
        {-kHalf, 0.0f, -kHalf}, {kHalf, 0.0f, -kHalf}, {kHalf, 0.0f, kHalf}, {-kHalf, 0.0f, kHalf}};
    for (int k = 0; k < 4; ++k) {
        const Vector3 a = corners[k];
        const Vector3 b = corners[(k + 1) % 4];
        wall(a, b, floorY, floorY + 0.4f, Color(0.12f, 0.12f, 0.13f, 1.0f));
        wall(a, b, floorY + 0.4f, 2.2f, Color(0.5f, 0.53f, 0.58f, 1.0f));
        wall(a, b, 2.2f, 2.5f, Color(0.85f, 0.4f, 0.08f, 1.0f));
        wall(a, b, 2.5f, kHeight, Color(0.6f, 0.63f, 0.68f, 1.0f));
    }
    room.Facet(Vector3(-kHalf, kHeight, -kHalf), Vector3(kHalf, kHeight, -kHalf),
               Vector3(kHalf, kHeight, kHalf), -up, Color(0.22f, 0.22f, 0.24f, 1.0f));
    room.Facet(Vector3(-kHalf, kHeight, -kHalf), Vector3(kHalf, kHeight, kHalf),
               Vector3(-kHalf, kHeight, kHalf), -up, Color(0.22f, 0.22f, 0.24f, 1.0f));
    Show(*Child(root, "Studio"), room.Build("Studio"), VertexColours())->shadowCastingMode =
        engine::ShadowCastingMode::Off;

    MeshKit panels;
    for (float x : {-6.0f, 0.0f, 6.0f})
        panels.Box(Vector3(x, kHeight - 0.05f, 0.0f), Vector3(1.2f, 0.06f, 14.0f),
                   Color(1.0f, 1.0f, 1.0f, 1.0f));
    auto glow = std::make_shared<engine::Material>("StudioLights");
    glow->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    glow->SetColor("_EmissionColor", Color(0.9f, 0.9f, 0.85f, 1.0f));
    glow->EnableKeyword("_EMISSION");
    Show(*Child(root, "StudioLights"), panels.Build("StudioLights"), glow)->shadowCastingMode =
        engine::ShadowCastingMode::Off;
}

// The turntable the shown car stands on (its top at the spawn point), lit from above.
VehicleManager* BuildStand(SceneObject& sceneRoot) {
    SceneObject* root = Child(sceneRoot, "VehicleManager");
    auto* manager = root->AddComponent<VehicleManager>();

    const Vector3 size(6.5f, 0.2f, 6.5f);
    SceneObject* stand = Child(*root, "Stand", Vector3(0.0f, -0.5f * size.y, 0.0f));
    stand->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshBuilder::Box(size));
    auto material = std::make_shared<engine::Material>("Stand");
    material->SetColor(Color(0.3f, 0.31f, 0.34f, 1.0f));
    stand->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    stand->AddComponent<engine::BoxCollider>()->SetSize(size);

    // The showroom floor round it, a little lower, inside the studio's walls.
    const Vector3 floorSize(80.0f, 0.2f, 80.0f);
    SceneObject* floor = Child(*root, "Floor", Vector3(0.0f, -size.y - 0.5f * floorSize.y, 0.0f));
    floor->AddComponent<engine::BoxCollider>()->SetSize(floorSize);
    BuildStudio(*root, -size.y);

    auto* lamp =
        Child(*root, "StandLight", Vector3(0.0f, 5.0f, 0.0f))->AddComponent<engine::Light>();
    lamp->range = 14.0f;
    lamp->intensity = 1.4f;

    SceneObject* spawn = Child(*root, "SpawnPoint");
    // A three-quarter view of the front from the camera's start.
    spawn->transform().SetLocalRotation(engine::Euler(Vector3(0.0f, 150.0f, 0.0f)));
    manager->spawnPoint = &spawn->transform();
    root->AddComponent<StandHold>()->spawnPoint = &spawn->transform();
    return manager;
}

// The menu's own view when it has one, else a camera of the garage's; either way the rig turns
// it round the stand.
GarageCameraRig* BuildCamera(SceneObject& sceneRoot, engine::Transform& target) {
    SceneObject* view = nullptr;
    engine::Camera* main = engine::Camera::Main();
    // While a scene is being built its cameras are not enabled yet, so Main() cannot see them.
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>(true))
        if (!main && camera->object().CompareTag("MainCamera")) main = camera;
    if (main) {
        view = &main->object();
        if (engine::FindObjectsOfType<engine::AudioListener>(true).empty())
            view->AddComponent<engine::AudioListener>();
    } else {
        view = Child(sceneRoot, "GarageCamera");
        view->SetTag("MainCamera");
        view->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
        view->AddComponent<engine::AudioListener>();
    }
    auto* rig = view->AddComponent<GarageCameraRig>();
    rig->target = &target;
    rig->distance = 9.0f;
    rig->lowHeight = 0.8f;
    rig->highHeight = 5.0f;
    rig->lookHeight = 0.6f;
    rig->verticalValue = 0.25f;
    rig->sideOffset = 1.2f;
    return rig;
}

}  // namespace

void BuildGaragePage(SceneObject& menuCanvas, SceneObject& sceneRoot, UIManager& uiManager,
                     UIPage& mainPage, OpenPageButton& garageButton) {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.BeginBatch();

    VehicleManager* manager = BuildStand(sceneRoot);
    GarageCameraRig* rig = BuildCamera(sceneRoot, *manager->spawnPoint);

    const auto* surface = menuCanvas.GetComponent<engine::Canvas>();
    const PageBuilder ui(surface ? surface->size.y / kReferenceHeight : 1.0f);
    SceneObject* page = PageBuilder::Fill(menuCanvas, "GaragePage");
    // Behind every other widget: a drag anywhere else on the page turns the camera.
    SceneObject* dragArea = PageBuilder::Fill(*page, "DragArea");
    PageBuilder::Paint(*dragArea, Color(0.0f, 0.0f, 0.0f, 0.0f));
    dragArea->AddComponent<MouseLookImage>()->cam = rig;

    SceneObject* header = ui.Header(*page);
    ui.BackButton(*header)->onClick.Add(&uiManager, "ShowPreviousPage");
    SceneObject* area = ui.Widget(*page, "CustomizePanel", Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f),
                                  Vector2(-kMargin, kContentTop), kPanelSize);
    auto* customize = area->AddComponent<CustomizePanel>();
    customize->buttonSelected = kAccent;
    customize->buttonUnselected = kTabIdle;
    customize->selectedColor = kTextColor;
    customize->unselectedColor = kMuted;
    ui.Panels(*area, *customize);
    ui.Tabs(*page, *customize);
    customize->buyButton = ui.BuyButton(*page);

    // The menu shows the page when its button is pressed.
    page->SetActive(false);
    auto* garage = page->AddComponent<UIPage>();
    const auto main = std::find(uiManager.pages.begin(), uiManager.pages.end(), &mainPage);
    uiManager.pages.emplace(main == uiManager.pages.end() ? main : main + 1, garage);
    garageButton.pageToOpen = garage;
    runtime.EndBatch();
}

}  // namespace content
