#include "game-scripts/VehicleSpawner.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game-scripts/Global.h"
#include "game-scripts/Vehicle.h"

namespace {

std::string Quoted(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

std::shared_ptr<engine::Template> Load(std::string_view path) {
    if (!VehicleSpawner::IsSafePath(path)) return nullptr;
    return engine::Resources::Load<engine::Template>(path);
}

}  // namespace

bool VehicleSpawner::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    if (path.find("..") != std::string_view::npos) return false;
    return path.find('\0') == std::string_view::npos;
}

std::shared_ptr<engine::Template> VehicleSpawner::ResolveTemplate(
    const SaveManager::VehicleInfo& record) {
    if (std::shared_ptr<engine::Template> found = Load(record.Pathf)) return found;

    std::string fallback;
    Global* global = Global::Instance();
    const ::VehicleCustomization* catalogue = global ? global->VehicleCustomization.get() : nullptr;
    if (catalogue && record.index >= 0 &&
        static_cast<std::size_t>(record.index) < catalogue->Vehicles.size())
        fallback = catalogue->Vehicles[static_cast<std::size_t>(record.index)].Pathf;
    std::shared_ptr<engine::Template> found = Load(fallback);
    const std::string why =
        IsSafePath(record.Pathf) ? " is not a vehicle template" : " is not a resource path";
    if (!found) {
        engine::Log::Error("Vehicle path " + Quoted(record.Pathf) + why +
                           " and the catalogue has no template for vehicle " +
                           std::to_string(record.index) + "; nothing spawned.");
        return nullptr;
    }
    engine::Log::Error("Vehicle path " + Quoted(record.Pathf) + why + "; using the catalogue's " +
                       Quoted(fallback) + " for vehicle " + std::to_string(record.index) + ".");
    return found;
}

Vehicle* VehicleSpawner::Spawn(const std::shared_ptr<SaveManager::VehicleInfo>& record,
                               engine::Transform& spawnPoint) {
    if (!record) {
        engine::Log::Error("VehicleInfo is null.");
        return nullptr;
    }
    const std::vector<engine::Transform*> children = spawnPoint.Children();
    for (engine::Transform* child : children) engine::Destroy(&child->object());

    const std::shared_ptr<engine::Template> source = ResolveTemplate(*record);
    if (!source) return nullptr;
    engine::SceneObject* spawned =
        engine::Instantiate(*source, spawnPoint.Position(), spawnPoint.Rotation(), &spawnPoint);
    if (!spawned) return nullptr;
    Vehicle* vehicle = spawned->GetComponent<Vehicle>();
    if (!vehicle) {
        engine::Log::Error("Vehicle component not found on " + spawned->Name() + ".");
        return nullptr;
    }
    vehicle->SetVehicleInfo(record);
    return vehicle;
}
