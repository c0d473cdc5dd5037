#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game-scripts/SaveManager.h"

class Vehicle;

// What the garage and the run share when they put a vehicle record on the road. A record's path
// comes from the save file, so it is outside input: it is only ever a key into the resource
// registry, and an absolute path, one with "..", or one the registry does not know gives way to
// the catalogue entry's path for the record's id.
class VehicleSpawner {
public:
    // A relative resource key: not empty, not rooted, no drive, no "..".
    static bool IsSafePath(std::string_view path);
    // The template for the record, logging why the record's own path was passed over; none (and
    // an error) when neither path names a template.
    static std::shared_ptr<engine::Template> ResolveTemplate(
        const SaveManager::VehicleInfo& record);
    // Destroys every child of the spawn point, instantiates the record's template at its pose as
    // its child and applies the record through the vehicle's Vehicle. None (nothing spawned) for a
    // missing record or template; a template without a Vehicle is spawned and reported.
    static Vehicle* Spawn(const std::shared_ptr<SaveManager::VehicleInfo>& record,
                          engine::Transform& spawnPoint);
};
