#pragma once

// The selector position of a gearbox in its D/N/R/P mode; its own header so the input manager's
// gear events can name it without the gearbox part.
enum class VELK_SemiAutomaticDNRPGear { D = 0, N = 1, R = 2, P = 3 };
