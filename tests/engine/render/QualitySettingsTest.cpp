#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

namespace {

using engine::QualitySettings;

class Quality : public testing_support::EngineTest {};

TEST_F(Quality, LevelIsClampedIntoRangeAndResetByANewRuntime) {
    const int last = static_cast<int>(QualitySettings::Names().size()) - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), last);

    const struct {
        int requested;
        int expected;
    } cases[] = {{1, 1}, {-1, 0}, {last + 5, last}, {0, 0}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.requested, true);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected) << "asked " << c.requested;
    }

    QualitySettings::SetQualityLevel(1, false);
    runtime_.reset();
    engine::RuntimeOptions options;
    options.threadedTasks = false;
    runtime_ = std::make_unique<engine::Runtime>(options);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), last);
}

}  // namespace
