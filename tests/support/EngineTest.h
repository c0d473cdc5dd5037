#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"

namespace testing_support {

// A fresh engine per test: its own temporary data folder, manual worker tasks, a quiet log that the
// test can read, and a manual clock (Tick a number of frames of a given length).
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::RuntimeOptions options;
        options.threadedTasks = false;
        runtime_ = std::make_unique<engine::Runtime>(options);
    }
    void TearDown() override { runtime_.reset(); }

    engine::Runtime& rt() { return *runtime_; }
    void Tick(int frames = 1, float seconds = kFrame) { runtime_->TickFrames(frames, seconds); }
    // Ticks whole frames until at least `seconds` of scaled frame time went by.
    void RunFor(float seconds, float frame = kFrame) {
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        Tick(frames, frame);
    }

    LogCapture log;
    TempDataFolder dataFolder;  // declared before the runtime: the stores write into it at quit
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
