/*
 * Provides the rotation, vector, angle and smoothing maths on top of glm, with angles passed in
 * degrees. Euler and EulerAngles share one order of turns and must change together. Near-zero
 * directions become an exact zero vector in Normalized, which the rotation builders test for
 * before returning the identity. The angle helpers rest on Repeat and DeltaAngle, and the clamped
 * interpolations on Clamp01.
 */
#include "engine/math/Conventions.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Below this cos(pitch) the yaw and roll axes coincide and only their sum or difference is
// defined; it is well above the noise a float quaternion carries.
constexpr double kGimbalCos = 1e-5;

float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 after the addition.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // Values a hair below 360 round up to it in float.
    if (result >= 360.0f) result = 0.0f;
    return result + 0.0f;  // no negative zero
}

glm::dquat AxisTurn(double degrees, glm::dvec3 axis) {
    return glm::angleAxis(degrees * kDegToRad, axis);
}

// glm's slerp takes the shorter arc. A t outside [0, 1] extrapolates, so callers that want a limit
// clamp first.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

}  // namespace

// Composed in double so that whole angles read back clean.
Quaternion Euler(Vector3 degrees) {
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
    glm::dquat q = AxisTurn(degrees.y, {0.0, 1.0, 0.0}) * AxisTurn(degrees.x, {1.0, 0.0, 0.0}) *
                   AxisTurn(degrees.z, {0.0, 0.0, 1.0});
    return Quaternion(q);
}

Vector3 EulerAngles(Quaternion rotation) {
    glm::dquat q(rotation);
    double length = glm::length(q);
    // Written as a negation so that a NaN length is caught along with zero.
    if (!(length > 0.0)) return Vector3(0.0f);
    q /= length;
    // The needed entries of the matrix Ry(yaw) * Rx(pitch) * Rz(roll), row then column.
    double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    double r02 = 2.0 * (q.x * q.z + q.w * q.y);
    double r10 = 2.0 * (q.x * q.y + q.w * q.z);
    double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    double r12 = 2.0 * (q.y * q.z - q.w * q.x);
    double r20 = 2.0 * (q.x * q.z - q.w * q.y);
    double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    // r02 and r22 are the sine and cosine of yaw, both scaled by cos(pitch), so their hypotenuse
    // is its magnitude. Pitch thus lies within -90 to 90 before wrapping, and -30 is returned as
    // 330.
    double cosPitch = std::hypot(r02, r22);
    double pitch = 0.0;
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > kGimbalCos) {
        pitch = std::atan2(-r12, cosPitch);
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // r12 is -sin(pitch), so a negative value means straight up to +90. Roll stays 0 and yaw
        // carries the combined turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
        pitch = (r12 < 0.0 ? 0.5 : -0.5) * kPi;
        yaw = std::atan2(-r20, r00);
    }
    return Vector3(WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
                   WrapDegrees(roll * kRadToDeg));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = Normalized(axis);
    if (unit == Vector3(0.0f)) return IdentityRotation();
    return glm::angleAxis(glm::radians(degrees), unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) return IdentityRotation();
    Vector3 right = Normalized(glm::cross(up, f));
    // With forward parallel to up, or up near zero, there is no sideways axis, so the shortest
    // turn from +Z is used.
    if (right == Vector3(0.0f)) return FromToRotation(Vector3(0.0f, 0.0f, 1.0f), f);
    // Recomputed because up need not be perpendicular to forward; the matrix columns must be
    // orthonormal for quat_cast.
    Vector3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return IdentityRotation();
    return glm::normalize(glm::rotation(a, b));
}

Quaternion Inverse(Quaternion rotation) {
    return glm::inverse(rotation);
}

Vector3 Rotate(Quaternion rotation, Vector3 vector) {
    return rotation * vector;
}

