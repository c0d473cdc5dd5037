#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Contacts and triggers

namespace {

using Phase = PhysicsWorld::Impl::Phase;

bool KeyLess(const PhysicsWorld::Impl::Pair& x, const PhysicsWorld::Impl::Pair& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.trigger < y.trigger;
}

}  // namespace

void PhysicsWorld::Impl::GatherPoints() {
    points.clear();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        if (oa->getUserIndex() == kForeignObject || ob->getUserIndex() == kForeignObject) continue;
        if (!ObjectsMayInteract(oa, ob) || !oa->checkCollideWith(ob) || !ob->checkCollideWith(oa))
            continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > 0.0f) continue;
            Collider* ca = ColliderOf(oa, p.m_index0);
            Collider* cb = ColliderOf(ob, p.m_index1);
            if (!ca || !cb || ca == cb || !CollidersMayTouch(*ca, *cb)) continue;
            const bool swap = cb->Id() < ca->Id();
            // Bullet's normal points from body 1 towards body 0; ours towards the first side.
            const Vector3 normal = FromBullet(p.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            PointRecord r;
            r.a = swap ? cb : ca;
            r.b = swap ? ca : cb;
            r.order = points.size();
            r.impulseOnA = normal * p.getAppliedImpulse();
            r.point.point =
                0.5f * (FromBullet(p.getPositionWorldOnA()) + FromBullet(p.getPositionWorldOnB()));
            r.point.normal = normal;
            r.point.separation = p.getDistance();
            r.point.thisCollider = r.a;
            r.point.otherCollider = r.b;
            points.push_back(r);
        }
    }
    std::sort(points.begin(), points.end(), [](const PointRecord& x, const PointRecord& y) {
        if (x.a->Id() != y.a->Id()) return x.a->Id() < y.a->Id();
        if (x.b->Id() != y.b->Id()) return x.b->Id() < y.b->Id();
        return x.order < y.order;
    });
}

void PhysicsWorld::Impl::Report() {
    GatherPoints();
    DiffPairs();
    for (const Event& e : events) Deliver(e);
    endedPairs.clear();
}

void PhysicsWorld::Impl::DiffPairs() {
    // This step's pairs: runs of points with the same two colliders.
    current.clear();
    for (std::size_t i = 0; i < points.size();) {
        Touching t;
        t.a = points[i].a;
        t.b = points[i].b;
        t.first = i;
        while (i < points.size() && points[i].a == t.a && points[i].b == t.b) {
            t.impulseOnA += points[i].impulseOnA;
            ++i;
        }
        t.count = i - t.first;
        t.key.idA = t.a->Id();
        t.key.idB = t.b->Id();
        t.key.trigger = t.a->trigger_ || t.b->trigger_;
        current.push_back(t);
    }

    // Against the last step: one event per pair, in pair order. Pairs that go on keep their
    // references.
    events.clear();
    next.clear();
    std::size_t i = 0, k = 0;
    while (i < current.size() || k < previousPairs.size()) {
        const bool fromCurrent = k >= previousPairs.size() ||
                                 (i < current.size() && !KeyLess(previousPairs[k], current[i].key));
        if (!fromCurrent) {
            events.push_back({static_cast<int>(Phase::End), k, 0});
            ++k;
            continue;
        }
        Touching& t = current[i];
        const bool continues =
            k < previousPairs.size() && !KeyLess(current[i].key, previousPairs[k]);
        Pair pair;
        if (continues) {
            pair = std::move(previousPairs[k]);
            ++k;
        } else {
            pair = t.key;
            pair.a = t.a;
            pair.b = t.b;
        }
        if (pair.bodyA.RawTarget() != t.a->body_) pair.bodyA = t.a->body_;
        if (pair.bodyB.RawTarget() != t.b->body_) pair.bodyB = t.b->body_;
        events.push_back(
            {static_cast<int>(continues ? Phase::Stay : Phase::Begin), i, next.size()});
        next.push_back(std::move(pair));
        ++i;
    }
    // Ended pairs still sit in previousPairs (those that went on were moved out).
    endedPairs.swap(previousPairs);
    previousPairs.swap(next);
}

