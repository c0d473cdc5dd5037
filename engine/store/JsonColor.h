#pragma once

#include "engine/math/Color.h"
#include "engine/store/JsonRecord.h"

namespace engine {

// A colour in a JSON record: {"r":..,"g":..,"b":..,"a":..}.
ENGINE_JSON_RECORD(Color, r, g, b, a);

}  // namespace engine
