#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

// A component's lines about itself say where they come from: the line's source is the component
// as an object prints ("Car (VELK_Engine)"), and it is printed before the text, which stays the
// component's own words.
namespace engine {

inline void LogInfo(const Component& component, std::string_view text) {
    Log::Write(LogLevel::Info, component.ToString(), text);
}
inline void LogWarning(const Component& component, std::string_view text) {
    Log::Write(LogLevel::Warning, component.ToString(), text);
}
inline void LogError(const Component& component, std::string_view text) {
    Log::Write(LogLevel::Error, component.ToString(), text);
}

}  // namespace engine

// When the condition holds: an error line from the component, then return (with the value).
#define ENGINE_FAIL_IF(condition, component, text)   \
    do {                                             \
        if (condition) {                             \
            ::engine::LogError((component), (text)); \
            return;                                  \
        }                                            \
    } while (false)
#define ENGINE_FAIL_IF_V(condition, component, text, value) \
    do {                                                    \
        if (condition) {                                    \
            ::engine::LogError((component), (text));        \
            return (value);                                 \
        }                                                   \
    } while (false)
