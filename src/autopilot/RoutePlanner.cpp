#include "autopilot/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace {
constexpr float kCoarse = 0.25f;   // metres per cell of the search's pose grid
constexpr int kHeadings = 72;      // 5 degrees each
constexpr float kBodyRadius = 0.75f;
// Moves near the start may come closer to things: the forklift may stand
// tight where it picked a pallet up or set one down.
constexpr float kLooseStart = 1.2f;
// A search from the goals back to the start ends this close to the start.
constexpr float kBackwardReach = 0.35f, kBackwardSlack = 12.0f;

struct Node {
    Pose pose;
    float g = 0;
    int parent = -1;
    bool reverse = false;
    float curvature = 0;
};

struct Open {
    float f;
    int node;
    bool operator<(const Open& o) const { return f > o.f; }
};

bool Reached(const Pose& p, const std::vector<RouteGoal>& goals) {
    for (const RouteGoal& goal : goals) {
        const float dx = p.x - goal.pose.x, dz = p.z - goal.pose.z;
        if (dx * dx + dz * dz > goal.reach * goal.reach) continue;
        if (std::fabs(Pose::YawDifference(p.yaw, goal.pose.yaw)) <= goal.headingSlack) return true;
    }
    return false;
}
}  // namespace

bool RoutePlanner::Fits(Pose pose, const Footprint& footprint, float margin) const {
    return FitsHeading(pose.x, pose.z, pose.HeadingX(), pose.HeadingZ(), footprint, margin);
}

bool RoutePlanner::FitsHeading(float x, float z, float hx, float hz, const Footprint& footprint, float margin) const {
    for (const Footprint::Disc& disc : footprint.discs) {
        if (grid_.Clearance(x + hx * disc.along, z + hz * disc.along) - FloorGrid::kCell * 0.5f < disc.radius + margin) return false;
    }
    return true;
}

std::string RoutePlanner::Map(Pose start, const std::vector<RouteGoal>& goals, const Footprint& footprint) const {
    constexpr float kChar = 0.5f;
    const int nx = static_cast<int>(grid_.width() * FloorGrid::kCell / kChar);
    const int nz = static_cast<int>(grid_.depth() * FloorGrid::kCell / kChar);
    std::vector<std::string> rows(static_cast<size_t>(nz), std::string(static_cast<size_t>(nx), ' '));
    auto at = [&](float x, float z) -> char* {
        const int ix = static_cast<int>((x - grid_.minX()) / kChar), iz = static_cast<int>((z - grid_.minZ()) / kChar);
        if (ix < 0 || iz < 0 || ix >= nx || iz >= nz) return nullptr;
        return &rows[static_cast<size_t>(nz - 1 - iz)][static_cast<size_t>(ix)];
    };
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            const float x = grid_.minX() + (ix + 0.5f) * kChar, z = grid_.minZ() + (iz + 0.5f) * kChar;
            const float c = grid_.Clearance(x, z);
            const int16_t what = grid_.At(x, z);
            const char kind = what == FloorGrid::kCrash ? 'c' : what == FloorGrid::kGate ? '=' : what == FloorGrid::kPlate ? '_' : what >= FloorGrid::kPallet ? 'p' : '#';
            *at(x, z) = what != FloorGrid::kFree ? kind : c < 0.15f ? '#' : c < kBodyRadius ? '+' : '.';
        }
    }
    for (const RouteGoal& goal : goals) {
        if (char* c = at(goal.pose.x, goal.pose.z)) *c = Fits(goal.pose, footprint, 0.1f) ? 'g' : 'x';
    }
    if (char* c = at(start.x, start.z)) *c = 'S';
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

