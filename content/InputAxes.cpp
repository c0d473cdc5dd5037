#include "content/InputAxes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputAxes.h"

namespace content {

namespace {

using engine::KeyCode;

engine::InputAxis KeyAxis(std::string name, std::vector<KeyCode> positive,
                          std::vector<KeyCode> negative = {}) {
    engine::InputAxis axis;
    axis.name = std::move(name);
    axis.positive = std::move(positive);
    axis.negative = std::move(negative);
    return axis;
}

}  // namespace

void DefineInputAxes() {
    engine::InputAxes& axes = engine::Input::Axes();
    axes.Define(KeyAxis("VELK_Throttle", {KeyCode::W, KeyCode::UpArrow}));
    // The brake is read from the negative half.
    axes.Define(KeyAxis("VELK_Brake", {}, {KeyCode::S, KeyCode::DownArrow}));
    engine::InputAxis steering = KeyAxis("VELK_Steering", {KeyCode::D, KeyCode::RightArrow},
                                         {KeyCode::A, KeyCode::LeftArrow});
    // Crossing over from one lock to the other starts from straight, not from the old lock.
    steering.snap = true;
    axes.Define(std::move(steering));
    axes.Define(KeyAxis("VELK_Handbrake", {KeyCode::Space}));
    axes.Define(KeyAxis("VELK_Clutch", {KeyCode::X}));
    axes.Define(KeyAxis("VELK_Nos", {KeyCode::F}));
}

}  // namespace content
