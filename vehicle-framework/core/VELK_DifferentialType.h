#pragma once

// How a differential splits its torque; its own header so the behavior presets can name it
// without the differential part.
enum class VELK_DifferentialType { Open = 0, Limited = 1, FullLocked = 2, Direct = 3 };
