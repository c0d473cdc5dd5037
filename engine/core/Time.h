#pragma once

namespace engine {

// The loop's clock. All values come from the frames the Runtime was ticked with; nothing here
// reads the wall clock. Real time is the sum of the frame lengths handed to Tick, before the
// maximum delta and the time scale apply.
class Time {
public:
    // Scaled frame delta; inside physics-step hooks, the step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    // A NaN, infinite or negative scale is refused with a warning and the scale is kept.
    static void SetTimeScale(float scale);
    // Scaled time since start.
    static float TimeSinceStart();
    static double TimeSinceStartPrecise();
    static float UnscaledTime();
    static float RealTimeSinceStartup();
    static double RealTimePrecise();
    static long long FrameCount();
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool InPhysicsStep();

private:
    friend class Runtime;
    struct State {
        double deltaTime = 0.0;
        double unscaledDeltaTime = 0.0;
        double fixedDeltaTime = 0.02;
        double timeScale = 1.0;
        double time = 0.0;
        double unscaledTime = 0.0;
        double realTime = 0.0;
        double fixedTime = 0.0;
        long long frameCount = 0;
        double maximumDeltaTime = 1.0 / 3.0;
        int targetFrameRate = -1;
        bool inPhysics = false;
    };
    static State& S();
};

}  // namespace engine
