#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes (value per second of curve time).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed curve: cubic Hermite between neighbouring keys, flat beyond the first and last key.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two points; one key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for an empty curve; NaN for a NaN time.
    float Evaluate(float time) const;

    // Keeps the keys sorted; returns the new key's index, or -1 (nothing added) when a key already
    // sits at that time or the time is NaN.
    int AddKey(const Keyframe& key);
    // Sorted by time; of keys sharing a time, the first given is kept; NaN times are dropped.
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    // The number of keys.
    int Length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
