#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {

int g_level = static_cast<int>(QualitySettings::Names().size()) - 1;

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names = {"Very Low", "Low",       "Medium",
                                                   "High",     "Very High", "Ultra"};
    return names;
}

int QualitySettings::GetQualityLevel() {
    return g_level;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    g_level = std::clamp(index, 0, static_cast<int>(Names().size()) - 1);
}

void QualitySettings::Reset() {
    g_level = static_cast<int>(Names().size()) - 1;
}

}  // namespace engine
