#pragma once

namespace content {

// Registers the recorded-clips asset "VELK_Records", empty: recordings made while the game runs
// join it in memory.
void RegisterRecords();

}  // namespace content
