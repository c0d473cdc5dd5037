#pragma once

#include <memory>
#include <vector>

#include "vehicle-framework/addons/VELK_RecordedClip.h"
#include "vehicle-framework/core/VELK_LoadedAsset.h"

// The recorded clips, shipped as the resource "VELK_Records". Clips saved at run time are added
// in memory and live as long as the loaded asset; nothing writes it back.
class VELK_Records {
public:
    std::vector<std::shared_ptr<VELK_RecordedClip>> records;

    // The loaded "VELK_Records" resource; none while it is not registered.
    static std::shared_ptr<VELK_Records> Instance();

private:
    static inline VELK_LoadedAsset<VELK_Records> instance{"VELK_Records"};
};
