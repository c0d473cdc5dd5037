#pragma once

// Every rotation and angle convention of the project, in one place. Axes: x right, y up, z forward
// (left-handed); a positive angle about an axis follows the left-hand rule, so positive yaw turns
// +z towards +x, positive pitch tilts +z down towards -y and positive roll turns +x towards +y.
// Angles at this interface are degrees. Euler angles apply roll (z), then pitch (x), then yaw (y).
// GLM's own Euler helpers use other orders: game code goes through these functions instead.
#include <limits>

#include "engine/math/Types.h"

namespace engine {

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Rotations.
Quaternion Euler(Vector3 degrees);
// Angles (pitch, yaw, roll) each in [0, 360). Straight up or down, roll reads 0 and yaw carries
// the whole turn about the vertical.
Vector3 EulerAngles(Quaternion rotation);
// A zero axis gives the identity.
Quaternion AngleAxis(float degrees, Vector3 axis);
// The rotation whose +z points along forward and whose +y leans towards up. A zero forward gives
// the identity; an up parallel to forward gives the shortest turn from +z to forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0.0f, 1.0f, 0.0f));
// The shortest turn taking the direction of from onto that of to; identity when either is zero.
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Inverse(Quaternion rotation);
Vector3 Rotate(Quaternion rotation, Vector3 vector);
// The angle in degrees of the turn between two rotations, in [0, 180].
float QuaternionAngle(Quaternion a, Quaternion b);
// Turns from towards to by at most maxDegreesDelta, arriving exactly at to.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
// Shortest-path spherical interpolation, t clamped to [0, 1].
Quaternion Slerp(Quaternion a, Quaternion b, float t);

// Vectors.
// Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
float Angle(Vector3 from, Vector3 to);
// Angle(from, to) signed by the turn's sense about axis; a zero turn sense counts as positive.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 Project(Vector3 vector, Vector3 onNormal);
Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
// Unit length, or zero when the length is at most 1e-5.
Vector3 Normalized(Vector3 vector);
// Squared length below 1e-10.
bool IsZeroVector(Vector3 vector);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

// Scalars.
float MoveTowards(float current, float target, float maxDelta);
// NaN gives the lower bound.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float value);
// t wrapped into [0, length).
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);
// The shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Interpolates along the shorter way round, t clamped.
float LerpAngle(float a, float b, float t);
// Equal within a relative tolerance of 1e-6; near zero this is close to exact equality.
bool Approximately(float a, float b);
// Half to even, as std::nearbyint in the default rounding mode (the engine never changes it).
float RoundHalfEven(float value);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);

// Critically damped spring towards target. velocity is the caller's state; maxSpeed bounds the
// speed (pass Infinity for none). Never passes the target: reaching or crossing it snaps to it and
// stops.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// The same on a vector: the change is bounded by length, the overshoot tested along the path.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
// SmoothDamp on degrees, heading for the target the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);

}  // namespace engine
