#include "engine/desktop/SceneIndex.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SceneObject;
using engine::desktop::SceneIndex;

class Index : public testing_support::EngineTest {};

TEST_F(Index, TheSceneIsWalkedOncePerChangeOfItsStructure) {
    SceneObject* car = SceneObject::Create("Car");
    car->AddComponent<engine::MeshRenderer>();
    SceneObject* lamp = SceneObject::Create("Lamp");
    lamp->transform().SetParent(&car->transform());
    lamp->AddComponent<engine::Light>();
    SceneObject* hud = SceneObject::Create("Hud");
    hud->AddComponent<engine::Canvas>();
    SceneObject* panel = SceneObject::Create("Panel");
    panel->transform().SetParent(&hud->transform());
    panel->AddComponent<engine::Canvas>();
    SceneObject* spare = SceneObject::Create("Spare camera");
    spare->AddComponent<engine::Camera>();
    spare->SetActive(false);

    SceneIndex index;
    EXPECT_TRUE(index.Refresh());
    EXPECT_FALSE(index.Refresh()) << "nothing changed";
    EXPECT_EQ(index.Walks(), 1);
    EXPECT_EQ(index.meshRenderers.size(), 1u);
    EXPECT_EQ(index.lights.size(), 1u);
    ASSERT_EQ(index.rootCanvases.size(), 1u) << "a canvas inside another is not a root";
    EXPECT_EQ(&index.rootCanvases[0]->object(), hud);
    EXPECT_EQ(index.cameras.size(), 1u) << "cameras are sized while inactive too";

    // A component's own switch is no change of structure: the lists keep it, readers check it.
    lamp->GetComponent<engine::Light>()->SetEnabled(false);
    EXPECT_FALSE(index.Refresh());

    struct Case {
        const char* what;
        void (*change)(SceneObject& car, SceneObject& lamp);
        std::size_t lights;
    };
    const Case cases[] = {
        {"the lamp's object switched off", [](SceneObject&, SceneObject& l) { l.SetActive(false); },
         0},
        {"and on again", [](SceneObject&, SceneObject& l) { l.SetActive(true); }, 1},
        {"a second lamp", [](SceneObject& c, SceneObject&) { c.AddComponent<engine::Light>(); }, 2},
        {"the car destroyed", [](SceneObject& c, SceneObject&) { engine::Destroy(&c); }, 0},
    };
    int walks = index.Walks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*car, *lamp);
        Tick();
        EXPECT_TRUE(index.Refresh());
        EXPECT_EQ(index.Walks(), ++walks);
        EXPECT_EQ(index.lights.size(), c.lights);
    }
}

}  // namespace
