#include "engine/animation/ParentConstraint.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ReferenceMap.h"
#include "engine/math/Conventions.h"

namespace engine {

namespace {

const ConstraintSource kNoSource{};

}  // namespace

const ConstraintSource& ParentConstraint::GetSource(int index) const {
    return Valid(index) ? sources_[static_cast<std::size_t>(index)].source : kNoSource;
}

int ParentConstraint::AddSource(const ConstraintSource& source) {
    sources_.push_back(Entry{source});
    return sourceCount() - 1;
}

void ParentConstraint::RemoveSource(int index) {
    if (Valid(index)) sources_.erase(sources_.begin() + index);
}

void ParentConstraint::SetSource(int index, const ConstraintSource& source) {
    if (Valid(index)) sources_[static_cast<std::size_t>(index)].source = source;
}

Vector3 ParentConstraint::GetTranslationOffset(int index) const {
    return Valid(index) ? sources_[static_cast<std::size_t>(index)].translationOffset
                        : Vector3(0.0f);
}

void ParentConstraint::SetTranslationOffset(int index, const Vector3& offset) {
    if (Valid(index)) sources_[static_cast<std::size_t>(index)].translationOffset = offset;
}

Quaternion ParentConstraint::GetRotationOffset(int index) const {
    return Valid(index) ? sources_[static_cast<std::size_t>(index)].rotationOffset
                        : IdentityRotation();
}

void ParentConstraint::SetRotationOffset(int index, const Quaternion& offset) {
    if (Valid(index)) sources_[static_cast<std::size_t>(index)].rotationOffset = offset;
}

void ParentConstraint::ActivateAndPreserveOffset() {
    const Transform& self = transform();
    const Vector3 position = self.Position();
    const Quaternion rotation = self.Rotation();
    for (Entry& e : sources_) {
        const Transform* source = e.source.sourceTransform.Get();
        if (!source) continue;
        const Quaternion inverse = Inverse(source->Rotation());
        e.translationOffset = inverse * (position - source->Position());
        e.rotationOffset = glm::normalize(inverse * rotation);
    }
    translationAtRest = self.LocalPosition();
    rotationAtRest = self.LocalRotation();
    constraintActive = true;
}

void ParentConstraint::Apply() {
    if (!constraintActive) return;
    float total = 0.0f;
    Vector3 position(0.0f);
    glm::vec4 turn(0.0f);
    Quaternion first{1.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    for (const Entry& e : sources_) {
        const Transform* source = e.source.sourceTransform.Get();
        const float w = e.source.weight;
        if (!source || !(w > 0.0f)) continue;
        const Quaternion sourceRotation = source->Rotation();
        const Quaternion q = glm::normalize(sourceRotation * e.rotationOffset);
        position += (source->Position() + sourceRotation * e.translationOffset) * w;
        if (!any) first = q;
        // The weighted mean of unit quaternions on one hemisphere, normalised: exact for one
        // source and close to a slerp for a few nearby ones.
        const float sign = glm::dot(first, q) < 0.0f ? -1.0f : 1.0f;
        turn += glm::vec4(q.x, q.y, q.z, q.w) * (w * sign);
        total += w;
        any = true;
    }
    if (!any) return;
    position /= total;
    Quaternion rotation = glm::normalize(Quaternion(turn.w, turn.x, turn.y, turn.z));

    const float blend = Clamp01(weight);
    if (blend < 1.0f) {
        Vector3 restPosition = translationAtRest;
        Quaternion restRotation = rotationAtRest;
        if (const Transform* parent = transform().Parent()) {
            restPosition = parent->TransformPoint(translationAtRest);
            restRotation = parent->Rotation() * rotationAtRest;
        }
        position = Lerp(restPosition, position, blend);
        rotation = Slerp(restRotation, rotation, blend);
    }
    transform().SetPositionAndRotation(position, rotation);
}

void ParentConstraint::OnAfterFrame() {
    Apply();
}

void ParentConstraint::RemapReferences(const ReferenceMap& map) {
    for (Entry& e : sources_) map.Remap(e.source.sourceTransform);
}

}  // namespace engine
