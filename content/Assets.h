#pragma once

namespace content {

// Registers the game's data assets with engine::Resources and defines the named input axes. A
// new Runtime clears both, so call this after creating one.
void RegisterAssets();

}  // namespace content
