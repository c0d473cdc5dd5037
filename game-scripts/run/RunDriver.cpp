#include "game-scripts/run/RunDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Conventions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game-scripts/run/GameManager.h"
#include "game-scripts/run/KX_TrafficCar.h"
#include "game-scripts/run/TrafficPooler.h"

namespace {

constexpr const char* kThrottle = "<Gamepad>/rightTrigger";
constexpr const char* kBrake = "<Gamepad>/leftTrigger";
constexpr const char* kSteer = "<Gamepad>/leftStick/x";

// Half a lane and a little: a car this far from a lane's centre is in it.
constexpr float kLaneReach = 2.3f;
// The player's car is about this long; gaps are measured bumper to bumper.
constexpr float kOwnHalfLength = 2.3f;
// Seconds to close an offset from the lane's centre.
constexpr float kLaneSeconds = 1.2f;

struct LaneView {
    float x = 0.0f;
    // To the next car ahead, bumper to bumper; infinite on a clear lane.
    float gap = std::numeric_limits<float>::infinity();
    // That car's speed along +z, m/s.
    float leadSpeed = 0.0f;
    // A car alongside: moving over now would hit it.
    bool blocked = false;
};

}  // namespace

void RunDriver::Release() {
    if (!input) return;
    input->SetControl(kThrottle, 0.0f);
    input->SetControl(kBrake, 0.0f);
    input->SetControl(kSteer, 0.0f);
}

void RunDriver::OnDisable() {
    Release();
}

