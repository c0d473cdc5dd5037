#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value within [minValue, maxValue], whole when `wholeNumbers` (rounded half to even, then
// kept in the range). Every write clamps; a change of the value runs the authored binding (with the
// new value) and the code event, and nothing runs when the value stays. A range with its maximum
// below its minimum holds only the minimum. Non-finite numbers are refused.
class Slider : public Selectable {
public:
    Binding onValueChanged;
    Event<float> valueChanged;

    Slider() = default;
    Slider(const Slider& other);

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    // Each clamps the value to the new range and notifies when that changed it.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool whole);

    void RemapReferences(const ReferenceMap& map) override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
