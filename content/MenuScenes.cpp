#include "content/MenuScenes.h"

#include <memory>
#include <string>
#include <type_traits>

#include "content/GaragePage.h"
#include "content/PlayerCamera.h"
#include "content/UIBuild.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPipelineData.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game-scripts/MapButton.h"
#include "game-scripts/MapSelectButton.h"
#include "game-scripts/MapVariantButton.h"
#include "game-scripts/MapsPanel.h"
#include "game-scripts/MapsVarianPanel.h"
#include "game-scripts/OpenPageButton.h"
#include "game-scripts/SaveManager.h"
#include "game-scripts/UIManager.h"
#include "game-scripts/UIPage.h"
#include "game-scripts/garage/GridLayout.h"
#include "vehicle-framework/core/VELK_SceneManager.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector2;

constexpr Vector2 kChoiceSize{520.0f, 360.0f};
constexpr float kChoiceSpacing = 60.0f;
// The maps, and each map's variants, come in pairs: the row is two choices wide and centred.
constexpr int kChoicesPerRow = 2;

// A picture with its name under it, as a map or a variant is offered.
template <class Choice>
SceneObject* BuildChoiceButton(const char* name) {
    SceneObject* root = SceneObject::Create(name);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kChoiceSize;
    auto* button = root->AddComponent<engine::Button>();
    root->AddComponent<engine::Image>()->color = engine::Color(0.15f, 0.15f, 0.18f, 0.9f);
    auto* picture = MakeRect(*root, "Picture", Vector2(0.5f, 1.0f), Vector2(0.0f, -150.0f),
                             Vector2(480.0f, 270.0f))
                        ->AddComponent<engine::Image>();
    // The map's picture as painted; a choice without one shows white.
    picture->color = engine::Color::White();
    picture->raycastTarget = false;
    engine::Text* label =
        MakeLabel(*root, "Name", "", Vector2(0.5f, 0.0f), Vector2(0.0f, 40.0f), Vector2(480, 60));
    auto* choice = root->AddComponent<Choice>();
    if constexpr (std::is_same_v<Choice, MapButton>) {
        choice->mapNameText = label;
        choice->mapImage = picture;
    } else {
        choice->variantNameText = label;
        choice->variantImage = picture;
    }
    choice->button = button;
    return root;
}

// The list a page's buttons are instantiated under, laid out side by side.
SceneObject* ContentRow(SceneObject& page) {
    const Vector2 size(kChoicesPerRow * kChoiceSize.x + (kChoicesPerRow - 1) * kChoiceSpacing,
                       kChoiceSize.y);
    SceneObject* row = MakeRect(page, "Content", Vector2(0.5f), Vector2(0.0f, -40.0f), size);
    auto* grid = row->AddComponent<GridLayout>();
    grid->cellSize = kChoiceSize;
    grid->spacing = Vector2(kChoiceSpacing);
    grid->columns = kChoicesPerRow;
    return row;
}

void BuildMenuCamera() {
    SceneObject* view = SceneObject::Create("MenuCamera");
    view->SetTag("MainCamera");
    view->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
    // The scene manager looks for the pipeline's data on the main camera, as on the run's.
    view->AddComponent<engine::CameraPipelineData>();
    auto* sun = SceneObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
}

}  // namespace

void RegisterMenuTemplates() {
    engine::Resources::Register(
        std::string(kMapButtonPath),
        std::make_shared<engine::Template>(engine::Template{
            "MapButton", [] { return BuildChoiceButton<MapButton>("MapButton"); }}));
    engine::Resources::Register(
        std::string(kMapVariantButtonPath),
        std::make_shared<engine::Template>(engine::Template{
            "MapVariantButton",
            [] { return BuildChoiceButton<MapVariantButton>("MapVariantButton"); }}));
}

void BuildMenuScene() {
    // Before the garage's vehicle is spawned, so it registers with the scene manager.
    SceneObject::Create("VELK_SceneManager")->AddComponent<VELK_SceneManager>();
    CreateGlobal();
    SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    BuildMenuCamera();

    SceneObject* canvas = MakeCanvas("MenuCanvas");
    auto* pages = SceneObject::Create("UIManager")->AddComponent<UIManager>();

    SceneObject* main = MakePanel(*canvas, "MainPage", false);
    auto* mainPage = main->AddComponent<UIPage>();
    MakeLabel(*main, "Title", "OVERTAKE", Vector2(0.5f, 1.0f), Vector2(0.0f, -160.0f),
              Vector2(900.0f, 160.0f), 110);
    // Below the car on the stand, which the view keeps in the middle of the screen.
    MakeButton(*main, "MapSelectButton", "PLAY", Vector2(0.5f, 0.0f), Vector2(0.0f, 250.0f))
        ->object()
        .AddComponent<MapSelectButton>();
    auto* garageButton =
        MakeButton(*main, "GarageButton", "GARAGE", Vector2(0.5f, 0.0f), Vector2(0.0f, 130.0f))
            ->object()
            .AddComponent<OpenPageButton>();
    main->SetActive(false);
    pages->pages.emplace_back(mainPage);

    SceneObject* stand = SceneObject::Create("Garage");
    BuildGaragePage(*canvas, *stand, *pages, *mainPage, *garageButton);
}

void BuildMapSelectScene() {
    CreateGlobal();
    BuildMenuCamera();
    SceneObject* canvas = MakeCanvas("MapSelectCanvas");
    auto* pages = SceneObject::Create("UIManager")->AddComponent<UIManager>();

    SceneObject* mapsPage = MakePanel(*canvas, "MapsPage", false);
    MakeLabel(*mapsPage, "Title", "CHOOSE A MAP", Vector2(0.5f, 1.0f), Vector2(0.0f, -120.0f),
              Vector2(900.0f, 120.0f), 72);
    auto* maps = mapsPage->AddComponent<MapsPanel>();
    maps->mapPrefab = engine::Resources::Load<engine::Template>(kMapButtonPath);
    maps->contentParent = &ContentRow(*mapsPage)->transform();
    mapsPage->SetActive(false);
    pages->pages.emplace_back(mapsPage->AddComponent<UIPage>());

    SceneObject* variantsPage = MakePanel(*canvas, "VariantsPage", false);
    MakeLabel(*variantsPage, "Title", "CHOOSE A VARIANT", Vector2(0.5f, 1.0f),
              Vector2(0.0f, -120.0f), Vector2(900.0f, 120.0f), 72);
    auto* variants = variantsPage->AddComponent<MapsVarianPanel>();
    variants->mapButtonPrefab = engine::Resources::Load<engine::Template>(kMapVariantButtonPath);
    variants->contentParent = &ContentRow(*variantsPage)->transform();
    MakeButton(*variantsPage, "BackButton", "BACK", Vector2(0.0f, 1.0f), Vector2(220.0f, -70.0f),
               Vector2(300.0f, 90.0f))
        ->onClick.Add(pages, "ShowPreviousPage");
    variantsPage->SetActive(false);
    pages->pages.emplace_back(variants);
    pages->MapVariantsPanel = variants;
}

}  // namespace content
