#pragma once

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineTest.h"

namespace testing_support {

// A fresh engine with a scripted input source plugged in: write to `input` between frames,
// read the engine's input in the next frame.
class InputFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = std::make_shared<engine::ScriptedInput>();
        engine::Input::AddSource(input);
    }

    std::shared_ptr<engine::ScriptedInput> input;
};

}  // namespace testing_support
