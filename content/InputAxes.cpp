#include "content/InputAxes.h"

#include "vehicle-framework/vehicle/VELK_DefaultAssets.h"

namespace content {

// The framework's own axes; the game reads no axis of its own.
void DefineInputAxes() {
    VELK_DefaultAssets::DefineInputAxes();
}

}  // namespace content
