#pragma once

#include <exception>

#include "engine/core/Log.h"

namespace engine {

// Hooks of what is going away: a failure is logged, and there is nothing left to disable.
template <class F>
void RunLogged(F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unknown exception");
    }
}

}  // namespace engine
