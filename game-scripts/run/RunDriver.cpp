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

constexpr float kOwnHalfWidth = 0.9f;
// Room kept to a standing car while squeezing past it, and to the road's edge.
constexpr float kSideRoom = 0.4f;
// Beyond the outer lane's edge there is this much road before the barrier, near enough.
constexpr float kShoulder = 0.5f;
// The turning circle at a crawl with the wheel at full lock, a little wider than the car's own so
// a plan drawn with it holds.
constexpr float kCrawlRadius = 6.5f;
// Pulling out past a standing car it turns no further than this from the road's direction.
constexpr float kPullOutHeading = 0.6f;
constexpr float kCrawlSpeed = 3.5f;
constexpr float kBackSpeed = 2.5f;
// Road to spare beyond what the plan needs: the wheel takes a moment to turn.
constexpr float kSpareRoom = 1.5f;
// Backing off never lasts longer or goes further than this.
constexpr float kBackSeconds = 5.0f;
constexpr float kBackDistance = 15.0f;
constexpr int kMaxAttempts = 4;

// What a car covers on the road, axis-aligned: its box turned by its heading.
struct Footprint {
    float x = 0.0f;
    float z = 0.0f;
    float halfWidth = kOwnHalfWidth;
    float halfLength = kOwnHalfLength;
    float speed = 0.0f;
};

Footprint FootprintOf(const KX_TrafficCar& car) {
    const engine::Vector3 p = car.transform().Position();
    const engine::Vector3 f = car.transform().Forward();
    float halfWidth = kOwnHalfWidth;
    float halfLength = kOwnHalfLength;
    if (car.bodyCollider) {
        halfWidth = car.bodyCollider->size().x * 0.5f;
        halfLength = car.bodyCollider->size().z * 0.5f;
    }
    const float c = std::abs(f.z);
    const float s = std::abs(f.x);
    return {p.x, p.z, halfWidth * c + halfLength * s, halfLength * c + halfWidth * s,
            car.rigid ? car.rigid->velocity().z : 0.0f};
}

// The heading, towards the side of a line `lateral` metres away, that reaches it straightened out
// when turning no tighter than the crawl's circle; negative past the line.
float PullOutHeading(float lateral) {
    const float arc = std::acos(std::max(0.0f, 1.0f - std::abs(lateral) / kCrawlRadius));
    return std::copysign(std::min(kPullOutHeading, arc), lateral);
}

// The most heading towards a side that keeps the car's outer front corner on the road, `room`
// metres lying between the car's side and the road's edge there.
float EdgeHeading(float room) {
    return std::asin(engine::Clamp((room - 0.1f) / kOwnHalfLength, 0.0f, 1.0f));
}

