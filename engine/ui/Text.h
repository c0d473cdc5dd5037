#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
};

}  // namespace engine
