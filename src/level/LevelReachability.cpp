/*
 * Answers where a disc-shaped vehicle fits and how far it must drive, on a grid of points held row
 * by row at index iz * nx_ + ix. The constructor tests each point once and stores the result in
 * free_. SearchFrom then floods the free points from a start into reached_, which IsReachable,
 * ReachableNear and CanServe read, so it has to run before them. DistancesFrom needs free_ alone
 * and can start anywhere. The level is held by reference and must outlive the object.
 */
#include "level/LevelReachability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

LevelReachability::LevelReachability(const LevelFile& level, std::function<bool(int, int)> solid)
    : level_(level), solid_(std::move(solid)) {
    // The extra point puts grid points on both edges of the plan: a side of 10 m has 40 steps and
    // 41 points.
    nx_ = static_cast<int>(std::lround(level.width() * LevelFile::kCellSize / kStep)) + 1;
    nz_ = static_cast<int>(std::lround(level.height() * LevelFile::kCellSize / kStep)) + 1;
    free_.assign(static_cast<size_t>(nx_ * nz_), 0);
    reached_.assign(free_.size(), 0);
    for (int iz = 0; iz < nz_; ++iz) {
        for (int ix = 0; ix < nx_; ++ix) free_[static_cast<size_t>(iz * nx_ + ix)] = ComputeFree(PointAt(ix, iz)) ? 1 : 0;
    }
}

Vector3 LevelReachability::PointAt(int ix, int iz) const {
    return {static_cast<float>(ix) * kStep, 0, static_cast<float>(iz) * kStep};
}

bool LevelReachability::PointIndex(Vector3 p, int& ix, int& iz) const {
    ix = static_cast<int>(std::lround(p.x / kStep));
    iz = static_cast<int>(std::lround(p.z / kStep));
    return ix >= 0 && iz >= 0 && ix < nx_ && iz < nz_;
}

// Rows count down from the north while z grows northwards, hence the flip. floor, unlike a plain
// cast, sends a point just below zero to -1, outside the plan, instead of into cell 0.
void LevelReachability::CellOf(Vector3 p, int& col, int& row) const {
    col = static_cast<int>(std::floor(p.x / LevelFile::kCellSize));
    row = level_.height() - 1 - static_cast<int>(std::floor(p.z / LevelFile::kCellSize));
}

// Measures from p to the nearest point of each solid cell nearby; dx or dz is 0 when p lies within
// the cell's extent on that axis. A wall 1.0 m straight ahead blocks the point, as 1.0 is under
// 1.05 squared (1.1025). A corner 0.75 m away on both axes does not: 0.5625 + 0.5625 = 1.125.
bool LevelReachability::ComputeFree(Vector3 p) const {
    int col = 0, row = 0;
    CellOf(p, col, row);
    int span = static_cast<int>(std::ceil(kClearance / LevelFile::kCellSize)) + 1;
    for (int r = row - span; r <= row + span; ++r) {
        for (int c = col - span; c <= col + span; ++c) {
            // Beyond the plan counts as solid, like a cell outside the building.
            if (level_.Inside(c, r) && !solid_(c, r)) continue;
            Vector3 center = level_.CellCenter(c, r);
            float h = LevelFile::kCellSize * 0.5f;
            float dx = std::max(std::abs(p.x - center.x) - h, 0.0f);
            float dz = std::max(std::abs(p.z - center.z) - h, 0.0f);
            if (dx * dx + dz * dz < kClearance * kClearance) return false;
        }
    }
    return true;
}

bool LevelReachability::IsFree(Vector3 p) const {
    int ix = 0, iz = 0;
    return PointIndex(p, ix, iz) && free_[static_cast<size_t>(iz * nx_ + ix)] != 0;
}

// Breadth-first over the four axis neighbours. The old result is cleared first, so after a failed
// search nothing is reachable. Points are marked when queued, which keeps each from entering
// twice.
bool LevelReachability::SearchFrom(Vector3 start) {
    std::fill(reached_.begin(), reached_.end(), 0);
    int ix = 0, iz = 0;
    if (!PointIndex(start, ix, iz) || !free_[static_cast<size_t>(iz * nx_ + ix)]) return false;
    std::vector<int> queue{iz * nx_ + ix};
    reached_[static_cast<size_t>(queue[0])] = 1;
    for (size_t head = 0; head < queue.size(); ++head) {
        int x = queue[head] % nx_, z = queue[head] / nx_;
        const int next[4][2] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
        for (const auto& n : next) {
            // Without the range check on x, a step past the end of a row would land on the first
            // point of the next one.
            if (n[0] < 0 || n[1] < 0 || n[0] >= nx_ || n[1] >= nz_) continue;
            size_t i = static_cast<size_t>(n[1] * nx_ + n[0]);
            if (reached_[i] || !free_[i]) continue;
            reached_[i] = 1;
            queue.push_back(n[1] * nx_ + n[0]);
        }
    }
    return true;
}

