/*
 * Keeps the named axes in one list, which the constructor fills with the defaults through Define.
 * Names are compared exactly, including case.
 */
#include "engine/input/InputAxes.h"

#include <utility>

namespace engine {

InputAxes::InputAxes() {
    InputAxis horizontal;
    horizontal.name = "Horizontal";
    horizontal.negative = {KeyCode::A, KeyCode::LeftArrow};
    horizontal.positive = {KeyCode::D, KeyCode::RightArrow};
    // The rates keep the struct's defaults: at 3 per second, a held key takes the value from 0 to
    // 1 in a third of a second.
    horizontal.snap = true;
    Define(horizontal);

    InputAxis vertical;
    vertical.name = "Vertical";
    vertical.negative = {KeyCode::S, KeyCode::DownArrow};
    vertical.positive = {KeyCode::W, KeyCode::UpArrow};
    vertical.snap = true;
    Define(vertical);

    InputAxis mouseX;
    mouseX.name = "Mouse X";
    mouseX.kind = InputAxis::Kind::MouseX;
    mouseX.sensitivity = 1.0f;
    mouseX.dead = 0.0f;
    Define(mouseX);

    // Copied to share the sensitivity and the zero dead zone.
    InputAxis mouseY = mouseX;
    mouseY.name = "Mouse Y";
    mouseY.kind = InputAxis::Kind::MouseY;
    Define(mouseY);
}

void InputAxes::Define(InputAxis axis) {
    for (auto& existing : axes_) {
        if (existing.name == axis.name) {
            // The whole axis is replaced, not merged, and keeps its place in the order.
            existing = std::move(axis);
            return;
        }
    }
    axes_.push_back(std::move(axis));
}

const InputAxis* InputAxes::Find(std::string_view name) const {
    // The pointer leads into the vector, so a later Define that appends may invalidate it.
    for (const auto& axis : axes_)
        if (axis.name == name) return &axis;
    return nullptr;
}

}  // namespace engine
