/*
 * Keeps the loop clock in one static State and converts most values to float on the way out. While
 * inPhysics is set, the scaled delta and time since start answer from the fixed step; the unscaled
 * and real values do not switch. Setters change settings only, and nothing here advances the
 * clock.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

// A static local is built on first use, so the clock works even from another file's static
// initialisers.
Time::State& Time::S() {
    static State state;
    return state;
}

float Time::DeltaTime() {
    return static_cast<float>(S().inPhysics ? S().fixedDeltaTime : S().deltaTime);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(S().unscaledDeltaTime);
}
float Time::FixedDeltaTime() {
    return static_cast<float>(S().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN inputs become 1e-4. For NaN the argument order matters: max returns
    // its first argument when the comparison is false.
    S().fixedDeltaTime = std::max(1e-4f, seconds);
}
float Time::TimeScale() {
    return static_cast<float>(S().timeScale);
}
void Time::SetTimeScale(float scale) {
    // One NaN frame would make the step accumulator NaN, and physics would never step again.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning(
            fmt::format("Time: time scale {} refused (it must be finite and not negative); "
                        "kept {}",
                        scale, S().timeScale));
        return;
    }
    S().timeScale = scale;
}
float Time::TimeSinceStart() {
    return static_cast<float>(S().inPhysics ? S().fixedTime : S().time);
}
// At 131072 s, about 36 hours, a float moves in steps of 1/64 s, nearly a whole frame at 60 Hz.
double Time::TimeSinceStartPrecise() {
    return S().inPhysics ? S().fixedTime : S().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(S().unscaledTime);
}
float Time::RealTimeSinceStartup() {
    return static_cast<float>(S().realTime);
}
double Time::RealTimePrecise() {
    return S().realTime;
}
long long Time::FrameCount() {
    return S().frameCount;
}
float Time::MaximumDeltaTime() {
    return static_cast<float>(S().maximumDeltaTime);
}
void Time::SetMaximumDeltaTime(float seconds) {
    S().maximumDeltaTime = std::max(1e-4f, seconds);
}
int Time::TargetFrameRate() {
    return S().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    S().targetFrameRate = framesPerSecond;
}
bool Time::InPhysicsStep() {
    return S().inPhysics;
}

}  // namespace engine
