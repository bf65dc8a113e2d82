/*
 * Predicts where walking people will be and finds the first moment a forklift following given
 * poses would come too close to one. Walker::Of copies a person's live state into plain values,
 * Forecast plays a copy of that forward in small time steps, and RodeoCrowd::Set keeps one such
 * path per walker. FirstContact compares these paths with the forklift's poses sample by sample,
 * so the poses must be kStep apart, and before Set it reports no contact. The paths are a
 * snapshot: what a person does later shows only after a new Of and Set.
 */
#include "autopilot/RodeoCrowd.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "rodeo/HumanAnimatedBase.h"
#include "rodeo/walkPoint.h"

namespace {
// A walker counts as arrived this close to a point, as the walk itself does.
constexpr float kArrival = HumanAnimatedBase::kArrivalDistance;
constexpr float kSubStep = 0.05f;
}  // namespace

float Walker::GaitSpeed(int behaviour) {
    using B = WalkPointBehaviour;
    switch (static_cast<B>(behaviour)) {
        case B::Standing: return 0;
        case B::RandomWalkRun: return 2.5f;  // one of five gaits, from 0.8 to 3.5
        case B::Walking: return 1.4f;
        case B::Walking_Carrying: return 1.2f;
        case B::Walking_Carrying_Big_Box: return 1.0f;
        case B::Walking_Silently: return 0.8f;
        case B::Running:
        case B::Running_Scared: return 3.5f;
        case B::Jogging: return 2.5f;
    }
    // A number outside the cases above gets the walking pace, the same as a Point's default.
    return 1.4f;
}

Walker Walker::Of(const HumanAnimatedBase& person) {
    Walker w;
    for (const Ref<Transform>& t : person._waypoints) {
        if (!t) continue;
        Point p;
        const Vector3 at = t->position();
        p.x = at.x, p.z = at.z;
        // A waypoint without a walkPoint keeps the Point defaults, 1.4 m/s and no wait.
        if (const walkPoint* wp = t->gameObject()->GetComponent<walkPoint>()) {
            p.speed = GaitSpeed(static_cast<int>(wp->_walkPointBehaviourChangeTo));
            p.wait = wp->_walkPointWaitTime;
        }
        w.points.push_back(p);
    }
    w.loop = person._loop;
    w.pingpong = person._pingpong;
    const Transform* body = person._BaseTransform ? person._BaseTransform.get() : person.transform();
    const Vector3 here = body->position();
    w.x = here.x, w.z = here.z;
    w.current = person._currentWaypoint;
    w.goingBack = person._goingBack;
    w.stopped = person._stopped || w.points.empty();
    // Between arriving and leaving a point the walk keeps its wait running.
    w.waiting = !person._canTransitToIdleAgain;
    w.waitLeft = person._waitTimeAtEachPointCurrent;
    // The pace of the way to the current point is the one the last point set.
    const int n = static_cast<int>(w.points.size());
    // Heading forward to point 2, the walker left point 1; going back to point 2, it left point 3.
    // On a loop, heading for 0 means it came from n - 1.
    int previous = w.goingBack ? w.current + 1 : w.current - 1;
    if (previous < 0 && w.loop) previous = n - 1;
    if (previous >= 0 && previous < n) {
        w.speed = w.points[static_cast<size_t>(previous)].speed;
    } else {
        // Still on the way to the first point: the gait it starts with.
        w.speed = person._behaviour == HumanAnimatedBase::Behaviour::Standing ? 0.0f : 1.4f;
    }
    // Forecast indexes the points with current until the walker is stopped, so an index outside
    // the list has to stop it here.
    if (w.current < 0 || w.current >= n) w.stopped = true;
    return w;
}

std::vector<Pose> Walker::Forecast(float step, int count) const {
    Walker w = *this;
    std::vector<Pose> at;
    at.reserve(static_cast<size_t>(count));
    const int n = static_cast<int>(points.size());
    // Whole sub-steps fill one sample exactly: 0.25 s gives 5 of 0.05 s. The minimum of one keeps
    // dt from dividing by zero.
    const int perStep = std::max(1, static_cast<int>(std::lround(step / kSubStep)));
    const float dt = step / perStep;
    for (int i = 0; i < count; ++i) {
        at.push_back({w.x, w.z, 0});
        for (int s = 0; s < perStep && !w.stopped; ++s) {
            if (w.waiting) {
                w.waitLeft -= dt;
                if (w.waitLeft > 0) continue;
                w.waiting = false;
                // Read before current changes, as the pace belongs to the point being left.
                w.speed = w.points[static_cast<size_t>(w.current)].speed;
                // On to the next point, as the path goes.
                w.current += w.goingBack ? -1 : 1;
                if (w.current >= n) {
                    if (w.loop) {
                        w.current = 0;
                    } else if (w.pingpong) {
                        w.current = n - 2, w.goingBack = true;
                    } else {
                        w.current = n - 1, w.stopped = true;
                    }
                } else if (w.current < 0) {
                    w.current = 1, w.goingBack = false;
                }
                // With a single point both turns above land outside the list (n - 2 is -1, and 1
                // is past the end), so the walker stays at point 0 for good.
                if (w.current < 0 || w.current >= n) w.current = 0, w.stopped = n <= 1;
                continue;
            }
            const Point& target = w.points[static_cast<size_t>(w.current)];
            const float dx = target.x - w.x, dz = target.z - w.z;
            const float d = std::hypot(dx, dz);
            if (d < kArrival) {
                w.waiting = true;
                w.waitLeft = target.wait;
                continue;
            }
            const float move = std::min(d, w.speed * dt);
            w.x += dx / d * move, w.z += dz / d * move;
        }
    }
    return at;
}

void RodeoCrowd::Set(std::vector<Walker> walkers, float horizon) {
    // The extra sample is the one for now: a horizon of 8 s gives 33, from 0 to 8 s.
    samples_ = static_cast<int>(horizon / kStep) + 1;
    paths_.clear();
    for (const Walker& w : walkers) paths_.push_back(w.Forecast(kStep, samples_));
}

float RodeoCrowd::FirstContact(const std::vector<Pose>& poses, const Footprint& footprint, float margin) const {
    if (poses.empty()) return -1;
    // Time is the outer loop, so the first hit is the earliest among all discs and people.
    for (int i = 0; i < samples_; ++i) {
        const Pose& forklift = poses[static_cast<size_t>(std::min<int>(i, static_cast<int>(poses.size()) - 1))];
        for (const Footprint::Disc& disc : footprint.discs) {
            const Pose c = forklift.Offset(disc.along, 0);
            const float reach = disc.radius + kPersonRadius + margin;
            for (const std::vector<Pose>& path : paths_) {
                const Pose& p = path[static_cast<size_t>(i)];
                if ((p.x - c.x) * (p.x - c.x) + (p.z - c.z) * (p.z - c.z) < reach * reach) return static_cast<float>(i) * kStep;
            }
        }
    }
    return -1;
}
