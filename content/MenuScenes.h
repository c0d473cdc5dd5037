#pragma once

#include <string_view>

namespace content {

inline constexpr std::string_view kMapButtonPath = "UI/MapButton";
inline constexpr std::string_view kMapVariantButtonPath = "UI/MapVariantButton";

// Scene 0: the menu with its main and garage pages, and the garage's stand.
void BuildMenuScene();
// Scene 1: the map list and the variants page.
void BuildMapSelectScene();
// The button templates of the map selection.
void RegisterMenuTemplates();

}  // namespace content
