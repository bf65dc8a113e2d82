// Figures that recur across posters, icons and pictures: the pictogram
// person and the side view of a forklift.
#pragma once
#include "Shapes.h"

namespace pictogram {

// Limb angles in degrees from straight down, positive towards +x.
struct Pose {
    float lean = 0.f;  // torso, from upright
    float leftArm = 20.f, leftElbow = 0.f;
    float rightArm = -20.f, rightElbow = 0.f;
    float leftLeg = 8.f, leftKnee = 0.f;
    float rightLeg = -8.f, rightKnee = 0.f;
};

Pose Standing();
Pose Walking();
Pose Running();

struct PersonParts {
    Vec2 head;        // centre of the head
    float headRadius;
    Vec2 shoulder;    // top of the torso
    Vec2 hip;         // bottom of the torso
    Vec2 leftHand, rightHand;
    Shape body;       // head, torso and limbs as one region
};

// A person whose hip sits at `hip`; `height` is head top to feet standing.
PersonParts Person(Vec2 hip, float height, const Pose& pose);

struct ForkliftParts {
    Shape body;       // chassis and counterweight
    Shape guard;      // overhead guard frame
    Shape mast;
    Shape forks;      // carriage and tines
    Shape wheels;     // tyres
    Shape hubs;       // wheel centres
    Shape window;     // the space inside the guard
    Shape all;        // everything as one silhouette (hubs cut out)
    Vec2 forkTip;     // end of the tines
    Vec2 seat;        // where a driver's hip sits
};

// Side view facing +x, rear wheel at the left. `origin` is the ground point
// under the rear end; the forklift is about `length` long and 0.85 * length
// tall; forkLift 0..1 raises the forks up the mast.
ForkliftParts ForkliftSide(Vec2 origin, float length, float forkLift = 0.f);

// A pallet seen from the side (deck and three blocks), bottom at `bottomLeft`.
Shape PalletSide(Vec2 bottomLeft, float width, float height);
// A cardboard box with its tape line, bottom at `bottomLeft`.
Shape Crate(Vec2 bottomLeft, float width, float height);

}  // namespace pictogram
