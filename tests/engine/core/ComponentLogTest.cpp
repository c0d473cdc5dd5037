#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/ComponentLog.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

struct Gauge : engine::Component {
    bool readingTaken = false;
    // Refuses a negative reading with its own error line.
    int Read(float value) {
        ENGINE_FAIL_IF_V(value < 0.0f, *this, "The reading is negative.", -1);
        return 1;
    }
    void Take(float value) {
        ENGINE_FAIL_IF(value < 0.0f, *this, "The reading is negative.");
        readingTaken = true;
    }
};

struct Thrower : engine::Component {
    void OnFrame() override { throw std::runtime_error("no fuel"); }
};

class ComponentLog : public testing_support::EngineTest {};

TEST_F(ComponentLog, AComponentsLinesNameItsObjectAndTypeBeforeItsOwnWords) {
    auto* gauge = SceneObject::Create("Dash")->AddComponent<Gauge>();
    testing_support::LogCapture log;
    engine::LogWarning(*gauge, "Needle stuck.");
    EXPECT_EQ(gauge->Read(-2.0f), -1);
    gauge->Take(-2.0f);
    EXPECT_FALSE(gauge->readingTaken) << "the failed check returns";
    EXPECT_EQ(gauge->Read(2.0f), 1);
    gauge->Take(2.0f);
    EXPECT_TRUE(gauge->readingTaken);

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].source, "Dash (Gauge)");
    EXPECT_EQ(lines[0].text, "Needle stuck.") << "the text itself is unchanged";
    EXPECT_EQ(lines[0].Printed(), "Dash (Gauge): Needle stuck.");
    EXPECT_EQ(log.Count(LogLevel::Error, "The reading is negative."), 2);
}

TEST_F(ComponentLog, AThrowingHookNamesTheComponentItSwitchesOff) {
    auto* thrower = SceneObject::Create("Engine Bay")->AddComponent<Thrower>();
    testing_support::LogCapture log;
    Tick();
    EXPECT_FALSE(thrower->enabled());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Printed(), "Engine Bay (Thrower): no fuel");
}

}  // namespace
