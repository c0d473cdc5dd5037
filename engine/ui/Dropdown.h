#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A list of options and the index of the chosen one, kept within the list (0 when it is empty).
// A change runs the authored binding (with the new index) and the code event.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Binding onValueChanged;
    Event<int> valueChanged;

    Dropdown() = default;
    Dropdown(const Dropdown& other)
        : Selectable(other),
          options(other.options),
          onValueChanged(other.onValueChanged),
          value_(other.value_) {}

    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    void RemapReferences(const ReferenceMap& map) override;

private:
    void Set(int value, bool notify);

    int value_ = 0;
};

}  // namespace engine
