// The autopilot in the winter levels and the random warehouses. Their
// deliveries are ordinary ones; what differs is what stands on the floor:
// the nutcrackers are there to be knocked over (never a crash), so the
// floor grid leaves them out and a way may run through them.
#pragma once

class Collider;

class SeasonalPilot {
public:
    // A collider the floor grid leaves out: part of a nutcracker.
    static bool Passable(const Collider& collider);
};