std::vector<float> RoutePlanner::Distances(const std::vector<RouteGoal>& goals, float radius, bool withReach, int& nx, int& nz) const {
    nx = static_cast<int>(std::ceil(grid_.width() * FloorGrid::kCell / kCoarse));
    nz = static_cast<int>(std::ceil(grid_.depth() * FloorGrid::kCell / kCoarse));
    std::vector<float> dist(static_cast<size_t>(nx) * nz, -1.0f);
    std::vector<char> passable(dist.size());
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            const float x = grid_.minX() + (ix + 0.5f) * kCoarse, z = grid_.minZ() + (iz + 0.5f) * kCoarse;
            passable[static_cast<size_t>(iz) * nx + ix] = grid_.Clearance(x, z) >= radius;
        }
    }
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    for (const RouteGoal& goal : goals) {
        // With the reach, every cell within it counts as there.
        const int r = withReach ? static_cast<int>(goal.reach / kCoarse) : 0;
        const int gx = static_cast<int>((goal.pose.x - grid_.minX()) / kCoarse);
        const int gz = static_cast<int>((goal.pose.z - grid_.minZ()) / kCoarse);
        for (int iz = gz - r; iz <= gz + r; ++iz) {
            for (int ix = gx - r; ix <= gx + r; ++ix) {
                if (ix < 0 || iz < 0 || ix >= nx || iz >= nz) continue;
                if ((ix != gx || iz != gz) && (ix - gx) * (ix - gx) + (iz - gz) * (iz - gz) > r * r) continue;
                const int i = iz * nx + ix;
                dist[static_cast<size_t>(i)] = 0;
                open.push({0, i});
            }
        }
    }
    static const int kDx[] = {1, -1, 0, 0, 1, 1, -1, -1}, kDz[] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        if (d > dist[static_cast<size_t>(i)]) continue;
        const int ix = i % nx, iz = i / nx;
        for (int k = 0; k < 8; ++k) {
            const int jx = ix + kDx[k], jz = iz + kDz[k];
            if (jx < 0 || jz < 0 || jx >= nx || jz >= nz) continue;
            const int j = jz * nx + jx;
            if (!passable[static_cast<size_t>(j)]) continue;
            const float nd = d + (k < 4 ? kCoarse : kCoarse * 1.41421356f);
            float& best = dist[static_cast<size_t>(j)];
            if (best >= 0 && best <= nd) continue;
            best = nd;
            open.push({nd, j});
        }
    }
    return dist;
}

Route RoutePlanner::Plan(Pose start, const std::vector<RouteGoal>& goals, const Footprint& footprint,
                         const Settings& settings) const {
    Route route;
    // A search that cannot end is given up at once: no goal the footprint
    // fits near, or no way on the coarse grid from anywhere near the start.
    // (A goal of any heading, a point to pass over, may be reached in ways
    // a few samples miss: only the search tells.)
    bool anyGoal = false;
    for (const RouteGoal& goal : goals) {
        if (goal.headingSlack >= 90) anyGoal = true;
        // Anywhere within the goal's reach and heading slack.
        for (int ring = 0; ring <= 2 && !anyGoal; ++ring) {
            const float r = goal.reach * ring / 2;
            for (int k = 0; k < (ring == 0 ? 1 : 8) && !anyGoal; ++k) {
                const float a = k * 45.0f * Pose::kRad;
                const float x = goal.pose.x + r * std::cos(a), z = goal.pose.z + r * std::sin(a);
                for (float turn = -goal.headingSlack; turn <= goal.headingSlack + 1e-3f && !anyGoal; turn += 15.0f) {
                    anyGoal = Fits({x, z, goal.pose.yaw + turn}, footprint, settings.margin - 0.2f);
                }
            }
        }
    }
    // Linked on a grid looser than the guide's: a pose that fits may have its
    // middle between coarse cells that are tighter.
    int lx = 0, lz = 0;
    const std::vector<float> linkedFrom = Distances(goals, kBodyRadius - 0.25f, true, lx, lz);
    bool linked = false;
    const int sx = static_cast<int>((start.x - grid_.minX()) / kCoarse), sz = static_cast<int>((start.z - grid_.minZ()) / kCoarse);
    const int around = static_cast<int>(std::ceil(kLooseStart / kCoarse));
    for (int iz = std::max(0, sz - around); iz <= std::min(lz - 1, sz + around) && !linked; ++iz) {
        for (int ix = std::max(0, sx - around); ix <= std::min(lx - 1, sx + around) && !linked; ++ix) {
            linked = linkedFrom[static_cast<size_t>(iz) * lx + ix] >= 0;
        }
    }
    if (!anyGoal || !linked) return route;

    route = Search({start}, goals, footprint, settings, false, start, settings.maxExpanded);
    bool headed = true;
    for (const RouteGoal& goal : goals) headed = headed && goal.headingSlack < 90;
    // A stand in a tight spot is found far sooner from its own end: the
    // way out of the tight spot first, and the turning round where there
    // is room. Only a search that ran out of poses tries it.
    if (!route.found && headed && route.expanded >= settings.maxExpanded && settings.backwardExpanded > 0) {
        std::vector<Pose> ends;
        for (const RouteGoal& goal : goals) ends.push_back(goal.pose);
        const Route back = Search(ends, {{start, kBackwardReach, kBackwardSlack}}, footprint, settings, true, start, settings.backwardExpanded);
        const int expanded = route.expanded + back.expanded;
        if (back.found) route = back;
        route.expanded = expanded;
    }
    return route;
}

