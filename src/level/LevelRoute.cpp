/*
 * Estimates the drive a level asks for, from which FinishSeconds makes a time. Router walks one
 * position through the plan: for each pallet to a place where the forks can take it, then to a
 * place at its zone, and at the end to the finish. Each leg goes to whichever candidate stand is
 * nearest by driving distance, so the sum follows a greedy choice and not the best overall. The
 * tour of the letters is measured apart and does not enter the time.
 */
#include "level/LevelRoute.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "level/LevelCompiler.h"
#include "level/LevelReachability.h"
#include "level/LevelValidator.h"

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTouch = 1.2f;

// Unit vectors, as CanServe scales them to metres.
const Vector3 kDirections[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

class Router {
public:
    explicit Router(const LevelFile& level)
        : level_(level), grid_(level, [&level](int c, int r) { return LevelValidator::IsSolid(level, c, r); }) {
        LevelCell s;
        level.Find('S', s);
        start_ = level.CellCenter(s.col, s.row);
        // Must come before Run: CanServe and IsReachable read what this search marks.
        grid_.SearchFrom(start_);
    }

    LevelRoute Run() {
        LevelRoute route;
        std::map<int, LevelGroup> pallets, zones;
        // The maps are keyed by number, so pallets are driven in ascending order wherever they
        // stand on the plan.
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Pallet)) pallets[LevelFile::PalletNumber(g.symbol)] = g;
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Zone)) zones[LevelFile::ZoneNumber(g.symbol)] = g;
        bool reversed = level_.mode == "reversed";
        Vector3 at = start_;
        for (const auto& [n, pallet] : pallets) {
            // In reversed mode each pallet goes to zone 1, otherwise to the zone with its own
            // number.
            const LevelGroup& zone = zones[reversed ? 1 : n];
            route.metres += Leg(at, PalletStands(n, pallet));
            route.metres += Leg(at, ZoneStands(zone));
            // Counts pick-up and drop separately: a raised pallet bound for a raised zone adds 2.
            route.raisedPlaces += (level_.RaiseOf(pallet.symbol).raised() ? 1 : 0) + (level_.RaiseOf(zone.symbol).raised() ? 1 : 0);
            ++route.pallets;
        }
        for (const LevelGroup& finish : level_.Groups('E')) route.metres += Leg(at, Near(finish));
        route.letterMetres = LetterTour();
        return route;
    }

private:
    // Drives from `at` to the nearest of `targets`; `at` moves there.
    float Leg(Vector3& at, const std::vector<Vector3>& targets) const {
        std::vector<float> dist = grid_.DistancesFrom(at);
        float best = kInf;
        for (Vector3 t : targets) {
            size_t i = grid_.PointIndexOf(t);
            if (i < dist.size() && dist[i] < best) {
                best = dist[i];
                at = t;
            }
        }
        // With no target within reach the leg adds nothing and `at` stays put, so one blocked stop
        // does not turn the total infinite.
        return std::isfinite(best) ? best : 0;
    }

    // A pallet on a belt is picked up where the belt ends, from whichever of four sides is open.
    // Otherwise the forks enter along one axis, z unless the options say x: a pallet at x 10, z 6
    // can have stands at z 8.2 and z 3.8.
    std::vector<Vector3> PalletStands(int number, const LevelGroup& g) const {
        const LevelPallet* options = level_.PalletOptions(number);
        Vector3 c = level_.GroupCenter(g);
        if (options && options->onBelt) {
            LevelCell end = LevelCompiler::ConveyorPath(level_, g.minCol, g.minRow).back();
            LevelGroup last = g;
            last.cells = {end};
            return ZoneStands(last);
        }
        Vector3 axis = options && options->entryAlongX ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
        std::vector<Vector3> stands;
        for (Vector3 d : {axis, axis * -1.0f}) {
            if (grid_.CanServe(c, d)) stands.push_back(c + d * LevelReachability::kForkReach);
        }
        return stands;
    }

    // Tries four sides of each cell, so a zone of 4 cells yields up to 16 stands.
    std::vector<Vector3> ZoneStands(const LevelGroup& g) const {
        std::vector<Vector3> stands;
        for (LevelCell cell : g.cells) {
            Vector3 c = level_.CellCenter(cell.col, cell.row);
            for (Vector3 d : kDirections) {
                if (grid_.CanServe(c, d)) stands.push_back(c + d * LevelReachability::kForkReach);
            }
        }
        return stands;
    }

    // Reachable grid points the forklift's body touches the group from.
    std::vector<Vector3> Near(const LevelGroup& g) const {
        std::vector<Vector3> points;
        for (size_t i = 0; i < grid_.PointCount(); ++i) {
            Vector3 p = grid_.PointOf(i);
            if (!grid_.IsReachable(p)) continue;
            for (LevelCell cell : g.cells) {
                Vector3 c = level_.CellCenter(cell.col, cell.row);
                if ((p - c).x * (p - c).x + (p - c).z * (p - c).z <= kTouch * kTouch) {
                    points.push_back(p);
                    // One touching cell is enough; going on would add the same point again for a
                    // neighbouring cell.
                    break;
                }
            }
        }
        return points;
    }

    // The shortest order of the four letters, from the start.
    float LetterTour() const {
        std::array<Vector3, 5> stops{start_};
        const char letters[4] = {'F', 'O', 'R', 'K'};
        for (int i = 0; i < 4; ++i) {
            std::vector<LevelGroup> g = level_.Groups(letters[i]);
            if (g.empty()) return 0;
            // Each letter's stop is the touching point nearest the start, whatever letter comes
            // before it. The tour is thus the shortest between these fixed stops.
            Vector3 from = start_;
            Leg(from, Near(g[0]));
            stops[static_cast<size_t>(i + 1)] = from;
        }
        float between[5][5];
        for (size_t a = 0; a < 5; ++a) {
            std::vector<float> dist = grid_.DistancesFrom(stops[a]);
            for (size_t b = 0; b < 5; ++b) {
                size_t i = grid_.PointIndexOf(stops[b]);
                between[a][b] = i < dist.size() && std::isfinite(dist[i]) ? dist[i] : 0;
            }
        }
        // Has to begin sorted, since next_permutation ends after the last order and would skip
        // earlier ones. Stop 0, the start, stays first, which leaves 24 orders, and the way back
        // is not counted.
        std::array<int, 4> order{1, 2, 3, 4};
        float best = kInf;
        do {
            float length = between[0][order[0]];
            for (size_t k = 1; k < 4; ++k) length += between[order[k - 1]][order[k]];
            best = std::min(best, length);
        } while (std::next_permutation(order.begin(), order.end()));
        return best;
    }

    const LevelFile& level_;
    LevelReachability grid_;
    Vector3 start_;
};
}  // namespace

LevelRoute LevelRoute::Of(const LevelFile& level) { return Router(level).Run(); }

// Driving time plus a fixed time per pallet and a further one per raised place, so a pallet with
// both ends raised pays the last twice.
float LevelRoute::FinishSeconds() const {
    return metres / kPace + pallets * kSecondsPerPallet + raisedPlaces * kSecondsPerRaisedPlace;
}