void RunDriver::OnFrame() {
    GameManager* run = GameManager::Existing();
    TrafficPooler* pool = TrafficPooler::Existing();
    if (!input || !run || run->isGameOver || !run->carRigidbody || !pool || pool->lines.empty()) {
        Release();
        return;
    }
    const engine::Rigidbody& body = *run->carRigidbody;
    const engine::Vector3 position = body.transform().Position();
    const engine::Vector3 forward = body.transform().Forward();
    const engine::Vector3 velocity = body.velocity();
    const float speed = velocity.z;

    // Lanes of the car's own direction: on a two-way road the left half is oncoming.
    std::vector<LaneView> lanes;
    std::vector<int> laneIndex;
    for (std::size_t i = 0; i < pool->lines.size(); ++i) {
        const engine::Transform* marker = pool->lines[i].Get();
        if (!marker) continue;
        const float x = marker->Position().x;
        if (run->mode == GameManager::Mode::TwoWay && x <= 0.0f) continue;
        lanes.push_back({x});
        laneIndex.push_back(static_cast<int>(i));
    }
    if (lanes.empty()) {
        Release();
        return;
    }
    for (const engine::Ref<KX_TrafficCar>& ref : pool->_trafficCars) {
        const KX_TrafficCar* car = ref.Get();
        if (!car || !car->object().ActiveInHierarchy()) continue;
        const engine::Vector3 p = car->transform().Position();
        const float halfLength =
            car->bodyCollider ? car->bodyCollider->size().z * 0.5f : kOwnHalfLength;
        const float ahead = p.z - position.z;
        const float carSpeed = car->rigid ? car->rigid->velocity().z : 0.0f;
        for (LaneView& lane : lanes) {
            if (std::abs(p.x - lane.x) > kLaneReach) continue;
            const float gap = ahead - halfLength - kOwnHalfLength;
            if (ahead > -halfLength - kOwnHalfLength - 3.0f && gap < 4.0f + 0.25f * speed)
                lane.blocked = true;
            if (ahead > 0.0f && gap < lane.gap) {
                lane.gap = gap;
                lane.leadSpeed = carSpeed;
            }
        }
    }

    const float dt = engine::Time::DeltaTime();
    laneHold = std::max(0.0f, laneHold - dt);
    auto nearest = [&](float x) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < lanes.size(); ++i)
            if (std::abs(lanes[i].x - x) < std::abs(lanes[best].x - x)) best = i;
        return best;
    };
    std::size_t target = nearest(position.x);
    for (std::size_t i = 0; i < lanes.size(); ++i)
        if (laneIndex[i] == targetLane) target = i;

    // Keeping a two-second gap; a lane whose car ahead is near and slow is worth leaving for a
    // neighbour with more room, past nothing alongside.
    const float safeGap = 8.0f + 2.0f * std::max(speed, 0.0f);
    auto room = [](const LaneView& lane) { return lane.gap + 4.0f * lane.leadSpeed; };
    // Boxed in, it takes the way towards the roomiest lane of all, however far.
    const bool boxedIn =
        stuckTime > 0.0f || reverseTime > 0.0f || (speed < 3.0f && lanes[target].gap < 20.0f);
    if (laneHold <= 0.0f && lanes[target].gap < 2.5f * safeGap) {
        std::size_t best = target;
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            const bool neighbour = i + 1 == target || i == target + 1;
            if ((neighbour || boxedIn) && room(lanes[i]) > room(lanes[best]) + 20.0f) best = i;
        }
        const std::size_t step = best > target ? target + 1 : best < target ? target - 1 : target;
        if (step != target && (!lanes[step].blocked || boxedIn)) {
            target = step;
            laneHold = 1.5f;
        }
    }
    // The lane being left still counts while the car is mostly in it.
    const LaneView& own = lanes[nearest(position.x)];
    const bool leaving = std::abs(position.x - own.x) > 1.0f;
    targetLane = laneIndex[target];
    const LaneView& lane = lanes[target];

    // Speed: cruise on a clear lane, close up to the car ahead at its speed, brake hard when the
    // gap is gone.
    float desired = cruiseKmh / 3.6f;
    const bool ownFirst = !leaving && own.gap < lane.gap;
    const float reference = ownFirst ? own.gap : lane.gap;
    const float leadSpeed = ownFirst ? own.leadSpeed : lane.leadSpeed;
    if (reference < 2.5f * safeGap)
        desired = std::min(desired, std::max(0.0f, leadSpeed + 0.4f * (reference - safeGap)));
    // Creeping out past a standing car needs some way on.
    if (boxedIn && target != nearest(position.x) && reference > 7.0f)
        desired = std::max(desired, 4.0f);
    const float error = desired - speed;
    float throttle = engine::Clamp(error * 0.4f, 0.0f, 1.0f);
    float brake = error < -1.0f ? engine::Clamp(-error * 0.15f, 0.0f, 1.0f) : 0.0f;
    if (reference < 0.5f * safeGap && leadSpeed < speed) {
        throttle = 0.0f;
        brake = 1.0f;
    }
    // Waiting, it holds the car on a light brake: a full one at a standstill selects reverse.
    if (desired <= 0.0f && std::abs(speed) < 1.0f) {
        throttle = 0.0f;
        brake = 0.5f;
    }

    // Steering: aim the heading at the lane's centre, to close the offset in about a second at
    // any speed. The preset's curve already takes the wheel angle down with speed about as fast
    // as the heading answers it faster, so one gain holds the heading at every speed; the aim
    // must move slower than the heading follows or the car swings past the lane.
    const float yaw = std::atan2(forward.x, forward.z);
    const float yawRate = body.angularVelocity().y;
    const float lateral = lane.x - position.x;
    const float aim = engine::Clamp(lateral / (kLaneSeconds * std::max(speed, 5.0f)), -0.2f, 0.2f);
    float steer = engine::Clamp((aim - yaw) * 2.5f - 0.25f * yawRate, -1.0f, 1.0f);

    // Nose to a standing car with a way out it cannot turn into, or pressed against one: back
    // off (the brake reverses a standing car) and try again. Behind a road blocked in every lane
    // of its own direction there is no way out, and it waits.
    const bool wayOut = target != nearest(position.x);
    if (reverseTime > 0.0f) {
        reverseTime = std::max(0.0f, reverseTime - dt);
        throttle = 0.0f;
        brake = 1.0f;
        // Backing, the wheels turned the other way swing the nose towards the lane, only so far:
        // held at full lock for the whole back-off the car turns round.
        const float backAim = engine::Clamp(lateral * 0.2f, -0.35f, 0.35f);
        steer = engine::Clamp((yaw - backAim) * 3.0f, -1.0f, 1.0f);
    } else if (std::abs(speed) < 1.0f && (wayOut || throttle > 0.5f) &&
               (reference < 15.0f || own.gap < 15.0f || throttle > 0.5f)) {
        stuckTime += dt;
        if (stuckTime > 1.0f) {
            stuckTime = 0.0f;
            reverseTime = 3.0f;
        }
    } else if (speed > 5.0f) {
        stuckTime = 0.0f;
    }
    input->SetControl(kThrottle, throttle);
    input->SetControl(kBrake, brake);
    input->SetControl(kSteer, steer);
}
