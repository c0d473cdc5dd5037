#include "game-scripts/run/CarDamage.h"

#include "engine/math/Conventions.h"
#include "engine/physics/Contact.h"
#include "game-scripts/run/GameManager.h"

void CarDamage::ApplyDamage(float amount) {
    health = engine::Clamp(health - amount, 0.0f, 100.0f);
}

void CarDamage::OnContactBegin(const engine::Contact& contact) {
    // Thresholds are the run's; without a run (a car in the garage) the authored defaults hold.
    // Existing(): a contact must never bring a run manager into a scene.
    const GameManager* run = GameManager::Existing();
    const float minSpeed = run ? run->minImpactSpeed : 10.0f;
    const float maxSpeed = run ? run->maxImpactSpeed : 200.0f;
    const float maxDamage = run ? run->maxDamagePerHit : 100.0f;
    const float kmh = glm::length(contact.relativeVelocity) * 3.6f;
    if (kmh < minSpeed) return;
    ApplyDamage(GameManager::DamageFor(kmh, minSpeed, maxSpeed, maxDamage));
}
