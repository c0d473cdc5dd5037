#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/ReferenceMap.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      onValueChanged(other.onValueChanged),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      value_(other.value_) {}

float Slider::Clamp(float value) const {
    const float v = wholeNumbers_ ? std::nearbyint(value) : value;
    const float hi = maxValue_ < minValue_ ? minValue_ : maxValue_;
    return v < minValue_ ? minValue_ : (v > hi ? hi : v);
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;
    const float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    if (!notify) return;
    onValueChanged.Invoke(value_);
    valueChanged.Raise(value_);
}

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value) || value == minValue_) return;
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value) || value == maxValue_) return;
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::RemapReferences(const ReferenceMap& map) {
    onValueChanged.Remap(map);
}

}  // namespace engine
