// Nothing draws a headless run, so the people's limbs are left for the
// picture. Everything the run reads — where each person is, which way they
// face, the frames they reach their points, their gaits and gestures — must
// come out the same as when every limb is posed every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "rodeo/HumanAnimatedBase.h"
#include "support/EngineTest.h"

namespace {
const char* const kJoints[] = {"Hips",          "Hips/Torso", "Hips/Torso/Head",   "Hips/Torso/ArmL",
                               "Hips/Torso/ArmL/ForearmL",    "Hips/Torso/ArmR",   "Hips/Torso/ArmR/ForearmR",
                               "Hips/ThighL",   "Hips/ThighL/ShinL",               "Hips/ThighR", "Hips/ThighR/ShinR"};

struct Walk {
    std::vector<std::string> events;  // "frame person what", as things change
    std::vector<float> bodies;        // every person's position and facing, every frame
    std::vector<float> limbs;         // the last frame's pose, as the picture would get it
    std::vector<float> limbsUnposed;  // the same before anything is drawn
    float metres = 0;                 // walked by everyone together
};

void Append(std::vector<float>& out, Vector3 v) { out.insert(out.end(), {v.x, v.y, v.z}); }
void Append(std::vector<float>& out, Quaternion q) { out.insert(out.end(), {q.x, q.y, q.z, q.w}); }

class PeopleCullingTest : public EngineTest {
protected:
    // The rush-hour hall for `seconds`, in a fresh engine, with the people's
    // animators in `mode`.
    Walk WalkTheHall(AnimatorCullingMode mode, double seconds) {
        automation.reset();
        engine.reset();
        EngineOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        engine = std::make_unique<Engine>(options);
        Walk walk;
        Status loaded = engine->LoadSceneNow("r_5", LoadSceneMode::Single);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        if (!loaded.ok()) return walk;
        std::vector<HumanAnimatedBase*> people = GameObject::Find("People")->GetComponentsInChildren<HumanAnimatedBase>();
        std::sort(people.begin(), people.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
        std::vector<Animator*> animators;
        for (HumanAnimatedBase* p : people) {
            animators.push_back(p->_BaseTransform->gameObject()->GetComponent<Animator>());
            animators.back()->cullingMode = mode;
        }
        std::vector<std::string> states(people.size());
        std::vector<int> points(people.size(), -1);
        std::vector<Vector3> last(people.size());
        for (size_t i = 0; i < people.size(); ++i) last[i] = people[i]->_BaseTransform->position();
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Frames(1);
            for (size_t i = 0; i < people.size(); ++i) {
                const std::string who = std::to_string(frame) + " " + people[i]->name() + " ";
                if (animators[i]->GetCurrentStateName() != states[i]) {
                    states[i] = animators[i]->GetCurrentStateName();
                    walk.events.push_back(who + states[i]);
                }
                if (people[i]->_currentWaypoint != points[i]) {
                    points[i] = people[i]->_currentWaypoint;
                    walk.events.push_back(who + "heads for " + std::to_string(points[i]));
                }
                Transform* body = people[i]->_BaseTransform;
                Append(walk.bodies, body->position());
                Append(walk.bodies, body->rotation());
                walk.metres += Vector3::Distance(body->position(), last[i]);
                last[i] = body->position();
            }
        }
        auto pose = [&](std::vector<float>& out) {
            for (HumanAnimatedBase* p : people) {
                for (const char* joint : kJoints) {
                    Transform* t = p->_BaseTransform->gameObject()->FindChild(joint)->transform();
                    Append(out, t->localPosition());
                    Append(out, t->localRotation());
                }
            }
        };
        pose(walk.limbsUnposed);
        Animator::ApplyPendingPoses();
        pose(walk.limbs);
        return walk;
    }
};

TEST_F(PeopleCullingTest, TheHallWalksTheSameWhetherOrNotTheLimbsArePosed) {
    const double seconds = 25;
    Walk posed = WalkTheHall(AnimatorCullingMode::AlwaysAnimate, seconds);
    Walk culled = WalkTheHall(AnimatorCullingMode::CullUpdateTransforms, seconds);

    // The walk is worth comparing: people went their ways, reached points
    // and gestured while they waited.
    EXPECT_GT(posed.metres, 100.0f);
    auto count = [&](const char* what) {
        return std::count_if(posed.events.begin(), posed.events.end(),
                             [&](const std::string& e) { return e.find(what) != std::string::npos; });
    };
    EXPECT_GT(count("heads for"), 8);
    const bool gestured = std::any_of(HumanAnimatedBase::GestureTriggers().begin(), HumanAnimatedBase::GestureTriggers().end(),
                                      [&](const std::string& g) { return count((" " + g).c_str()) > 0; });
    EXPECT_TRUE(gestured);

    EXPECT_EQ(culled.events, posed.events);
    ASSERT_EQ(culled.bodies.size(), posed.bodies.size());
    auto firstDifference = std::mismatch(posed.bodies.begin(), posed.bodies.end(), culled.bodies.begin());
    EXPECT_TRUE(firstDifference.first == posed.bodies.end())
        << "the bodies part at value " << (firstDifference.first - posed.bodies.begin());
    // Left alone while nothing drew them, the limbs take the full pose for
    // the picture.
    EXPECT_NE(culled.limbsUnposed, posed.limbs);
    EXPECT_EQ(culled.limbs, posed.limbs);
    EXPECT_EQ(posed.limbsUnposed, posed.limbs);
}
}  // namespace