Route RoutePlanner::Search(const std::vector<Pose>& starts, const std::vector<RouteGoal>& goals, const Footprint& footprint,
                           const Settings& settings, bool backward, Pose tightAt, int budget) const {
    Route route;
    int hx = 0, hz = 0;
    const std::vector<float> distances = Distances(goals, kBodyRadius, false, hx, hz);
    auto heuristic = [&](const Pose& p) {
        const int ix = static_cast<int>((p.x - grid_.minX()) / kCoarse), iz = static_cast<int>((p.z - grid_.minZ()) / kCoarse);
        if (ix >= 0 && iz >= 0 && ix < hx && iz < hz) {
            const float d = distances[static_cast<size_t>(iz) * hx + ix];
            if (d >= 0) return d;
        }
        float best = 1e9f;
        for (const RouteGoal& g : goals) best = std::min(best, std::hypot(p.x - g.pose.x, p.z - g.pose.z));
        return best + 3.0f;
    };
    auto key = [&](const Pose& p) -> int {
        const int ix = static_cast<int>((p.x - grid_.minX()) / kCoarse), iz = static_cast<int>((p.z - grid_.minZ()) / kCoarse);
        if (ix < 0 || iz < 0 || ix >= hx || iz >= hz) return -1;
        int h = static_cast<int>(std::lround(p.yaw / (360.0f / kHeadings))) % kHeadings;
        if (h < 0) h += kHeadings;
        return (iz * hx + ix) * kHeadings + h;
    };
    std::vector<float> best(static_cast<size_t>(hx) * hz * kHeadings, -1.0f);
    std::vector<Node> nodes;
    nodes.reserve(4096);
    std::priority_queue<Open> open;
    int goalNode = -1;
    for (const Pose& start : starts) {
        nodes.push_back({start, 0, -1, false, 0});
        if (Reached(start, goals)) goalNode = static_cast<int>(nodes.size()) - 1;
        open.push({heuristic(start), static_cast<int>(nodes.size()) - 1});
    }
    const float maxCurvature = 1.0f / settings.turnRadius;
    constexpr int kCurvatures = 5;
    const float curvatures[kCurvatures] = {-maxCurvature, -0.5f * maxCurvature, 0, 0.5f * maxCurvature, maxCurvature};
    // Four checks a move: fewer lets routes cut corners the driving then
    // meets (a pushed ball's run on the basketball level went astray).
    constexpr int kSubsteps = 4;
    // Each move's poses from a pose at the origin facing north: ahead, to
    // the right, and the turn so far.
    struct Substep {
        float along, side, turn, sinTurn, cosTurn;
    };
    Substep moves[2][kCurvatures][kSubsteps];
    for (int dir = 0; dir < 2; ++dir) {
        for (int m = 0; m < kCurvatures; ++m) {
            Pose p;
            const float ds = settings.step / kSubsteps * (dir == 1 ? -1.0f : 1.0f);
            const float turn = curvatures[m] * std::fabs(ds) / Pose::kRad * (dir == 1 ? -1.0f : 1.0f);
            for (int s = 0; s < kSubsteps; ++s) {
                p.yaw += turn * 0.5f;
                p.x += p.HeadingX() * ds;
                p.z += p.HeadingZ() * ds;
                p.yaw += turn * 0.5f;
                moves[dir][m][s] = {p.z, p.x, p.yaw, std::sin(p.yaw * Pose::kRad), std::cos(p.yaw * Pose::kRad)};
            }
        }
    }
    // Where the forklift stands tight already, the discs that touch something
    // are let off until it has moved out.
    Footprint loose;
    for (const Footprint::Disc& disc : footprint.discs) {
        Footprint one{{disc}};
        if (Fits(tightAt, one, settings.margin - 0.2f)) loose.discs.push_back(disc);
    }

    while (goalNode < 0 && !open.empty() && route.expanded < budget) {
        const Open top = open.top();
        open.pop();
        const Node current = nodes[static_cast<size_t>(top.node)];
        const int k = key(current.pose);
        if (k >= 0) {
            if (best[static_cast<size_t>(k)] >= 0 && best[static_cast<size_t>(k)] < current.g - 1e-4f) continue;
        }
        ++route.expanded;
        // The moves worked out in the current pose's own frame: one sine and
        // cosine an opened pose.
        const float sy = current.pose.HeadingX(), cy = current.pose.HeadingZ();
        for (int dir = 0; dir < (settings.allowReverse ? 2 : 1) && goalNode < 0; ++dir) {
            const bool reverse = dir == 1;
            for (int m = 0; m < kCurvatures; ++m) {
                const float curvature = curvatures[m];
                const bool starting = backward ? std::hypot(current.pose.x - tightAt.x, current.pose.z - tightAt.z) < kLooseStart + kBackwardReach
                                               : current.g < kLooseStart;
                const Footprint& check = starting ? loose : footprint;
                const float margin = starting ? settings.margin - 0.2f : settings.margin;
                bool fits = true;
                Pose p = current.pose;
                // The move's end first, then its middle: most moves that
                // do not fit fail there, and every pose is checked either way.
                static constexpr int kOrder[kSubsteps] = {kSubsteps - 1, kSubsteps / 2 - 1, 0, kSubsteps - 2};
                for (int k = 0; k < kSubsteps && fits; ++k) {
                    const Substep& step = moves[dir][m][kOrder[k]];
                    p.x = current.pose.x + cy * step.side + sy * step.along;
                    p.z = current.pose.z - sy * step.side + cy * step.along;
                    p.yaw = current.pose.yaw + step.turn;
                    fits = FitsHeading(p.x, p.z, sy * step.cosTurn + cy * step.sinTurn, cy * step.cosTurn - sy * step.sinTurn, check, margin);
                }
                if (!fits) continue;
                const Substep& end = moves[dir][m][kSubsteps - 1];
                p.x = current.pose.x + cy * end.side + sy * end.along;
                p.z = current.pose.z - sy * end.side + cy * end.along;
                p.yaw = current.pose.yaw + end.turn;
                p.yaw = std::remainder(p.yaw, 360.0f);
                // Searched from the end, a move forward is driven backing up.
                float g = current.g + settings.step * (reverse != backward ? settings.reverseFactor : 1.0f);
                if (current.parent >= 0 && reverse != current.reverse) g += settings.switchCost;
                if (curvature != current.curvature) g += 0.05f;
                const int nk = key(p);
                if (nk < 0) continue;
                float& b = best[static_cast<size_t>(nk)];
                if (b >= 0 && b <= g) continue;
                b = g;
                nodes.push_back({p, g, top.node, reverse, curvature});
                const int index = static_cast<int>(nodes.size()) - 1;
                if (Reached(p, goals)) {
                    goalNode = index;
                    break;
                }
                open.push({g + settings.greed * heuristic(p), index});
            }
        }
    }
    if (goalNode < 0) return route;
    if (backward) {
        // From the end's side the chain runs the way it is driven: each
        // pose reached the other way round than the search went.
        route.points.push_back({nodes[static_cast<size_t>(goalNode)].pose, false});
        for (int i = goalNode; nodes[static_cast<size_t>(i)].parent >= 0; i = nodes[static_cast<size_t>(i)].parent) {
            route.points.push_back({nodes[static_cast<size_t>(nodes[static_cast<size_t>(i)].parent)].pose, !nodes[static_cast<size_t>(i)].reverse});
        }
    } else {
        for (int i = goalNode; i >= 0; i = nodes[static_cast<size_t>(i)].parent) {
            route.points.push_back({nodes[static_cast<size_t>(i)].pose, nodes[static_cast<size_t>(i)].reverse});
        }
        std::reverse(route.points.begin(), route.points.end());
    }
    route.found = true;
    return route;
}
