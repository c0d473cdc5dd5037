#include "engine/physics/Physics.h"

namespace engine {

std::string Physics::LayerToName(int) {
    return {};
}
int Physics::NameToLayer(std::string_view) {
    return -1;
}
void Physics::SetLayerName(int, std::string) {}
void Physics::IgnoreLayerCollision(int, int, bool) {}
bool Physics::GetIgnoreLayerCollision(int, int) {
    return false;
}
Vector3 Physics::gravity() {
    return {0.0f, -9.81f, 0.0f};
}
void Physics::SetGravity(const Vector3&) {}
bool Physics::autoSyncTransforms() {
    return false;
}
void Physics::SetAutoSyncTransforms(bool) {}
bool Physics::queriesHitTriggers() {
    return true;
}
void Physics::SetQueriesHitTriggers(bool) {}
void Physics::SyncTransforms() {}
bool Physics::Raycast(const Vector3&, const Vector3&, RaycastHit&, float, std::uint32_t,
                      QueryTriggerInteraction) {
    return false;
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3&, const Vector3&, float, std::uint32_t,
                                            QueryTriggerInteraction) {
    return {};
}
bool Physics::Linecast(const Vector3&, const Vector3&, RaycastHit&, std::uint32_t,
                       QueryTriggerInteraction) {
    return false;
}
bool Physics::SphereCast(const Vector3&, float, const Vector3&, RaycastHit&, float, std::uint32_t,
                         QueryTriggerInteraction) {
    return false;
}
std::vector<Collider*> Physics::OverlapSphere(const Vector3&, float, std::uint32_t,
                                              QueryTriggerInteraction) {
    return {};
}
std::vector<Collider*> Physics::OverlapBox(const Vector3&, const Vector3&, const Quaternion&,
                                           std::uint32_t, QueryTriggerInteraction) {
    return {};
}
bool Physics::LayersCollide(int, int) {
    return true;
}
void Physics::ResetSettings() {}

}  // namespace engine
