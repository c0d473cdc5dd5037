#include "vehicle-framework/core/VELK_Inputs.h"

VELK_Inputs::VELK_Inputs(float throttleInput, float brakeInput, float steerInput,
                         float handbrakeInput, float clutchInput, float nosInput,
                         engine::Vector2 mouseInput)
    : throttleInput(throttleInput),
      brakeInput(brakeInput),
      steerInput(steerInput),
      handbrakeInput(handbrakeInput),
      clutchInput(clutchInput),
      nosInput(nosInput),
      mouseInput(mouseInput) {}

void VELK_Inputs::Clear() {
    *this = VELK_Inputs();
}