bool LevelReachability::IsReachable(Vector3 p) const {
    int ix = 0, iz = 0;
    return PointIndex(p, ix, iz) && reached_[static_cast<size_t>(iz * nx_ + ix)] != 0;
}

// Scans a square of grid points and keeps to the circle by exact distance from the target: a
// radius of 1.2 looks ceil(4.8) = 5 steps each way. A target off the grid still works, since only
// points on it are read.
bool LevelReachability::ReachableNear(Vector3 target, float radius) const {
    int reach = static_cast<int>(std::ceil(radius / kStep));
    int cx = 0, cz = 0;
    PointIndex(target, cx, cz);
    for (int iz = cz - reach; iz <= cz + reach; ++iz) {
        for (int ix = cx - reach; ix <= cx + reach; ++ix) {
            if (ix < 0 || iz < 0 || ix >= nx_ || iz >= nz_) continue;
            if (!reached_[static_cast<size_t>(iz * nx_ + ix)]) continue;
            Vector3 p = PointAt(ix, iz);
            float dx = p.x - target.x, dz = p.z - target.z;
            if (dx * dx + dz * dz <= radius * radius) return true;
        }
    }
    return false;
}

// `from` must have length 1, because it is scaled to metres here. The stand is judged at its
// nearest grid point.
bool LevelReachability::CanServe(Vector3 center, Vector3 from) const {
    if (!IsReachable(center + from * kForkReach)) return false;
    int col = 0, row = 0;
    CellOf(center + from * LevelFile::kCellSize, col, row);
    return level_.Inside(col, row) && !solid_(col, row);
}

// Expects `from` along an axis. With faceDistance 0.6 the strip's middle is 2.6 m out, and it
// covers 0.61 to 4.59 m.
bool LevelReachability::ApproachClear(Vector3 center, float faceDistance, Vector3 from) const {
    Vector3 middle = center + from * (faceDistance + kApproachDepth * 0.5f);
    bool alongX = std::abs(from.x) > std::abs(from.z);
    // A hair less, so a solid cell that only touches the strip's edge stays out of it.
    float halfDepth = kApproachDepth * 0.5f - 0.01f;
    float halfWidth = kApproachHalfWidth - 0.01f;
    return !RectangleHitsSolid(middle, alongX ? halfDepth : halfWidth, alongX ? halfWidth : halfDepth);
}

// Visits the plan's own cells only, so ground beyond the plan does not count as solid here, unlike
// in ComputeFree. Touching edges are no overlap.
bool LevelReachability::RectangleHitsSolid(Vector3 center, float halfX, float halfZ) const {
    for (int row = 0; row < level_.height(); ++row) {
        for (int col = 0; col < level_.width(); ++col) {
            if (!solid_(col, row)) continue;
            Vector3 c = level_.CellCenter(col, row);
            float h = LevelFile::kCellSize * 0.5f;
            if (std::abs(c.x - center.x) < h + halfX && std::abs(c.z - center.z) < h + halfZ) return true;
        }
    }
    return false;
}

size_t LevelReachability::PointIndexOf(Vector3 p) const {
    int ix = 0, iz = 0;
    return PointIndex(p, ix, iz) ? static_cast<size_t>(iz * nx_ + ix) : free_.size();
}

// Dijkstra's algorithm. A start that is off the grid or not free leaves each distance infinite.
std::vector<float> LevelReachability::DistancesFrom(Vector3 from) const {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> dist(free_.size(), inf);
    size_t start = PointIndexOf(from);
    if (start >= free_.size() || !free_[start]) return dist;
    using Entry = std::pair<float, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    dist[start] = 0;
    open.push({0, start});
    const float diagonal = kStep * std::sqrt(2.0f);
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        // A point is queued again whenever a shorter way to it turns up; this skips the outdated,
        // longer entries.
        if (d > dist[i]) continue;
        int x = static_cast<int>(i) % nx_, z = static_cast<int>(i) / nx_;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, nz = z + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= nx_ || nz >= nz_) continue;
                size_t n = static_cast<size_t>(nz * nx_ + nx);
                // A diagonal step needs both axis neighbours free, so it never cuts a corner.
                if (!free_[n] || !free_[static_cast<size_t>(z * nx_ + nx)] || !free_[static_cast<size_t>(nz * nx_ + x)]) continue;
                float nd = d + (dx != 0 && dz != 0 ? diagonal : kStep);
                if (nd < dist[n]) {
                    dist[n] = nd;
                    open.push({nd, n});
                }
            }
        }
    }
    return dist;
}
