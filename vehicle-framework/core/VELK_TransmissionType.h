#pragma once

// How a gearbox shifts; its own header so the input manager's gear events and the control
// functions can name it without the gearbox part.
enum class VELK_TransmissionType { Manual = 0, Automatic = 1, Automatic_DNRP = 2 };
