#include "vehicle-framework/customization/VELK_VehicleUpgrade_PaintManager.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/store/Preferences.h"
#include "tests/vehicle-framework/customization/CustomizedCarFixture.h"
#include "vehicle-framework/customization/VELK_Customizer.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Paint.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_Spoiler.h"
#include "vehicle-framework/customization/VELK_VehicleUpgrade_SpoilerManager.h"
#include "vehicle-framework/vehicle/VELK_CarController.h"

namespace {

using customization_test::CustomizedCar;
using engine::Color;

class Paint : public customization_test::CustomizedCarFixture {
protected:
    void SetUp() override {
        CustomizedCarFixture::SetUp();
        car = SpawnCustomized();
        Settle();
        painter = car.paint->paints[0].Get();
        body = car.parts.car->transform()
                   .Find("Model")
                   ->Find("Body")
                   ->object()
                   .GetComponent<engine::MeshRenderer>();
        authored = painter->paintMaterial->color();
    }
    Color BodyColour() const { return body->sharedMaterial()->color(); }
    Color SpoilerColour(int i) const {
        return car.spoilers->spoilers[static_cast<std::size_t>(i)]
            ->bodyRenderer->sharedMaterial()
            ->color();
    }

    CustomizedCar car;
    VELK_VehicleUpgrade_Paint* painter = nullptr;
    engine::MeshRenderer* body = nullptr;
    Color authored;
};

TEST_F(Paint, AFreshLoadoutLeavesTheAuthoredColour) {
    EXPECT_EQ(BodyColour(), authored);
    EXPECT_EQ(car.paint->defaultColors, std::vector<Color>{authored});
}

TEST_F(Paint, PaintingChangesTheRenderersOwnCopiesOnceEachNotTheSharedMaterial) {
    const std::shared_ptr<engine::Material> shared = painter->paintMaterial;
    for (int i = 0; i < 3; ++i) car.paint->Paint(Color::Red());
    EXPECT_EQ(BodyColour(), Color::Red());
    EXPECT_NE(body->sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), authored);
    // Body, cabin, panels and bonnet share the paint: one copy each, however often it is painted.
    EXPECT_EQ(painter->instanceMaterials.size(), 4u);
    EXPECT_EQ(car.customizer->GetLoadout().paint, Color::Red());
}

TEST_F(Paint, ARendererThatTookItsOwnCopyElsewhereIsStillPainted) {
    // As the game's vehicle record paints at spawn, before the customizer starts.
    body->materials()[0]->SetColor(Color::Green());
    car.paint->Paint(Color::Blue());
    EXPECT_EQ(BodyColour(), Color::Blue());
}

TEST_F(Paint, TheNoPaintColourPaintsTheBodyButNotTheSpoilers) {
    car.spoilers->Upgrade(0);
    const Color spoiler = SpoilerColour(0);
    car.paint->Paint(VELK_CustomizationLoadout::kNoPaint);
    EXPECT_EQ(BodyColour(), VELK_CustomizationLoadout::kNoPaint);
    EXPECT_EQ(SpoilerColour(0), spoiler);
    EXPECT_EQ(car.customizer->GetLoadout().paint, VELK_CustomizationLoadout::kNoPaint);
}

TEST_F(Paint, TheSpoilersFollowTheBodyWhileOneIsChosen) {
    const Color spoiler = SpoilerColour(1);
    car.paint->Paint(Color::Red());
    EXPECT_EQ(SpoilerColour(1), spoiler) << "no spoiler chosen";
    car.spoilers->Upgrade(1);
    EXPECT_EQ(SpoilerColour(1), Color::Red()) << "a chosen spoiler takes the stored paint";
    car.paint->Paint(Color::Blue());
    EXPECT_EQ(BodyColour(), Color::Blue());
    EXPECT_EQ(SpoilerColour(0), Color::Blue()) << "hidden ones are painted too";
    EXPECT_EQ(SpoilerColour(1), Color::Blue());
    EXPECT_EQ(car.customizer->GetLoadout().paint, Color::Blue());
}

TEST_F(Paint, RestoreGivesTheAuthoredColourBackAndForgetsThePaint) {
    car.paint->Paint(Color::Red());
    car.customizer->Delete();
    EXPECT_EQ(BodyColour(), authored);
    EXPECT_EQ(car.paint->color, VELK_CustomizationLoadout::kNoPaint);
}

class PaintFromLoadout : public customization_test::CustomizedCarFixture {};

TEST_F(PaintFromLoadout, AStoredSpoilerShowsInTheStoredPaintOrItsOwnColour) {
    for (const bool painted : {true, false}) {
        engine::Preferences::SetString(
            kKey, painted ? R"({"spoiler": 1, "paint": {"r": 1, "g": 0, "b": 0, "a": 1}})"
                          : R"({"spoiler": 1})");
        const CustomizedCar car = SpawnCustomized();
        const Color own = car.spoilers->spoilers[1]->bodyRenderer->sharedMaterial()->color();
        Settle();
        EXPECT_TRUE(car.spoilers->spoilers[1]->object().ActiveSelf());
        EXPECT_FALSE(car.spoilers->spoilers[0]->object().ActiveSelf());
        EXPECT_EQ(car.spoilers->spoilers[1]->bodyRenderer->sharedMaterial()->color(),
                  painted ? Color::Red() : own);
        engine::Destroy(&car.parts.car->object());
        Step();
    }
}

}  // namespace
