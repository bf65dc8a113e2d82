// A driver that plays the running level with the player's own controls:
// it closes the start popup and the tutorial's dialogues with their
// buttons, takes each pallet square through its entry side, lifts it with
// the forks, carries it to its zone, sets it down and backs out, waits at
// doors and barriers, optionally collects the letters and the poster, and
// parks on the finish. Routes come from the floor grid of the scene's
// colliders; every step measures where the forklift and its forks are, so
// a changed drive or mast only changes how long it takes.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "autopilot/ControlPanel.h"
#include "autopilot/Footprint.h"
#include "autopilot/LevelSurvey.h"
#include "autopilot/RoutePlanner.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

class palletBase;

class Autopilot : public Behaviour {
    COMPONENT(Autopilot)
    // The rodeo's and the winter levels' own moves.
    friend class RodeoPilot;
    friend class SeasonalPilot;

public:
    // Also take the letters and the poster on the way.
    bool collect = false;
    // Each step the autopilot took, for the log.
    bool verbose = false;
    // A small "Autopilot" label on the screen while it drives.
    bool showLabel = false;

    void Start() override;

    // The level ended at the finish (or the tutorial's end).
    bool finished() const { return finished_; }
    // The autopilot stopped: the level ended or it gave up.
    bool done() const { return done_; }
    const std::string& gaveUpBecause() const { return gaveUp_; }
    // Longest route search so far, in expanded nodes, and how many routes.
    int routes() const { return routes_; }
    // Where the forklift lines up to take a pallet: square to either entry
    // side, as far back as there is room for; `tight` close enough that the
    // fork tips reach into the pockets.
    static std::vector<RouteGoal> PalletStands(const Pose& pallet, bool tight = false);

private:
    enum class Outcome { Arrived, Replan, Stalled, Ended };

    Coroutine Play();
    Coroutine Deliver(int pallet);
    Coroutine Visit(Vector3 point, float reach);
    Coroutine Travel(std::vector<RouteGoal> goals, Footprint footprint, std::vector<int> ignored, float speed);
    Coroutine Follow(Route route, float speed, std::function<bool()> stop, bool watch);
    Coroutine Straight(Pose from, Pose to, bool reverse, float speed, std::function<bool()> stop);
    Coroutine LineUp(Pose line);
    Coroutine ThroughDoor(LevelSurvey::Gate gate);
    Coroutine ThroughBoom(LevelSurvey::Gate gate);
    Coroutine ForksTo(float height);
    Coroutine TiltTo(bool back);
    Coroutine Wait(float seconds);
    Coroutine StopRolling();

    // Popups, the level's end: false when nothing may be driven this step.
    bool Attend();
    bool TapPopupButton();
    void Log(const std::string& line) const;
    void ShowLabel();
    // The waiting pallet to take next, or -1.
    int NextPallet(const std::vector<int>& waiting);
    // Whether a load set down in `owner`'s zone would stand in the way of pallet `other`.
    bool ZoneBlocks(int owner, int other) const;
    // The goal of a list the forklift stands at now.
    const RouteGoal& NearestGoal(const std::vector<RouteGoal>& goals) const;
    static float PalletHalfDepth(palletBase& pallet, const Pose& along);
    static std::string Describe(const Pose& pose);

    Pose Here() const;
    float Speed() const;  // metres per second along the heading
    float ForkBottom() const;
    float ForkThickness() const;
    void MeasureForklift();
    float SteerTowards(Pose reference, bool reverse, float tx, float tz) const;
    bool GateAhead(const Route& route, size_t from, float& distance, const LevelSurvey::Gate*& gate) const;
    bool GateOpen(const LevelSurvey::Gate& gate) const;
    // How much room there is past the tail (or the nose), metres.
    float Room(bool behind) const;
    // How far back along a line the forklift fits, up to `most` metres.
    float BackRoom(Pose line, float most);

    LevelSurvey survey_;
    std::unique_ptr<ControlPanel> panel_;
    Outcome outcome_ = Outcome::Arrived;
    bool finished_ = false, done_ = false, ended_ = false;
    std::string gaveUp_;
    int routes_ = 0;
    int tapCooldown_ = 0;
    // Measured on the forklift when the level starts.
    float axleAlong_ = 0;     // the fixed axle, ahead of the middle
    float wheelbase_ = 1.5f;
    float forkHeel_ = 0.9f;   // where a load's near face rests, ahead of the middle
    float forkRest_ = 0.04f;  // the forks' bottom with the carriage down
    int carried_ = -1;
    // The last move off a place with no route: backwards, and whether it stuck.
    bool lastBackOff_ = true, backOffStuck_ = false;
    // Driving a door's approach and through it; where the load sits on the forks.
    bool throughDoor_ = false, gatesShut_ = false;
    float carriedAlong_ = 1.5f;
    // Whether the last pallet went down in its zone; failed deliveries per pallet.
    bool setDown_ = false, liftAgain_ = false;
    bool snug_ = false;  // the pallet's stand fitted only the snug outline
    std::vector<int> failures_;
};
