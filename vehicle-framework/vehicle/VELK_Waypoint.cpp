#include "vehicle-framework/vehicle/VELK_Waypoint.h"
