// Where the forklift can drive on a floor plan: a search over a fine grid
// of points from the start, where a point is free when a disc of the
// forklift's half width plus a margin around it touches no solid cell. The
// drive's turning circle is ignored; the disc is wide enough that a gap it
// fits through is an aisle a careful driver manages.
#pragma once
#include <functional>
#include <vector>

#include "level/LevelFile.h"

class LevelReachability {
public:
    static constexpr float kStep = 0.25f;        // metres between grid points
    static constexpr float kClearance = 1.05f;   // disc radius around the forklift's centre
    static constexpr float kForkReach = 2.2f;    // forklift centre to the centre of the load on its forks
    // Room the forklift needs in front of the side its forks go in: its
    // 1.4 m width with a margin, and deep enough to drive in straight after
    // the turn (it is 3.4 m long and turns in a circle of about 3.6 m).
    static constexpr float kApproachHalfWidth = 0.8f;
    static constexpr float kApproachDepth = 4.0f;

    // `solid` says which cells the forklift cannot drive through.
    LevelReachability(const LevelFile& level, std::function<bool(int col, int row)> solid);

    // Searches from a point; false when the point itself is not free.
    bool SearchFrom(Vector3 start);
    bool IsFree(Vector3 point) const;
    bool IsReachable(Vector3 point) const;
    // A reachable point within `radius` of the target.
    bool ReachableNear(Vector3 target, float radius) const;
    // The forks can take a load at `center` from direction `fromDirection`
    // (a unit vector pointing from the load towards where the forklift
    // stands): that stand is reachable and the cell in front of the load is
    // not solid.
    bool CanServe(Vector3 center, Vector3 fromDirection) const;
    // The strip in front of a face `faceDistance` from `center` towards
    // `fromDirection`, kApproachHalfWidth to each side and kApproachDepth
    // deep, holds no solid cell: the forklift can square up to that face.
    bool ApproachClear(Vector3 center, float faceDistance, Vector3 fromDirection) const;
    bool Solid(int col, int row) const { return solid_(col, row); }
    // Whether an axis-aligned rectangle (centre, half sizes) overlaps a solid cell.
    bool RectangleHitsSolid(Vector3 center, float halfX, float halfZ) const;

    // Length of the shortest drive over free points from `from` to every
    // grid point (steps along the axes and the diagonals); unreachable
    // points get infinity. Index with PointIndexOf.
    std::vector<float> DistancesFrom(Vector3 from) const;
    size_t PointCount() const { return free_.size(); }
    Vector3 PointOf(size_t index) const { return PointAt(static_cast<int>(index) % nx_, static_cast<int>(index) / nx_); }
    // The grid point nearest to a level-space point, or PointCount() outside the grid.
    size_t PointIndexOf(Vector3 p) const;

private:
    bool PointIndex(Vector3 p, int& ix, int& iz) const;
    Vector3 PointAt(int ix, int iz) const;
    bool ComputeFree(Vector3 p) const;
    // Cell of a level-space point (x east, z north).
    void CellOf(Vector3 p, int& col, int& row) const;

    const LevelFile& level_;
    std::function<bool(int, int)> solid_;
    int nx_ = 0, nz_ = 0;
    std::vector<char> free_;
    std::vector<char> reached_;
};
