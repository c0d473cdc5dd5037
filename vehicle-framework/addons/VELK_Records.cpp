#include "vehicle-framework/addons/VELK_Records.h"

std::shared_ptr<VELK_Records> VELK_Records::Instance() {
    return instance.Get();
}
