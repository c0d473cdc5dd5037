#pragma once

#include "engine/math/Color.h"
#include "engine/store/JsonColor.h"
#include "engine/store/JsonRecord.h"

// The tuning part of a vehicle's loadout. The suspension, camber and colour fields are applied by
// the customization manager; the shifting, clutch and driving-aid fields are only carried along.
struct VELK_CustomizationData {
    bool initialized = false;
    float suspensionDistanceFront = 0.2f;
    float suspensionDistanceRear = 0.2f;
    float suspensionSpringForceFront = 55000.0f;
    float suspensionSpringForceRear = 55000.0f;
    float suspensionDamperFront = 3500.0f;
    float suspensionDamperRear = 3500.0f;
    float suspensionTargetFront = 0.5f;
    float suspensionTargetRear = 0.5f;
    float cambersFront = 0.0f;
    float cambersRear = 0.0f;
    float gearShiftingThreshold = 0.8f;
    float clutchThreshold = 0.1f;
    bool counterSteering = true;
    bool steeringLimiter = true;
    bool ABS = false;
    bool ESP = false;
    bool TCS = false;
    bool SH = false;
    bool NOS = false;
    bool revLimiter = false;
    bool automaticTransmission = false;
    engine::Color headlightColor = engine::Color::White();
    engine::Color wheelSmokeColor = engine::Color::White();

    VELK_CustomizationData() = default;
    VELK_CustomizationData(bool initialized_, float suspensionDistanceFront_,
                           float suspensionDistanceRear_, float suspensionSpringForceFront_,
                           float suspensionSpringForceRear_, float suspensionDamperFront_,
                           float suspensionDamperRear_, float suspensionTargetFront_,
                           float suspensionTargetRear_, float cambersFront_, float cambersRear_,
                           float gearShiftingThreshold_, float clutchThreshold_,
                           bool counterSteering_, bool steeringLimiter_, bool ABS_, bool ESP_,
                           bool TCS_, bool SH_, bool NOS_, bool revLimiter_,
                           bool automaticTransmission_, engine::Color headlightColor_,
                           engine::Color wheelSmokeColor_)
        : initialized(initialized_),
          suspensionDistanceFront(suspensionDistanceFront_),
          suspensionDistanceRear(suspensionDistanceRear_),
          suspensionSpringForceFront(suspensionSpringForceFront_),
          suspensionSpringForceRear(suspensionSpringForceRear_),
          suspensionDamperFront(suspensionDamperFront_),
          suspensionDamperRear(suspensionDamperRear_),
          suspensionTargetFront(suspensionTargetFront_),
          suspensionTargetRear(suspensionTargetRear_),
          cambersFront(cambersFront_),
          cambersRear(cambersRear_),
          gearShiftingThreshold(gearShiftingThreshold_),
          clutchThreshold(clutchThreshold_),
          counterSteering(counterSteering_),
          steeringLimiter(steeringLimiter_),
          ABS(ABS_),
          ESP(ESP_),
          TCS(TCS_),
          SH(SH_),
          NOS(NOS_),
          revLimiter(revLimiter_),
          automaticTransmission(automaticTransmission_),
          headlightColor(headlightColor_),
          wheelSmokeColor(wheelSmokeColor_) {}

    bool operator==(const VELK_CustomizationData&) const = default;
};
ENGINE_JSON_RECORD(VELK_CustomizationData, initialized, suspensionDistanceFront,
                   suspensionDistanceRear, suspensionSpringForceFront, suspensionSpringForceRear,
                   suspensionDamperFront, suspensionDamperRear, suspensionTargetFront,
                   suspensionTargetRear, cambersFront, cambersRear, gearShiftingThreshold,
                   clutchThreshold, counterSteering, steeringLimiter, ABS, ESP, TCS, SH, NOS,
                   revLimiter, automaticTransmission, headlightColor, wheelSmokeColor);
