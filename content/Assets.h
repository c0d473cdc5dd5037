#pragma once

namespace content {

// Registers the game's data assets with engine::Resources. A new Runtime clears the resources,
// so call this after creating one.
void RegisterAssets();

}  // namespace content
