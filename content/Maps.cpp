#include "content/Maps.h"

#include <string>

#include "content/Pictures.h"
#include "engine/core/Resources.h"
#include "game-scripts/MapsContainer.h"

namespace content {

namespace {

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return std::make_shared<engine::Sprite>(
        engine::Sprite{name, engine::Vector2(512.0f, 288.0f), MapPicture(name)});
}

MapsContainer::MapVariant Variant(const std::string& map, const std::string& name, int scene,
                                  float price) {
    return {name, scene, price, Picture(map + "_" + name)};
}

}  // namespace

std::shared_ptr<MapsContainer> MapsContainerAsset() {
    auto maps = std::make_shared<MapsContainer>();
    maps->Maps.push_back({"Highway",
                          Picture("Map_Highway"),
                          {Variant("Highway", "Day", kHighwayDayScene, 0.0f),
                           Variant("Highway", "Night", kHighwayNightScene, 2500.0f)}});
    maps->Maps.push_back({"Coast Road",
                          Picture("Map_CoastRoad"),
                          {Variant("CoastRoad", "Day", kCoastRoadDayScene, 5000.0f),
                           Variant("CoastRoad", "Rain", kCoastRoadRainScene, 7500.0f)}});
    return maps;
}

void RegisterMaps() {
    engine::Resources::Register(std::string(kMapsContainerName), MapsContainerAsset());
}

}  // namespace content
