#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine {

class ReferenceMap;

// One object the constrained object follows, and how much of its pull it takes.
struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
};

// Makes its object follow the weighted mean pose of its sources, each carried through its own
// offset (a position in the source's unscaled frame and a turn after the source's). It runs after
// every other after-frame hook, so it sees where the sources ended the frame. `weight` blends
// between the rest pose (local, under the object's parent) and the followed pose.
class ParentConstraint : public Component {
public:
    static constexpr int ExecutionOrder = 32000;

    bool constraintActive = false;
    float weight = 1.0f;
    Vector3 translationAtRest{0.0f};
    Quaternion rotationAtRest{1.0f, 0.0f, 0.0f, 0.0f};

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    const ConstraintSource& GetSource(int index) const;
    // Appends a source with zero offsets; returns its index.
    int AddSource(const ConstraintSource& source);
    void RemoveSource(int index);
    void SetSource(int index, const ConstraintSource& source);

    Vector3 GetTranslationOffset(int index) const;
    void SetTranslationOffset(int index, const Vector3& offset);
    Quaternion GetRotationOffset(int index) const;
    void SetRotationOffset(int index, const Quaternion& offset);

    // Takes the offsets and the rest pose from where the object and its sources stand now, then
    // becomes active, so the object keeps its pose and follows from there.
    void ActivateAndPreserveOffset();
    // Moves the object now; nothing while inactive or without a live source of positive weight.
    void Apply();

    void OnAfterFrame() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    struct Entry {
        ConstraintSource source;
        Vector3 translationOffset{0.0f};
        Quaternion rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    };
    bool Valid(int index) const { return index >= 0 && index < sourceCount(); }

    std::vector<Entry> sources_;
};

}  // namespace engine
