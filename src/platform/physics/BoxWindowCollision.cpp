/*
 * Takes over Bullet's handling of box and convex hull pairs. Register installs one create function
 * for both orders of the pair, and the algorithm it makes measures the hull's bounds in the box's
 * frame, cuts the box's long sides down to those bounds plus kReach, and passes the smaller box to
 * the inherited convex algorithm. When nothing is cut, the original pair goes through unchanged.
 */
#include "platform/physics/BoxWindowCollision.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <algorithm>

namespace {
// How far round the hull's bounds the window reaches: far beyond any
// contact distance, and deeper than anything sinks into a box. Only sides
// over 4 m are cut: boxes up to a dozen metres long never went wrong.
constexpr btScalar kReach = 1.0f;

// Each algorithm keeps a pointer to this solver, so it has to outlive them all.
btGjkEpaPenetrationDepthSolver g_depthSolver;

class WindowAlgorithm : public btConvexConvexAlgorithm {
public:
    WindowAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                    const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btConvexConvexAlgorithm(manifold, ci, a, b, &g_depthSolver, 0, 3) {}

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const bool boxFirst = a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* boxSide = boxFirst ? a : b;
        const btCollisionObjectWrapper* other = boxFirst ? b : a;
        const auto* box = static_cast<const btBoxShape*>(boxSide->getCollisionShape());
        const btTransform& boxPose = boxSide->getWorldTransform();
        const btVector3 half = box->getHalfExtentsWithMargin();
        btVector3 lo, hi;
        // The hull's bounds in the box's own frame, where the box spans -half to half on each
        // axis.
        other->getCollisionShape()->getAabb(boxPose.inverseTimes(other->getWorldTransform()), lo, hi);
        btVector3 from = -half, to = half;
        bool cut = false;
        for (int i = 0; i < 3; ++i) {
            if (half[i] <= 2 * kReach) continue;
            // With half 14 and a hull from 3 to 5 on this axis, the window runs from 2 to 6. Near
            // an end of the box it stops at the real face, so no surface is invented there.
            const btScalar f = std::max(-half[i], lo[i] - kReach), t = std::min(half[i], hi[i] + kReach);
            // Out of reach on this side: the whole box answers that there is nothing.
            if (f >= t) {
                // An earlier axis may already have set this; clearing it sends the whole box on.
                cut = false;
                break;
            }
            cut = cut || f > -half[i] || t < half[i];
            from[i] = f;
            to[i] = t;
        }
        if (!cut) {
            btConvexConvexAlgorithm::processCollision(a, b, info, result);
            return;
        }
        // The half extents were read with the margin included and the constructor expects them
        // that way; setMargin then keeps the outer size, so uncut faces stay where they were.
        btBoxShape window((to - from) * 0.5f);
        window.setMargin(box->getMargin());
        btTransform windowPose = boxPose;
        // The window's centre is usually off the box's origin, so it is found in box space and
        // carried into the world; the rotation stays the box's.
        windowPose.setOrigin(boxPose((from + to) * 0.5f));
        // The window and its wrapper live on the stack for this call only. The wrapper still names
        // the real collision object, so the contacts belong to that.
        const btCollisionObjectWrapper cropped(boxSide->m_parent, &window, boxSide->getCollisionObject(), windowPose,
                                               boxSide->m_partId, boxSide->m_index);
        // The box stays on the side it came in on, because the result is tied to the order of a
        // and b.
        btConvexConvexAlgorithm::processCollision(boxFirst ? &cropped : a, boxFirst ? b : &cropped, info, result);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            // Bullet returns an algorithm's memory to the dispatcher, so it must come from there
            // and be filled by placement new.
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(WindowAlgorithm));
            return new (memory) WindowAlgorithm(ci.m_manifold, ci, a, b);
        }
    };
};

// The dispatcher stores only a pointer to this, hence the static lifetime.
WindowAlgorithm::CreateFunc g_create;
}  // namespace

void BoxWindowCollision::Register(btCollisionDispatcher& dispatcher) {
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, &g_create);
    dispatcher.registerCollisionCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &g_create);
}