void PhysicsWorld::Impl::Deliver(const Event& e) {
    const Phase phase = static_cast<Phase>(e.phase);
    const Pair& pair = phase == Phase::End ? endedPairs[e.index] : previousPairs[e.pairIndex];
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b) return;  // a destroyed collider ends its pairs without a word
    Rigidbody* bodyA = pair.bodyA.Get();
    Rigidbody* bodyB = pair.bodyB.Get();
    if (pair.trigger) {
        DeliverTrigger(phase, *a, bodyA, *b);
        DeliverTrigger(phase, *b, bodyB, *a);
        return;
    }
    const Touching* touch = phase == Phase::End ? nullptr : &current[e.index];
    DeliverContact(phase, touch, *a, bodyA, *b, bodyB, true);
    DeliverContact(phase, touch, *b, bodyB, *a, bodyA, false);
}

void PhysicsWorld::Impl::DeliverTrigger(Phase phase, Collider& self, Rigidbody* selfBody,
                                        Collider& other) {
    CollectReceivers(self, selfBody);
    Runtime& rt = Runtime::Get();
    for (Component* c : receivers) {
        rt.CallHook(*c, [&] {
            switch (phase) {
                case Phase::Begin:
                    c->OnTriggerEnter(other);
                    break;
                case Phase::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Phase::End:
                    c->OnTriggerExit(other);
                    break;
            }
        });
    }
}

void PhysicsWorld::Impl::DeliverContact(Phase phase, const Touching* touch, Collider& self,
                                        Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                                        bool selfIsA) {
    CollectReceivers(self, selfBody);
    if (receivers.empty()) return;
    Contact& contact = contactBuffer;
    contact.collider = &other;
    contact.rigidbody = otherBody;
    contact.otherObject = otherBody ? &otherBody->object() : &other.object();
    contact.relativeVelocity = VelocityBeforeStep(otherBody) - VelocityBeforeStep(selfBody);
    contact.impulse = Vector3(0.0f);
    contact.contacts.clear();
    if (touch) {
        contact.impulse = selfIsA ? touch->impulseOnA : -touch->impulseOnA;
        for (std::size_t p = touch->first; p < touch->first + touch->count; ++p) {
            ContactPoint q = points[p].point;
            if (!selfIsA) {
                q.normal = -q.normal;
                std::swap(q.thisCollider, q.otherCollider);
            }
            contact.contacts.push_back(q);
        }
    }
    Runtime& rt = Runtime::Get();
    for (Component* c : receivers) {
        rt.CallHook(*c, [&] {
            switch (phase) {
                case Phase::Begin:
                    c->OnContactBegin(contact);
                    break;
                case Phase::Stay:
                    c->OnContactStay(contact);
                    break;
                case Phase::End:
                    c->OnContactEnd(contact);
                    break;
            }
        });
    }
}

Vector3 PhysicsWorld::Impl::VelocityBeforeStep(const Rigidbody* body) const {
    if (!body) return Vector3(0.0f);
    return body->snapshotStep_ == stepCount ? body->snapshotVelocity_ : body->velocity();
}

void PhysicsWorld::Impl::CollectReceivers(Collider& collider, Rigidbody* body) {
    receivers.clear();
    // Hooks may add components while we call them: work from a copy of the lists.
    SceneObject* bodyObject = body ? &body->object() : nullptr;
    if (bodyObject && bodyObject->ActiveInHierarchy())
        for (const auto& c : bodyObject->Components()) receivers.push_back(c.get());
    SceneObject& own = collider.object();
    if (&own != bodyObject && own.ActiveInHierarchy())
        for (const auto& c : own.Components()) receivers.push_back(c.get());
}
}  // namespace engine
