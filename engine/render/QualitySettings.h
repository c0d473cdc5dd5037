#pragma once

#include <string>
#include <vector>

namespace engine {

// The graphics quality levels and the current one. Headless, a level changes nothing drawn; the
// game reads and writes it from its settings. The Runtime resets it: the highest level.
class QualitySettings {
public:
    static const std::vector<std::string>& Names();
    static int GetQualityLevel();
    // Clamped into the range of levels. Expensive changes (anti-aliasing and the like) have
    // nothing to apply headless.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    static void Reset();
};

}  // namespace engine
