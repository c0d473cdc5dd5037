#pragma once

#include <memory>
#include <string_view>

class MapsContainer;

namespace content {

// Scenes by number. 0 and 1 are fixed by the menus; each map variant names the run scene it
// loads, so the run scenes must be registered under exactly these numbers.
inline constexpr int kMenuScene = 0;
inline constexpr int kMapSelectScene = 1;
inline constexpr int kHighwayDayScene = 2;
inline constexpr int kHighwayNightScene = 3;
inline constexpr int kCoastRoadDayScene = 4;
inline constexpr int kCoastRoadRainScene = 5;

// The name under which Global finds the maps.
inline constexpr std::string_view kMapsContainerName = "MapsContainer";

// Two maps of two variants each, every variant naming one of the run scenes above.
std::shared_ptr<MapsContainer> MapsContainerAsset();
void RegisterMaps();

}  // namespace content
