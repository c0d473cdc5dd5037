#pragma once

// The torque one drivetrain stage hands to the next.
struct VELK_Output {
    float NM = 0.0f;
};
