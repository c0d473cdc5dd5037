#include "content/Records.h"

#include <memory>

#include "engine/core/Resources.h"
#include "vehicle-framework/addons/VELK_Records.h"

namespace content {

void RegisterRecords() {
    engine::Resources::Register("VELK_Records", std::make_shared<VELK_Records>());
}

}  // namespace content