float QuaternionAngle(Quaternion a, Quaternion b) {
    // atan2 of the relative turn's parts stays exact for small angles, where acos of a dot does
    // not.
    glm::dquat relative = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
    double sine =
        std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
    // A quaternion and its negative are the same rotation, so the absolute value of w keeps the
    // result within 0 to 180. The factor 2 is there because quaternions hold half angles.
    return static_cast<float>(2.0 * std::atan2(sine, std::abs(relative.w)) * kRadToDeg);
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = QuaternionAngle(from, to);
    // Avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // Rotations 90 degrees apart with a limit of 30 give t = 1/3. A negative limit gives a
    // negative t and turns away from the target.
    float t = std::min(1.0f, maxDegreesDelta / angle);
    if (t == 1.0f) return to;
    return SlerpUnclamped(from, to, t);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

float Angle(Vector3 from, Vector3 to) {
    glm::dvec3 a(from);
    glm::dvec3 b(to);
    double denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    double cosine = std::clamp(glm::dot(a, b) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * kRadToDeg);
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Sign(0) is 1, so opposite vectors give +180 whatever the axis.
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 Project(Vector3 vector, Vector3 onNormal) {
    float squared = glm::dot(onNormal, onNormal);
    if (squared < std::numeric_limits<float>::min()) return Vector3(0.0f);
    // Dividing by the squared length means the normal need not have unit length.
    return onNormal * (glm::dot(vector, onNormal) / squared);
}

Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Normalized(Vector3 vector) {
    float length = glm::length(vector);
    // A NaN length fails this test too and yields the zero vector.
    if (length > 1e-5f) return vector / length;
    return Vector3(0.0f);
}

bool IsZeroVector(Vector3 vector) {
    return glm::dot(vector, vector) < 1e-10f;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 difference = target - current;
    float squared = glm::dot(difference, difference);
    // The zero test prevents a division by zero below when the limit is negative. A negative limit
    // otherwise moves away from the target.
    if (squared == 0.0f ||
        (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + difference / std::sqrt(squared) * maxDistanceDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Written out rather than std::clamp, which has undefined behaviour when min > max. NaN gives
// the lower bound, so one bad value cannot pass through a clamp.
float Clamp(float value, float min, float max) {
    if (!(value >= min)) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    // floor rounds downwards, so -30 over 360 gives 330. The clamp catches rounding that lands
    // just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, Repeat over 6 leaves 5, and 3 - |5 - 3| gives 1 on the way back.
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round: from 350 to 10 the repeat gives 20, from 10 to 350 it gives 340
    // and then -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach, the target is returned as given, which can differ from current + delta by
    // whole turns.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

bool Approximately(float a, float b) {
    // The tolerance scales with the larger value. The tiny floor lets two zeros pass the strict
    // comparison.
    float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

float RoundHalfEven(float value) {
    // Ties go to even under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of exp(-x), the decay of a critically damped spring.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    // Limiting the offset limits the speed. The step then aims at reachable, a nearer point when
    // the target is too far off.
    float change = Clamp(current - target, -maxChange, maxChange);
    float reachable = current - change;
    float q = (velocity + omega * change) * deltaTime;
    // The caller must keep velocity between calls, as the next step starts from it.
    velocity = (velocity - omega * q) * k;
    float result = reachable + (change + q) * k;
    // Detects arrival or overshoot in either direction: going from 0 to 10, a result of 10.2
    // becomes 10 and the velocity is dropped.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    float squared = glm::dot(change, change);
    // Scales the whole vector so the limit preserves direction, which clamping by component would
    // not.
    if (squared > maxChange * maxChange) change *= maxChange / std::sqrt(squared);
    Vector3 reachable = current - change;
    Vector3 q = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * q) * k;
    Vector3 result = reachable + (change + q) * k;
    // A positive dot product means the result lies beyond the target along the line of travel.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vector3(0.0f);
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    // The target is moved to within half a turn of current, so the motion takes the shorter way
    // and the result may leave 0 to 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime,
                      maxSpeed, deltaTime);
}

}  // namespace engine
