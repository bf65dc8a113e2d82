// Contacts of a convex hull with a box, found against the part of the box
// round the hull instead of the whole box.
//
// Bullet's closest-point search loses its way against a box many times
// longer than the shape it meets: a fork point hovering a centimetre over a
// floor slab 28 m long came back with the right gap and its normal turned
// upside down, about one pose in a hundred. Bullet checks each answer by
// how far the two shapes reach along the normal and its reverse, and the
// slab's far corners, metres away along a normal tipped by a hundredth,
// decide that check. The wrong point then stays in the pair's contacts and
// holds the shape down as it rises, so forks stood pressed to the
// floor while the lift pulled the forklift onto its nose. A box cut down to
// a window a metre round the hull has the same surface near it and no far
// corners. (Rounded shapes such as capsules never lay a flat face on a box
// and were not caught.)
#pragma once

class btCollisionDispatcher;

namespace BoxWindowCollision {
// Makes the dispatcher use the windowed box for these pairs.
void Register(btCollisionDispatcher& dispatcher);
}  // namespace BoxWindowCollision
