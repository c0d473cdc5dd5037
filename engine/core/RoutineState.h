#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// One routine started by a component, with the wait it is parked on. Nested routines share their
// root's state; `leaf` is the innermost one, which a wait resumes.
struct RoutineState {
    Routine::Handle root;
    Routine::Handle leaf;
    Component* owner = nullptr;
    std::shared_ptr<Life> ownerLife;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::uint64_t parkSerial = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace engine
