#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Maps.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game-scripts/MapButton.h"
#include "game-scripts/MapSelectButton.h"
#include "game-scripts/MapVariantButton.h"
#include "game-scripts/MapsVarianPanel.h"
#include "game-scripts/OpenPageButton.h"
#include "game-scripts/UIManager.h"
#include "game-scripts/UIPage.h"
#include "tests/support/VehicleFixture.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

class Menu : public testing_support::VehicleFixture {
protected:
    UIPage* Page(const std::string& name) {
        SceneObject* object = SceneObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<UIPage>();
    }
    std::vector<std::string> Names(const UIManager& manager) {
        std::vector<std::string> names;
        for (const auto& page : manager.pageHistory) names.push_back(page->object().Name());
        return names;
    }
};

TEST_F(Menu, PagesKeepTheirHistoryAndBackSwapsTheLastTwo) {
    auto* manager = SceneObject::Create("UIManager")->AddComponent<UIManager>();
    UIPage* a = Page("A");
    UIPage* b = Page("B");
    UIPage* c = Page("C");
    manager->pages = {a, b, c};
    Tick();
    EXPECT_EQ(manager->currentPage.Get(), a) << "the first page shows at start";
    EXPECT_TRUE(a->object().ActiveSelf());

    manager->ShowPage(b);
    manager->ShowPage(c);
    EXPECT_EQ(Names(*manager), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(b->object().ActiveSelf());
    manager->ShowPreviousPage();
    EXPECT_EQ(manager->currentPage.Get(), b);
    EXPECT_EQ(Names(*manager), (std::vector<std::string>{"A", "C"}));
    manager->ShowPreviousPage();
    EXPECT_EQ(manager->currentPage.Get(), c);
    EXPECT_EQ(Names(*manager), (std::vector<std::string>{"A", "B"}));

    manager->ShowPage(c);
    EXPECT_TRUE(c->object().ActiveSelf()) << "hidden and shown again";
    EXPECT_EQ(Names(*manager), (std::vector<std::string>{"A", "B"}));

    manager->pageHistory.clear();
    manager->ShowPreviousPage();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No previous pages in history."));
    EXPECT_EQ(manager->currentPage.Get(), c);
}

TEST_F(Menu, MisconfiguredManagerAndPageButtonsSayWhy) {
    SceneObject::Create("UIManager")->AddComponent<UIManager>();
    SceneObject::Create("NoButton")->AddComponent<OpenPageButton>();
    SceneObject* noPage = SceneObject::Create("NoPage");
    auto* button = noPage->AddComponent<engine::Button>();
    noPage->AddComponent<OpenPageButton>();
    Tick();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No pages assigned to UIManager."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Button component found on OpenPageButton."));
    button->Click();
    button->Click();
    EXPECT_EQ(log.Count(LogLevel::Error, "No page assigned to OpenPageButton."), 2);
}

// The content's menu and map selection, driven through their own buttons.
class MenuScenes : public testing_support::VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        content::RegisterScenes(rt());
    }
    template <class T>
    T* Find() {
        return engine::FindObjectOfType<T>();
    }
    std::vector<std::string> VariantLabels() {
        std::vector<std::string> labels;
        for (auto* button : engine::FindObjectsOfType<MapVariantButton>())
            labels.push_back(button->variantNameText->text);
        return labels;
    }
};

TEST_F(MenuScenes, FromTheMenuThroughAMapAndItsVariantsIntoTheRun) {
    rt().LoadScene(content::kMenuScene);
    Tick(3);
    ASSERT_NE(Find<MapSelectButton>(), nullptr);
    Find<MapSelectButton>()->GetComponent<engine::Button>()->Click();
    Tick(3);
    ASSERT_EQ(rt().ActiveScene().BuildIndex(), content::kMapSelectScene);

    std::vector<MapButton*> maps = engine::FindObjectsOfType<MapButton>();
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]->mapNameText->text, "Highway");
    maps[0]->button->Click();
    Tick();
    EXPECT_EQ(VariantLabels(), (std::vector<std::string>{"Day", "Night"}));
    // The variants page replaced the maps page; back returns to it.
    EXPECT_EQ(UIManager::Instance()->currentPage.Get(),
              UIManager::Instance()->MapVariantsPanel.Get());
    UIManager::Instance()->ShowPreviousPage();
    maps[1]->button->Click();
    Tick();
    EXPECT_EQ(VariantLabels(), (std::vector<std::string>{"Day", "Rain"})) << "only map 1's";

    UIManager::Instance()->MapVariantsPanel->SpawnVariants(MapsContainer::Map{"Empty", {}, {}});
    Tick();
    EXPECT_TRUE(VariantLabels().empty());

    UIManager::Instance()->ShowPreviousPage();
    maps[1]->button->Click();
    Tick();
    const std::vector<MapVariantButton*> variants = engine::FindObjectsOfType<MapVariantButton>();
    ASSERT_EQ(variants.size(), 2u);
    variants[1]->button->Click();
    Tick();
    EXPECT_EQ(rt().ActiveScene().BuildIndex(), content::kCoastRoadRainScene);
}

TEST_F(MenuScenes, TheGarageButtonOpensTheGaragePageAndBackReturns) {
    rt().LoadScene(content::kMenuScene);
    Tick(3);
    UIManager* manager = UIManager::Instance();
    UIPage* main = manager->currentPage.Get();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->object().Name(), "MainPage");
    OpenPageButton* garage = Find<OpenPageButton>();
    ASSERT_NE(garage, nullptr);
    garage->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(manager->currentPage.Get(), garage->pageToOpen.Get());
    EXPECT_FALSE(main->object().ActiveSelf());
    manager->ShowPreviousPage();
    EXPECT_EQ(manager->currentPage.Get(), main);
}

}  // namespace
