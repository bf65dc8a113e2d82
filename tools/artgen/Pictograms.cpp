/*
 * Builds recurring figures as regions in a space where y grows downwards. The person starts from a
 * hip point: the pose angles give the shoulder, head and limbs, which are joined into one region.
 * The forklift is laid out on a 100-unit grid and scaled to the wanted length. Both also return
 * key points, such as hands or fork tip.
 */
#include "Pictograms.h"

namespace pictogram {
namespace {

// The angle is negated because a vector pointing down swings towards +x the opposite way to one
// pointing up; `lean` in Person turns an up vector and needs no minus.
Vec2 Down(float degrees) { return Rotate({0.f, 1.f}, -degrees); }

// Two equal halves. `bend` is added to `angle`, so the lower half turns with the upper one: the
// left leg in Running has 50 and -50, which leaves the shin straight down.
Shape Limb(Vec2 root, float angle, float bend, float length, float radius, Vec2* end) {
    Vec2 joint = root + Down(angle) * (length * 0.5f);
    *end = joint + Down(angle + bend) * (length * 0.5f);
    return shapes::Polyline({root, joint, *end}, radius);
}

}  // namespace

Pose Standing() { return {}; }

Pose Walking() {
    Pose p;
    p.lean = 4.f;
    p.leftArm = 30.f, p.leftElbow = 20.f;
    p.rightArm = -28.f, p.rightElbow = 10.f;
    p.leftLeg = 24.f, p.leftKnee = 0.f;
    p.rightLeg = -22.f, p.rightKnee = 18.f;
    return p;
}

Pose Running() {
    Pose p;
    p.lean = 14.f;
    p.leftArm = 60.f, p.leftElbow = 70.f;
    p.rightArm = -50.f, p.rightElbow = 60.f;
    p.leftLeg = 50.f, p.leftKnee = -50.f;
    p.rightLeg = -35.f, p.rightKnee = 60.f;
    return p;
}

PersonParts Person(Vec2 hip, float height, const Pose& pose) {
    float limb = height * 0.06f;
    float torso = height * 0.3f;
    Vec2 shoulder = hip + Rotate({0.f, -torso}, pose.lean);
    float headRadius = height * 0.095f;
    // The parts add up to the full height: 0.3 torso, 0.165 to the head centre and 0.095 head
    // radius make 0.56 above the hip, and 0.44 of leg lies below.
    Vec2 head = shoulder + Rotate({0.f, -(headRadius + height * 0.07f)}, pose.lean);
    Vec2 leftHand, rightHand, leftFoot, rightFoot;
    Shape body = shapes::Capsule(shoulder, hip, limb * 1.45f) | shapes::Circle(head, headRadius);
    body = body | Limb(shoulder, pose.leftArm, pose.leftElbow, height * 0.34f, limb, &leftHand);
    body = body | Limb(shoulder, pose.rightArm, pose.rightElbow, height * 0.34f, limb, &rightHand);
    body = body | Limb(hip, pose.leftLeg, pose.leftKnee, height * 0.44f, limb * 1.15f, &leftFoot);
    body = body | Limb(hip, pose.rightLeg, pose.rightKnee, height * 0.44f, limb * 1.15f, &rightFoot);
    return {head, headRadius, shoulder, hip, leftHand, rightHand, body};
}

ForkliftParts ForkliftSide(Vec2 origin, float length, float forkLift) {
    float u = length / 100.f;
    // Design units count y up from the ground. The RoundRect calls below therefore pass the larger
    // design y first, to get the top left corner.
    auto at = [&](float x, float y) { return origin + Vec2{x, -y} * u; };
    Vec2 rearWheel = at(22.f, 11.f), frontWheel = at(58.f, 12.f);
    Shape wheels = shapes::Circle(rearWheel, 11.f * u) | shapes::Circle(frontWheel, 12.f * u);
    Shape hubs = shapes::Circle(rearWheel, 4.f * u) | shapes::Circle(frontWheel, 4.5f * u);
    Shape body = shapes::RoundPolygon({at(2.f, 10.f), at(2.f, 40.f), at(10.f, 47.f), at(30.f, 47.f), at(34.f, 38.f),
                                       at(66.f, 38.f), at(70.f, 30.f), at(70.f, 10.f)},
                                      3.f * u);
    Shape guard = shapes::Polyline({at(16.f, 44.f), at(22.f, 82.f), at(62.f, 82.f), at(66.f, 38.f)}, 2.6f * u);
    Shape window = shapes::Polygon({at(18.f, 47.f), at(23.5f, 79.f), at(60.f, 79.f), at(63.f, 40.f), at(34.f, 40.f),
                                    at(31.f, 47.f)});
    Shape mast = shapes::RoundRect(at(72.f, 90.f).x, at(72.f, 90.f).y, at(79.f, 6.f).x, at(79.f, 6.f).y, 1.5f * u);
    // 0 puts the tines at 4 and 1 puts them at 64, where the carriage ends at 86, still under the
    // mast top at 90.
    float lift = 4.f + forkLift * 60.f;
    Shape carriage = shapes::RoundRect(at(79.f, lift + 22.f).x, at(79.f, lift + 22.f).y, at(84.f, lift).x,
                                       at(84.f, lift).y, 1.f * u);
    Shape tines = shapes::RoundRect(at(79.f, lift + 4.f).x, at(79.f, lift + 4.f).y, at(104.f, lift).x,
                                    at(104.f, lift).y, 1.2f * u);
    Shape forks = carriage | tines;
    // Hubs are cut from the body before the tyres are added, or the chassis would fill the hub
    // holes where it overlaps the wheels.
    Shape all = ((body | guard | mast | forks) - hubs.Grown(1.5f * u)) | (wheels - hubs);
    // Filled by position: the order must match ForkliftParts, and swapped shapes would still
    // compile.
    return {body, guard, mast, forks, wheels, hubs, window, all, at(104.f, lift + 2.f), at(28.f, 50.f)};
}

Shape PalletSide(Vec2 bottomLeft, float width, float height) {
    float deck = height * 0.32f;
    float block = width * 0.14f;
    Vec2 b = bottomLeft;
    Shape top = shapes::Rect(b.x, b.y - height, b.x + width, b.y - height + deck);
    Shape blocks = shapes::Rect(b.x, b.y - height + deck, b.x + block, b.y) |
                   shapes::Rect(b.x + (width - block) * 0.5f, b.y - height + deck, b.x + (width + block) * 0.5f, b.y) |
                   shapes::Rect(b.x + width - block, b.y - height + deck, b.x + width, b.y);
    return top | blocks;
}

Shape Crate(Vec2 bottomLeft, float width, float height) {
    return shapes::RoundRect(bottomLeft.x, bottomLeft.y - height, bottomLeft.x + width, bottomLeft.y,
                             std::min(width, height) * 0.06f);
}

}  // namespace pictogram
