#pragma once

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

// Hooks of what is going away: a failure is logged as the component's, and there is nothing left
// to disable.
template <class F>
void RunLogged(const Component& component, F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, component.ToString(), e.what());
    } catch (...) {
        Log::Write(LogLevel::Error, component.ToString(), "Unknown exception");
    }
}

}  // namespace engine
