#include <gtest/gtest.h>

#include <algorithm>

#include "content/DemoScenes.h"
#include "content/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/FrameImage.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/desktop/DesktopFixture.h"
#include "vehicle-framework/ui/VELK_Telemetry.h"
#include "vehicle-framework/ui/VELK_UIManager.h"

namespace {

using engine::desktop::FrameImage;

// Light pixels inside a label's rectangle: its letters were drawn.
int LightPixels(const FrameImage& image, const engine::Component& label) {
    const auto r = label.GetComponent<engine::RectTransform>()->ScreenRect();
    int light = 0;
    for (int y = image.height - static_cast<int>(r.Max().y);
         y < image.height - static_cast<int>(r.min.y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.Max().x); ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const auto p = image.At(x, y);
            light += std::min({p.r, p.g, p.b}) > 170;
        }
    return light;
}

class DemoDashboard : public testing_support::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        if (!IsSkipped()) content::RegisterScenes(rt());
    }
};

TEST_F(DemoDashboard, CityShowsTheDashboardAndTelemetryWhileDriving) {
    auto input = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(input);
    rt().LoadScene(content::kDemoCitySceneName);
    Frames(3);
    input->Press(engine::KeyCode::W);
    Frames(180);
    const FrameImage image = Shoot("demo-city-dashboard");

    VELK_UIManager* ui = VELK_UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->speedText->text, "0");
    EXPECT_GT(LightPixels(image, *ui->speedText), 40) << "the speed is readable";
    auto* telemetry = engine::FindObjectOfType<VELK_Telemetry>();
    ASSERT_NE(telemetry, nullptr);
    EXPECT_GT(LightPixels(image, *telemetry->engineRPM), 30) << "the telemetry is readable";
    EXPECT_GT(LightPixels(image, *telemetry->wheelInfos[0].RPM_Wheel), 10);
}

TEST_F(DemoDashboard, ShowroomShowsTheCustomizationScreen) {
    rt().LoadScene(content::kDemoCustomizationSceneName);
    Frames(60);
    const FrameImage image = Shoot("demo-showroom");
    // The swatches: pure red and pure blue plates on the right-hand panel.
    int red = 0, blue = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = image.width * 2 / 3; x < image.width; ++x) {
            const auto p = image.At(x, y);
            red += p.r > 200 && p.g < 40 && p.b < 40;
            blue += p.b > 200 && p.r < 40 && p.g < 40;
        }
    EXPECT_GT(red, 2000);
    EXPECT_GT(blue, 2000);
}

}  // namespace