// The road ahead the car needs to get `lateral` metres over to the side, heading towards it at
// `heading` now, `room` metres from its side to the road's edge there, steered as PullOutHeading
// says on the crawl's circle.
float RoomToPullOut(float lateral, float heading, float room) {
    constexpr float kStep = 0.1f;
    float along = 0.0f;
    float over = 0.0f;
    for (int i = 0; i < 600; ++i) {
        if (lateral - over <= 0.05f && heading >= -0.05f) break;
        const float turn = kStep / kCrawlRadius;
        const float aim = std::min(PullOutHeading(lateral - over), EdgeHeading(room - over));
        heading += engine::Clamp(aim - heading, -turn, turn);
        over += kStep * std::sin(heading);
        along += kStep * std::cos(heading);
    }
    return along;
}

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
    const bool boxedIn = stuckTime > 0.0f || recovery != Recovery::None ||
                         (speed < 3.0f && lanes[target].gap < 20.0f);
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
    // off far enough to steer past it (the brake reverses a standing car), then pull out at a
    // crawl. Behind a road blocked in every lane of its own direction there is no way out, and
    // it waits.
    const bool wayOut = target != nearest(position.x);

    // The road its own lanes span, with a little of the shoulder; on a two-way road the centre
    // line is an edge too.
    const float spacing = lanes.size() > 1 ? lanes[1].x - lanes[0].x : 2.0f * kLaneReach;
    const bool twoWay = run->mode == GameManager::Mode::TwoWay;
    const float lo = lanes.front().x - 0.5f * spacing - (twoWay ? 0.0f : kShoulder);
    const float hi = lanes.back().x + 0.5f * spacing + kShoulder;
    const float front =
        position.z + kOwnHalfLength * std::abs(forward.z) + kOwnHalfWidth * std::abs(forward.x);
    const float rear =
        position.z - kOwnHalfLength * std::abs(forward.z) - kOwnHalfWidth * std::abs(forward.x);
    const float ownHalfWidth =
        kOwnHalfWidth * std::abs(forward.z) + kOwnHalfLength * std::abs(forward.x);

    // The nearest car ahead whose footprint meets the strip from `x0` to `x1` (widened by the
    // car's own half width), other than `skip`; its bumper-to-bumper gap, infinite if none.
    auto nearestIn = [&](float x0, float x1, const KX_TrafficCar* skip, bool standingOnly) {
        float best = std::numeric_limits<float>::infinity();
        const float left = std::min(x0, x1) - kOwnHalfWidth;
        const float right = std::max(x0, x1) + kOwnHalfWidth;
        for (const engine::Ref<KX_TrafficCar>& ref : pool->_trafficCars) {
            const KX_TrafficCar* car = ref.Get();
            if (!car || car == skip || !car->object().ActiveInHierarchy()) continue;
            const Footprint f = FootprintOf(*car);
            if (standingOnly && std::abs(f.speed) > 2.0f) continue;
            if (f.x + f.halfWidth < left || f.x - f.halfWidth > right) continue;
            if (f.z + f.halfLength < rear) continue;
            best = std::min(best, f.z - f.halfLength - front);
        }
        return best;
    };
    // The line a side of `b` the car's centre must reach to pass it, if it lies on its own road.
    auto passLine = [&](const Footprint& b, float side, float& line) {
        line = b.x + side * (b.halfWidth + kOwnHalfWidth + kSideRoom);
        return line >= lo + kOwnHalfWidth && line <= hi - kOwnHalfWidth;
    };
    // From the car's side to the road's edge on a side.
    auto roomTo = [&](float side) {
        return (side > 0.0f ? hi - position.x : position.x - lo) - kOwnHalfWidth;
    };
    auto roomNeeded = [&](float line, float side) {
        return RoomToPullOut(side * (line - position.x), side * yaw, roomTo(side));
    };
    auto startBackingOff = [&] {
        recovery = Recovery::BackingOff;
        recoveryTime = 0.0f;
        stuckTime = 0.0f;
        // Backing off again, it counts the road from where it first backed off.
        if (attempts == 0) backedFrom = position.z;
        blocker = nullptr;
        passSide = lane.x >= position.x ? 1.0f : -1.0f;
        if (std::abs(yaw) > 1.0f) return;  // turned across the road: just back off
        // The standing car in its way, then the side that takes the least road to get past,
        // where no other standing car is.
        float gap = 12.0f;
        for (const engine::Ref<KX_TrafficCar>& ref : pool->_trafficCars) {
            KX_TrafficCar* car = ref.Get();
            if (!car || !car->object().ActiveInHierarchy()) continue;
            const Footprint f = FootprintOf(*car);
            if (std::abs(f.x - position.x) > f.halfWidth + ownHalfWidth + kSideRoom) continue;
            const float g = f.z - f.halfLength - front;
            if (f.z < position.z || g >= gap) continue;
            gap = g;
            blocker = car;
        }
        if (!blocker) return;
        const Footprint b = FootprintOf(*blocker);
        float best = std::numeric_limits<float>::infinity();
        const float preferred = passSide;
        for (float side : {1.0f, -1.0f}) {
            float line = 0.0f;
            if (!passLine(b, side, line)) continue;
            // Clear of standing cars: the way over short of it, and the way past it.
            if (nearestIn(position.x, line, blocker.Get(), true) < b.z - b.halfLength - front ||
                nearestIn(line, line, blocker.Get(), true) < b.z + b.halfLength - front + 6.0f)
                continue;
            // Towards the lane it chose, a near tie goes that way.
            const float cost = roomNeeded(line, side) - (side == preferred ? 0.5f : 0.0f);
            if (cost < best) {
                best = cost;
                passSide = side;
            }
        }
        if (!std::isfinite(best)) blocker = nullptr;
    };

    const KX_TrafficCar* blocking = blocker.Get();
    if (blocking && !blocking->object().ActiveInHierarchy()) blocking = nullptr;
    Footprint b;
    float line = position.x;
    float gap = std::numeric_limits<float>::infinity();
    float need = 0.0f;
    if (blocking) {
        b = FootprintOf(*blocking);
        passLine(b, passSide, line);
        gap = b.z - b.halfLength - front;
        need = roomNeeded(line, passSide);
    }

    // Getting going (out of reverse, the gearbox takes a moment) is not being stuck.
    if (dt > 0.0f)
        speedTrend += ((speed - lastSpeed) / dt - speedTrend) * std::min(1.0f, dt / 0.3f);
    lastSpeed = speed;
    const bool standing = speed > -0.2f && speed < 1.0f && speedTrend < 0.3f;

    if (recovery == Recovery::None) {
        if (standing && (wayOut || throttle > 0.5f) &&
            (reference < 15.0f || own.gap < 15.0f || throttle > 0.5f)) {
            stuckTime += dt;
            if (stuckTime > 1.5f) startBackingOff();
        } else if (speed > 3.0f) {
            stuckTime = 0.0f;
        }
    } else if (recovery == Recovery::BackingOff) {
        recoveryTime += dt;
        const float backed = backedFrom - position.z;
        bool done = recoveryTime > kBackSeconds || backed > kBackDistance;
        if (blocking)
            done = done || gap >= need + kSpareRoom;
        else
            done = done || recoveryTime > 3.0f;
        // Held from behind: by what it backed into, or a car there.
        done = done || (recoveryTime > 2.0f && speed > -0.3f);
        for (const engine::Ref<KX_TrafficCar>& ref : pool->_trafficCars) {
            const KX_TrafficCar* car = ref.Get();
            if (!car || !car->object().ActiveInHierarchy()) continue;
            const Footprint f = FootprintOf(*car);
            if (std::abs(f.x - position.x) < f.halfWidth + ownHalfWidth && f.z < position.z &&
                rear - (f.z + f.halfLength) < 1.5f)
                done = true;
        }
        throttle = 0.0f;
        // Standing, a full brake selects reverse; backing, the brake pedal drives.
        brake =
            speed > -0.3f ? 1.0f : engine::Clamp(0.4f + (kBackSpeed + speed) * 0.4f, 0.0f, 1.0f);
        // Backing, the wheels turned the other way swing the nose towards the side it will pull
        // out to, only so far that the tail keeps off the far edge of the road on the way.
        const float s = passSide;
        const float heading = s * yaw;
        const float edge = s > 0.0f ? lo : -hi;
        const float tail = s * position.x - kOwnHalfLength * std::sin(heading) -
                           kOwnHalfWidth * std::cos(heading) - edge;
        const float still = blocking ? std::max(1.0f, need + kSpareRoom - gap) : 3.0f;
        const float backHeading = engine::Clamp(
            (tail - 0.3f + kOwnHalfLength * heading) / (still + kOwnHalfLength), -0.3f, 0.3f);
        steer = engine::Clamp((yaw - s * backHeading) * 3.0f, -1.0f, 1.0f);
        if (done) {
            recovery = Recovery::PullingOut;
            recoveryTime = 0.0f;
            stuckTime = 0.0f;
        }
    } else {
        recoveryTime += dt;
        const bool passed = !blocking || rear > b.z + b.halfLength;
        if (passed || recoveryTime > 15.0f) {
            attempts = 0;
            recovery = Recovery::None;
            blocker = nullptr;
            stuckTime = 0.0f;
        } else {
            const float lateral = passSide * (line - position.x);
            const float aim =
                passSide * std::min(PullOutHeading(lateral), EdgeHeading(roomTo(passSide)));
            // Still rolling back from backing off, the wheel stays straight.
            steer = speed < -0.3f
                        ? 0.0f
                        : engine::Clamp((aim - yaw) * 2.5f - 0.25f * yawRate, -1.0f, 1.0f);
            // A crawl, short of whatever else stands in the way; moving over, it waits for the
            // traffic coming up behind in the strip it moves across.
            float crawl = kCrawlSpeed;
            const float ahead = nearestIn(position.x, position.x, blocking, false);
            crawl = std::min(crawl, std::max(0.0f, 0.5f * (ahead - 2.0f)));
            if (lateral > 0.5f) {
                for (const engine::Ref<KX_TrafficCar>& ref : pool->_trafficCars) {
                    const KX_TrafficCar* car = ref.Get();
                    if (!car || car == blocking || !car->object().ActiveInHierarchy()) continue;
                    const Footprint f = FootprintOf(*car);
                    const float left = std::min(position.x, line) - kOwnHalfWidth;
                    const float right = std::max(position.x, line) + kOwnHalfWidth;
                    if (f.x + f.halfWidth < left || f.x - f.halfWidth > right) continue;
                    const float behind = rear - (f.z + f.halfLength);
                    const float closing = f.speed - speed;
                    if (closing > 1.0f && behind > -1.0f && behind < 6.0f + 2.0f * closing)
                        crawl = 0.0f;
                }
            }
            const float err = crawl - speed;
            throttle = engine::Clamp(err * 0.4f, 0.0f, 1.0f);
            brake = err < -1.0f ? engine::Clamp(-err * 0.3f, 0.0f, 1.0f) : 0.0f;
            if (crawl <= 0.0f && std::abs(speed) < 1.0f) {
                throttle = 0.0f;
                brake = 0.5f;
            }
            // It will not make it past: stop and back off further.
            const float stopping = 0.3f + std::max(speed, 0.0f) * std::max(speed, 0.0f) / 8.0f;
            const bool shortOfRoom = lateral > 0.1f && need > gap - stopping;
            if (throttle > 0.3f && standing)
                stuckTime += dt;
            else if (speed > 1.0f)
                stuckTime = 0.0f;
            if (attempts < kMaxAttempts && (shortOfRoom || stuckTime > 2.5f)) {
                ++attempts;
                const engine::Ref<KX_TrafficCar> kept = blocker;
                const float side = passSide;
                startBackingOff();
                if (!blocker) {
                    blocker = kept;
                    passSide = side;
                }
                throttle = 0.0f;
                brake = 1.0f;
            }
        }
    }
    input->SetControl(kThrottle, throttle);
    input->SetControl(kBrake, brake);
    input->SetControl(kSteer, steer);
}
