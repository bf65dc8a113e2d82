/*
 * Finds the mistakes in a level and returns them as messages, where an empty list means the level
 * passed. The plan is judged first, by a Checker that walks through the parsed level and gathers
 * problems instead of stopping at the first. Its search for what the forklift can reach runs last
 * and only on a plan without other problems, because it builds on what the earlier checks
 * establish. A plan that passes is then compiled, and the scene document is checked in turn for
 * overlaps and for pallets, markers and delivery places that match in number. One rule for what
 * counts as solid is shared by the reach search, the fit at the start and the people's walks.
 */
#include "level/LevelValidator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "forklift/ForkliftDesign.h"
#include "level/LevelCompiler.h"
#include "level/LevelOverlap.h"
#include "level/LevelReachability.h"
#include "level/LevelWalls.h"

namespace {
// The forklift around its origin: the counterweight reaches 1.3 m behind
// it, the fork tips 2.1 m ahead.
constexpr float kForkliftHalfWidth = 0.7f;
constexpr float kForkliftRear = 1.3f;
constexpr float kForkliftFront = 2.1f;
constexpr float kTouchRadius = 1.2f;  // how far from the forklift's centre its body reaches a pick-up

// Legend kinds that leave their cells free to drive through. IsSolid treats a kind missing here as
// solid, so a new kind blocks the way in the reach checks until it is added. A 'prop' is not
// listed because its own 'passable' flag decides.
const std::set<std::string, std::less<>> kPassableKinds = {"scale", "plate", "barrier", "gate", "rollers",
                                                           "tutorial", "checkpoint", "camera-low", "roof", "ice",
                                                           // the forklift pushes the ball and the pins
                                                           "ball", "pin", "goal", "disqualify",
                                                           // snow is floor; nutcrackers and the snowball are there to be hit
                                                           "snow", "yard", "nutcracker", "snowball",
                                                           // a letter place and a delivery spot leave the floor free
                                                           "letters", "spots"};
// The prefabs a 'pallets' place may name as its looks; CheckCandidate reports other names.
const std::set<std::string, std::less<>> kPalletLooks = {"Pallet", "PalletSmall", "PalletLarge", "PalletHeavy"};
// Kinds that mark places to draw from, allowed only in random levels. Of these, 'letters' and
// 'spots' are passable and the other four are solid.
const std::set<std::string, std::less<>> kCandidateKinds = {"letters", "cones", "obstacles", "pallets", "spots", "special"};
// Enough snow for the big snowball in a few passes: it grows by a tenth per
// metre rolled on snow, so from 1 to 6 takes 50 m.
constexpr int kSnowCellsForBigBall = 48;
// Looked up only when a container names a colour; one without an argument passes.
const std::set<std::string, std::less<>> kContainerColors = {"red", "blue", "green", "orange", "grey", "white"};

// How far above a surface the carriage must rise to set a pallet down on it
// or to lift one off it and carry it away.
constexpr float kLiftMargin = 0.2f;
// A loaded pallet from its bottom to the top of its load.
constexpr float kLoadHeight = 1.0f;

// Three significant digits, so 2.85 gives "2.85 m" and 2.8 gives "2.8 m". A height just past a
// limit can therefore print as the same figure as the limit.
std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g m", m);
    return text;
}

// The forklift that lifts least: every raised place must suit it, since
// every player owns it.
const ForkliftDesign& LowestMast() {
    // The strict comparison keeps the earlier of two equal masts, so the forklift named in
    // CheckRaises' message does not depend on later designs that merely tie.
    const ForkliftDesign* lowest = &ForkliftDesign::Get(0);
    for (int t = 1; t < ForkliftDesign::kCount; ++t) {
        if (ForkliftDesign::Get(t).maximumHeight < lowest->maximumHeight) lowest = &ForkliftDesign::Get(t);
    }
    return *lowest;
}

// The tallest forklift with its forks down: every roof must let it pass.
float TallestForklift() {
    // Either the mast or the guard may be the highest part, so both are compared for each design.
    float tallest = 0;
    for (int t = 0; t < ForkliftDesign::kCount; ++t) {
        const ForkliftDesign& d = ForkliftDesign::Get(t);
        tallest = std::max({tallest, d.mastHeight, d.guardHeight});
    }
    return tallest;
}

// Accepts a string only if the whole of it is a number: "4" and "-4" pass, while "4x", "+4", an
// empty string and a value too large for int fail. After "4x" out already holds 4, so callers must
// go by the result and not by out.
bool IsInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}

// Runs the checks on one level and gathers their messages in the order the checks run. It keeps a
// reference, so the level must outlive it, and an object is good for one Run: a second would
// append the same messages again.
class Checker {
public:
    explicit Checker(const LevelFile& level) : level_(level) {}

    // The order matters in two places: CheckPallets must come before CheckZones, which needs the
    // number of pallets it counted, and CheckReach must come last, since it takes a single start,
    // well-formed legend lines and working belts for granted.
    std::vector<std::string> Run() {
        CheckTimes();
        CheckStart();
        CheckPallets();
        CheckZones();
        const bool rodeo = level_.IsRodeo();
        if (rodeo) {
            CheckRodeo();
        } else {
            // The finish is required here except in the sandbox, but one drawn there still has to
            // be a single filled rectangle.
            CheckSingle('E', "finish", !level_.IsSandbox());
            CheckNotRodeo();
        }
        // A random level's creator places the letters; the sandbox has none to collect.
        const bool lettersOnPlan = !rodeo && !level_.IsRandom() && !level_.IsSandbox();
        // Runs even where letters are not required, so a letter drawn twice or over several cells
        // is reported in those levels too.
        for (char letter : {'F', 'O', 'R', 'K'}) CheckSingle(letter, std::string("letter ") + letter, lettersOnPlan);
        CheckSeasonal();
        CheckPeople();
        CheckSingle('P', "safety poster", false);
        CheckSingle('L', "loot pallet", false);
        CheckConveyors();
        CheckDoors();
        CheckLegend();
        CheckRaises();
        // A single earlier problem skips the reach search. Its answers on a broken plan would
        // mislead, and parts of it rely on what has just been checked, such as the start being
        // there.
        if (problems_.empty()) CheckReach();
        return problems_;
    }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }
    // Points at the top left corner of the group's bounds. For a group that is not a rectangle,
    // that corner need not be one of its cells.
    void ProblemAt(const LevelGroup& g, const std::string& text) { Problem(level_.Where(g.minCol, g.minRow) + text); }

    // Hard is the shorter time, since it asks for a faster run; equal times pass.
    void CheckTimes() {
        if (level_.finishHardTime > level_.finishEasyTime) {
            Problem(level_.WhereLine(1) + "the hard finish time is longer than the easy one");
        }
    }

    void CheckStart() {
        std::vector<LevelGroup> starts = level_.Groups('S');
        if (starts.empty()) {
            Problem(level_.WhereLine(level_.firstMapLine) + "the plan has no start 'S'");
            return;
        }
        // Two separate starts are reported at the second one, a start spread over several cells at
        // its own corner. The fit is still checked afterwards, with the first cell of the first
        // group.
        if (starts.size() > 1 || starts[0].cells.size() > 1) {
            const LevelGroup& g = starts.size() > 1 ? starts[1] : starts[0];
            ProblemAt(g, "more than one start 'S'");
        }
        LevelCell s = starts[0].cells[0];
        bool sideways = level_.startFacing == Facing::East || level_.startFacing == Facing::West;
        LevelReachability grid(level_, [this](int c, int r) { return LevelValidator::IsSolid(level_, c, r); });
        Vector3 forward = LevelFile::DirectionOf(level_.startFacing);
        // The forklift's origin is not the middle of its outline: with 2.1 m ahead and 1.3 m
        // behind, the middle lies (2.1 - 1.3) / 2 = 0.4 m ahead of the start cell's centre, and
        // half the length is 1.7 m.
        Vector3 middle = level_.CellCenter(s.col, s.row) + forward * ((kForkliftFront - kForkliftRear) * 0.5f);
        float halfLength = (kForkliftFront + kForkliftRear) * 0.5f;
        // The rectangle is given by its half sizes along x and z, so the long side follows the
        // facing: 1.7 by 0.7 when facing east or west, 0.7 by 1.7 when facing north or south.
        float hx = sideways ? halfLength : kForkliftHalfWidth;
        float hz = sideways ? kForkliftHalfWidth : halfLength;
        if (grid.RectangleHitsSolid(middle, hx, hz)) {
            Problem(level_.Where(s.col, s.row) + "the forklift does not fit at the start: something solid is in its way");
        }
    }

    // Collects the pallets by number, checks the numbering and the pallet lines against the plan,
    // then judges whether the mode allows pallets or needs them.
    void CheckPallets() {
        std::map<int, LevelGroup> found;
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Pallet)) {
            int n = LevelFile::PalletNumber(g.symbol);
            // A pallet spread over several cells, or a second one of the same number, is reported
            // and not entered again, so it does not add to the count used below.
            if (g.cells.size() > 1 || found.count(n)) {
                ProblemAt(g, "pallet " + std::to_string(n) + " is drawn more than once (a pallet is one character)");
                continue;
            }
            found[n] = g;
        }
        // With count different numbers, the numbering has no gaps exactly when 1 to count are all
        // there. Pallets 1 and 3 give a count of 2, and the loop finds 2 missing; it need not look
        // at 3.
        int count = static_cast<int>(found.size());
        for (int n = 1; n <= count; ++n) {
            if (!found.count(n)) {
                Problem(level_.WhereLine(level_.firstMapLine) + "pallets are numbered from 1 without gaps; pallet " +
                        std::to_string(n) + " is missing");
            }
        }
        // The opposite direction: a pallet line in the file whose number was not found on the
        // plan.
        for (const LevelPallet& p : level_.pallets) {
            if (!found.count(p.number)) {
                Problem(level_.WhereLine(p.line) + "pallet " + std::to_string(p.number) + " is not on the plan");
            }
        }
        // Modes in which a plan without pallets is fine. Random and sandbox levels join them
        // below, because they are asked for by their own methods and not by the mode's name.
        bool withoutPallets = level_.mode == "tutorial" || level_.mode == "training" || level_.mode == "letters" ||
                              level_.mode == "basketball" || level_.mode == "bowling";
        // Basketball and bowling go further than the other modes of that list: there pallets are
        // not just optional but wrong.
        if (count > 0 && (level_.mode == "basketball" || level_.mode == "bowling")) {
            Problem(level_.WhereLine(level_.modeLine) + "a " + level_.mode + " level has no pallets to deliver");
        }
        if (level_.IsRandom() || level_.IsSandbox()) withoutPallets = true;
        if (count > 0 && level_.IsRandom()) {
            Problem(level_.WhereLine(level_.modeLine) + "a random level draws its pallets from 'pallets' places: no pallet digits on the plan");
        }
        if (count == 0 && !withoutPallets) Problem(level_.WhereLine(level_.firstMapLine) + "the plan has no pallets");
        // Kept for CheckZones, which matches the zones to the pallets by this number.
        palletCount_ = count;
    }

    // Zone n belongs to pallet n, so 'a' serves pallet 1 and 'j' pallet 10. Reversed mode is the
    // exception, with 'a' for all pallets. The first loop looks for zones that are badly drawn or
    // have no pallet, the second for pallets that have no zone.
    void CheckZones() {
        std::set<int> zones;
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Zone)) {
            int n = LevelFile::ZoneNumber(g.symbol);
            if (zones.count(n)) ProblemAt(g, "zone '" + std::string(1, g.symbol) + "' is drawn in two places");
            zones.insert(n);
            if (!g.IsRectangle() || g.widthCells() < 2 || g.depthCells() < 2) {
                ProblemAt(g, "zone '" + std::string(1, g.symbol) + "' must be a filled rectangle of at least 2 x 2");
            }
            bool reversed = level_.mode == "reversed";
            // In reversed mode any zone but 'a' is wrong. Otherwise a zone needs a pallet of its
            // number: with three pallets, 'd' is zone 4 and is reported.
            if (reversed ? n != 1 : n > palletCount_) {
                ProblemAt(g, reversed ? "in reversed mode all pallets go to zone 'a'; no other zone is used"
                                      : "zone '" + std::string(1, g.symbol) + "' has no pallet " + std::to_string(n));
            }
        }
        // Reversed mode needs its one zone only if there is a pallet to bring, so the minimum
        // gives 0 for a plan without pallets and 1 for any other.
        int needed = level_.mode == "reversed" ? std::min(palletCount_, 1) : palletCount_;
        if (level_.IsSandbox()) needed = 0;  // free play: pallets to move about, no deliveries
        for (int n = 1; n <= needed; ++n) {
            if (!zones.count(n)) {
                LevelCell c;
                // Pallet 10 is drawn as '0', as a pallet is a single character. The message points
                // at the pallet, since the zone it is about has no place on the plan.
                char pallet = n == 10 ? '0' : static_cast<char>('0' + n);
                level_.Find(pallet, c);
                Problem(level_.Where(c.col, c.row) + "pallet " + std::to_string(n) + " has no delivery zone '" +
                        std::string(1, static_cast<char>('a' + n - 1)) + "'");
            }
        }
    }

    // For things a level has at most once. Only the finish 'E' may cover several cells, and then
    // as a filled rectangle; the others are a single character. When there is more than one group,
    // the second is reported and the first still has its shape checked.
    void CheckSingle(char symbol, const std::string& what, bool required) {
        std::vector<LevelGroup> groups = level_.Groups(symbol);
        if (groups.empty()) {
            if (required) Problem(level_.WhereLine(level_.firstMapLine) + "the plan has no " + what + " '" + std::string(1, symbol) + "'");
            return;
        }
        if (groups.size() > 1) ProblemAt(groups[1], "the " + what + " is drawn in two places");
        bool spread = symbol == 'E';
        if (!spread && groups[0].cells.size() > 1) ProblemAt(groups[0], "the " + what + " is one character");
        if (spread && !groups[0].IsRectangle()) ProblemAt(groups[0], "the " + what + " must be a filled rectangle");
    }

    // Adds up the cells over all characters of that kind, since several legend characters may
    // share one. When asked, it also returns the first cell found, and leaves first untouched when
    // there is none. It relies on every cell of kind Legend having a legend entry, as it uses the
    // entry without a test.
    int CellsOfKind(const std::string& kind, LevelCell* first = nullptr) const {
        int cells = 0;
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) {
            if (level_.LegendOf(g.symbol)->kind != kind) continue;
            if (first && cells == 0) *first = g.cells[0];
            cells += static_cast<int>(g.cells.size());
        }
        return cells;
    }

    // What a level scored as a run needs (leaderboard, best time, and the right number of balls,
    // goals or pins) and what must not be in it. CheckNotRodeo is its counterpart, and Run calls
    // exactly one of the two.
    void CheckRodeo() {
        const std::string mode = level_.WhereLine(level_.modeLine);
        if (level_.leaderboard == 0) Problem(mode + "a rodeo level needs its leaderboard: 'leaderboard N' (1-5)");
        if (level_.bestTime <= 0) Problem(mode + "a rodeo level needs the time of a top run: 'besttime S'");
        // The break leaves it at one message, however many finish areas are drawn.
        for (const LevelGroup& g : level_.Groups('E')) {
            ProblemAt(g, "a rodeo run ends with its last delivery: there is no finish 'E'");
            break;
        }
        const bool basketball = level_.mode == "basketball", bowling = level_.mode == "bowling";
        LevelCell first;
        int balls = CellsOfKind("ball", &first), pins = CellsOfKind("pin", &first), goals = 0;
        // Goals are counted by group while balls and pins are counted by cell: a goal of 3 x 2
        // cells is one goal, but two ball characters side by side are two balls. The comparison
        // adds 1 or 0 for each group.
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) goals += level_.LegendOf(g.symbol)->kind == "goal";
        if (basketball && balls != 1) Problem(mode + "a basketball level has one ball (a legend 'ball' character), not " + std::to_string(balls));
        if (basketball && goals != 1) Problem(mode + "a basketball level has one goal (a legend 'goal' rectangle), not " + std::to_string(goals));
        if (bowling && pins != 6) Problem(mode + "a bowling level has six pins (legend 'pin' characters), not " + std::to_string(pins));
        for (const auto& [symbol, e] : level_.legend) {
            // Balls and goals need basketball, and pins need bowling. Basketball also refuses
            // cones, barrels and boxes, for the reason its message gives.
            bool misplaced = ((e.kind == "ball" || e.kind == "goal") && !basketball) || (e.kind == "pin" && !bowling) ||
                             (basketball && (e.kind == "cone" || e.kind == "barrel" || e.kind == "box"));
            if (misplaced) {
                Problem(level_.WhereLine(e.line) + "'" + e.kind + "' has no place in a " + level_.mode + " level" +
                        (basketball ? " (the ball counts everything but the floor, trash and the goal as a wall)" : ""));
            }
        }
        if (basketball) {
            // These three characters mean a cone, a barrel or a box without a legend line. If the
            // legend does define the character, its entry has already been judged by kind in the
            // loop above, so it is left alone here.
            for (char c : {'A', 'B', 'X'}) {
                for (const LevelGroup& g : level_.Groups(c)) {
                    if (!level_.legend.count(c)) ProblemAt(g, "a basketball level has no cones, barrels or boxes: use 'trash'");
                }
            }
        }
    }

    // Keeps rodeo settings and pieces out of other levels; a leaderboard of 0 and a best time of 0
    // stand for not given.
    void CheckNotRodeo() {
        if (level_.leaderboard != 0) Problem(level_.WhereLine(level_.leaderboardLine) + "only rodeo levels have a leaderboard");
        if (level_.bestTime > 0) Problem(level_.WhereLine(level_.bestTimeLine) + "only rodeo levels have a best time");
        for (const auto& [symbol, e] : level_.legend) {
            // The sandbox keeps a ball and pins to play with.
            if (level_.IsSandbox() && (e.kind == "ball" || e.kind == "pin")) continue;
            // The sandbox gets this far only with kinds other than ball and pin, so a goal, trash
            // or a 'disqualify' area is reported there as well.
            if (e.kind == "ball" || e.kind == "pin" || e.kind == "goal" || e.kind == "trash" || e.kind == "disqualify") {
                Problem(level_.WhereLine(e.line) + "'" + e.kind + "' belongs to rodeo levels ('mode rodeo', 'mode basketball', "
                                                   "'mode bowling')");
            }
        }
    }

    // Winter pieces only in winter levels (elsewhere a knocked "Nutcracker"
    // is a crash), the snowball and nutcrackers of a winter level, and the
    // candidates of a random level.
    void CheckSeasonal() {
        int snowballs = 0, nutcrackers = 0;
        for (const auto& [symbol, e] : level_.legend) {
            const std::string where = level_.WhereLine(e.line);
            // Each cell counts as one piece, so nutcrackers drawn side by side with the same
            // character are counted one by one.
            const int cells = static_cast<int>(CellsOf(symbol));
            if (e.kind == "nutcracker") nutcrackers += cells;
            if (e.kind == "snowball") snowballs += cells;
            if (e.kind == "nutcracker" && !level_.IsWinter()) Problem(where + "nutcrackers belong to winter levels ('theme winter')");
            if ((e.kind == "snow" || e.kind == "yard" || e.kind == "snowball") && !level_.IsWinter() && !level_.IsSandbox()) {
                Problem(where + "'" + e.kind + "' belongs to winter levels ('theme winter') and the sandbox");
            }
            // The flag and the level must agree both ways: the sandbox's snowball has to carry
            // 'sandbox', and a snowball in any other level must not.
            if (e.kind == "snowball" && e.HasFlag("sandbox") != level_.IsSandbox()) {
                Problem(where + (level_.IsSandbox() ? "the sandbox's snowball reports nothing: 'legend " + std::string(1, symbol) + " snowball sandbox'"
                                                    : std::string("only the sandbox's snowball is a 'sandbox' one")));
            }
            if (kCandidateKinds.count(e.kind)) CheckCandidate(e);
        }
        if (snowballs > 1) Problem(level_.WhereLine(level_.firstMapLine) + "one snowball at most, not " + std::to_string(snowballs));
        // A random winter level is let off these numbers and is held only to the limit of one
        // snowball above. The big snowball's snow, checked in CheckSnowReach, makes the same
        // exception.
        if (level_.IsWinter() && !level_.IsRandom()) {
            const std::string where = level_.WhereLine(level_.levelLine);
            if (snowballs != 1) Problem(where + "a winter level has one snowball (a legend 'snowball' character)");
            if (nutcrackers < 2) Problem(where + "a winter level has at least two nutcrackers, not " + std::to_string(nutcrackers));
        }
        // Everything after this block concerns random levels. In other levels the 'random' lines
        // themselves are the mistake, so they are reported and the rest is skipped.
        if (!level_.IsRandom()) {
            for (const auto& [kind, range] : level_.randomRanges) Problem(level_.WhereLine(range.line) + "'random' lines belong to random levels ('mode random', 'mode daily')");
            return;
        }
        const std::string mode = level_.WhereLine(level_.modeLine);
        // Pairs the name used in a 'random' line with the legend kind it draws from; the two
        // differ only for "specials", drawn from 'special' places.
        const std::pair<const char*, const char*> ranged[] = {{"cones", "cones"}, {"obstacles", "obstacles"}, {"pallets", "pallets"}, {"specials", "special"}};
        for (const auto& [range, kind] : ranged) {
            LevelRange r = level_.RangeOf(range);
            int places = Places(kind);
            if (r.max > places) {
                Problem(level_.WhereLine(r.line ? r.line : level_.modeLine) + "up to " + std::to_string(r.max) + " " + range + " drawn from " +
                        std::to_string(places) + " places");
            }
        }
        LevelRange pallets = level_.RangeOf("pallets");
        if (pallets.min < 1) Problem(mode + "a random level draws at least one pallet: 'random pallets MIN-MAX'");
        // Each pallet of the largest draw needs a delivery spot, and a spot is a whole rectangle,
        // not a cell.
        if (Places("spots") < pallets.max) {
            Problem(mode + "up to " + std::to_string(pallets.max) + " pallets but " + std::to_string(Places("spots")) + " delivery spots");
        }
        if (Places("letters") < 4) Problem(mode + "the four letters need at least four 'letters' places, not " + std::to_string(Places("letters")));
        // Compares each entry with the one of the same kind before it. Entries with 2, 3 and 3
        // looks give one message, at the second. While looks is 0 there is nothing to compare
        // with, which covers the first entry and also one that follows an entry without looks,
        // itself reported by CheckCandidate.
        for (const char* kind : {"cones", "obstacles", "pallets"}) {
            size_t looks = 0;
            for (const auto& [symbol, e] : level_.legend) {
                if (e.kind != kind) continue;
                if (looks != 0 && Looks(e).size() != looks) {
                    Problem(level_.WhereLine(e.line) + "every '" + kind + "' place has the same number of looks");
                }
                looks = Looks(e).size();
            }
        }
        // Letters drawn on the plan would stand beside those the random level places itself.
        for (char c : {'F', 'O', 'R', 'K'}) {
            for (const LevelGroup& g : level_.Groups(c)) ProblemAt(g, "a random level places its letters at 'letters' places");
        }
    }

    // Where a random level's candidates stand, and their looks.
    void CheckCandidate(const LevelLegendEntry& e) {
        const std::string where = level_.WhereLine(e.line);
        // Outside a random level the places are wrong as such, so their looks and shapes are not
        // judged as well.
        if (!level_.IsRandom()) {
            Problem(where + "'" + e.kind + "' places belong to random levels ('mode random', 'mode daily')");
            return;
        }
        std::vector<std::string> looks = Looks(e);
        // Letter places and delivery spots are the two candidate kinds that may go without looks.
        if ((e.kind == "cones" || e.kind == "obstacles" || e.kind == "pallets" || e.kind == "special") && looks.empty()) {
            Problem(where + "'" + e.kind + "' names its looks: 'legend " + std::string(1, e.symbol) + " " + e.kind + " PREFAB ...'");
        }
        if (e.kind == "special" && looks.size() > 1) Problem(where + "a special object is one prefab");
        for (const std::string& look : looks) {
            if (e.kind == "pallets" && !kPalletLooks.count(look)) {
                Problem(where + "'" + look + "' is no pallet (Pallet, PalletSmall, PalletLarge, PalletHeavy)");
            }
        }
        if (e.kind == "spots") {
            for (const LevelGroup& g : level_.Groups(e.symbol)) {
                if (!g.IsRectangle() || g.widthCells() < 2 || g.depthCells() < 2) ProblemAt(g, "a delivery spot is a filled rectangle of at least 2 x 2");
            }
        }
    }

    // The looks are the arguments left once the pairs 'entry VALUE' and 'facing VALUE' are taken
    // out. "Pallet entry ew PalletSmall" gives Pallet and PalletSmall.
    static std::vector<std::string> Looks(const LevelLegendEntry& e) {
        std::vector<std::string> looks;
        for (size_t i = 0; i < e.args.size(); ++i) {
            if (e.args[i] == "entry" || e.args[i] == "facing") {
                // Steps over the value, and the loop's own step then leaves the pair behind. If
                // the word comes last, with no value, the index just runs past the end and the
                // loop stops.
                ++i;
                continue;
            }
            looks.push_back(e.args[i]);
        }
        return looks;
    }

    size_t CellsOf(char symbol) const {
        size_t cells = 0;
        for (const LevelGroup& g : level_.Groups(symbol)) cells += g.cells.size();
        return cells;
    }

    // Candidate places of a kind: a cell each, a group each for spots and specials.
    int Places(const std::string& kind) const {
        // A run of three 'letters' cells is three places, while a spot of 2 x 2 cells is one. The
        // ranges in CheckSeasonal are compared with these numbers.
        int places = 0;
        for (const auto& [symbol, e] : level_.legend) {
            if (e.kind != kind) continue;
            places += static_cast<int>(kind == "spots" || kind == "special" ? level_.Groups(symbol).size() : CellsOf(symbol));
        }
        return places;
    }

    // Where a person may stand and walk: open floor.
    bool Walkable(int col, int row) const {
        // People follow the same rule as the forklift: they may cross whatever is not solid, such
        // as ice or a zone on the floor, but not a raised zone or a pallet.
        return level_.Inside(col, row) && level_.KindOf(level_.At(col, row)) != CellKind::Outside &&
               !LevelValidator::IsSolid(level_, col, row);
    }

    // The straight walk between two cells crosses only open floor.
    bool ClearWalk(LevelCell a, LevelCell b, LevelCell& blocked) const {
        // Looks at points along the straight line at most 0.2 m apart and stops at the first that
        // is not walkable, which it hands back in blocked; blocked is not set when the walk is
        // clear. A walk of 2.1 m takes 11 steps, since 10.5 is rounded up. At least one step is
        // taken, as two points in the same cell would otherwise divide by zero.
        Vector3 from = level_.CellCenter(a.col, a.row), to = level_.CellCenter(b.col, b.row);
        int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(from, to) / 0.2f)));
        for (int i = 0; i <= steps; ++i) {
            Vector3 p = Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
            int col = static_cast<int>(std::floor(p.x / LevelFile::kCellSize));
            // Rows are counted from the top of the plan while z grows from the bottom, so the row
            // is turned round: on a plan of 10 rows, a point in the lowest cell has floor 0 and
            // lands in row 9.
            int row = level_.height() - 1 - static_cast<int>(std::floor(p.z / LevelFile::kCellSize));
            if (!Walkable(col, row)) {
                blocked = {col, row};
                return false;
            }
        }
        return true;
    }

    // People's paths: numbered from 1, on open floor, walking straight
    // between points without crossing anything solid, and keeping clear of
    // the forklift's start (a person walking into the waiting forklift
    // fails the run).
    void CheckPeople() {
        std::set<int> numbers;
        LevelCell start{};
        const bool hasStart = level_.Find('S', start);
        for (const LevelPerson& p : level_.people) {
            numbers.insert(p.number);
            std::string who = "person " + std::to_string(p.number);
            // Someone who walks in a loop or to and fro needs two points; someone who stands needs
            // one.
            size_t needed = p.loop || p.pingpong ? 2 : 1;
            if (p.points.size() < needed) {
                Problem(level_.WhereLine(p.line) + who + " needs " + (needed == 2 ? "two points to walk between" : "a point to stand at") +
                        ": 'point " + std::to_string(p.number) + " COLUMN ROW'");
                // Nothing more is checked for this person. The legs counted below rely on it,
                // because without a point the size minus one would wrap round to a huge number.
                continue;
            }
            // Stays false after the first bad point, so later points of this person are no longer
            // measured against the start and the walks between them are not checked.
            bool placed = true;
            for (const LevelWaypoint& pt : p.points) {
                if (!level_.Inside(pt.cell.col, pt.cell.row)) {
                    Problem(level_.WhereLine(pt.line) + "this point of " + who + " lies outside the plan (" +
                            std::to_string(level_.width()) + " columns, " + std::to_string(level_.height()) + " rows)");
                    placed = false;
                } else if (!Walkable(pt.cell.col, pt.cell.row)) {
                    Problem(level_.Where(pt.cell.col, pt.cell.row) + "point of " + who + " (line " + std::to_string(pt.line) +
                            ") stands on '" + std::string(1, level_.At(pt.cell.col, pt.cell.row)) + "', not on open floor");
                    placed = false;
                }
                if (placed && hasStart && Near(pt.cell, start)) {
                    Problem(level_.Where(pt.cell.col, pt.cell.row) + "point of " + who + " (line " + std::to_string(pt.line) +
                            ") is within " + Metres(kClearOfStart) + " of the forklift's start");
                }
            }
            if (!placed) continue;
            // Three points make two legs, or three when the person loops. The remainder in the
            // loop below then joins the last point to the first: after index 2 comes (2 + 1) % 3 =
            // 0. A walk to and fro needs no extra leg, as it returns over the same ones.
            size_t legs = p.points.size() - 1 + (p.loop ? 1 : 0);
            for (size_t i = 0; i < legs; ++i) {
                const LevelWaypoint& a = p.points[i];
                const LevelWaypoint& b = p.points[(i + 1) % p.points.size()];
                LevelCell blocked;
                // A blocked walk gets this message only; the distance to the start is measured for
                // walks that are clear.
                if (!ClearWalk(a.cell, b.cell, blocked)) {
                    Problem(level_.Where(blocked.col, blocked.row) + who + " walks from the point of line " + std::to_string(a.line) +
                            " to that of line " + std::to_string(b.line) + " through '" +
                            std::string(1, level_.At(blocked.col, blocked.row)) + "'");
                } else if (hasStart && PassesNear(a.cell, b.cell, start)) {
                    Problem(level_.WhereLine(b.line) + who + " walks within " + Metres(kClearOfStart) +
                            " of the forklift's start on the way to this point");
                }
            }
        }
        // The set holds different numbers, so its size is the highest number allowed without a
        // gap. The loop body runs only if the set has a number in it, and then there is a first
        // person to point at.
        for (int n = 1; n <= static_cast<int>(numbers.size()); ++n) {
            if (!numbers.count(n)) Problem(level_.WhereLine(level_.people.front().line) + "people are numbered from 1 without gaps; person " +
                                           std::to_string(n) + " is missing");
        }
    }

    // Measured between the centres of cells; exactly this distance is far enough.
    static constexpr float kClearOfStart = 3.0f;

    bool Near(LevelCell a, LevelCell start) const {
        return Vector3::Distance(level_.CellCenter(a.col, a.row), level_.CellCenter(start.col, start.row)) < kClearOfStart;
    }

    // Tests the nearest point of the walk and not just its ends, since two points far from the
    // start may have a leg that runs right past it.
    bool PassesNear(LevelCell a, LevelCell b, LevelCell start) const {
        Vector3 from = level_.CellCenter(a.col, a.row), to = level_.CellCenter(b.col, b.row);
        Vector3 s = level_.CellCenter(start.col, start.row);
        Vector3 d = to - from;
        // t is how far along the walk the nearest point lies, held between 0 and 1 so that a start
        // beyond an end is measured to that end. Walking from (0, 0) to (10, 0) past a start at
        // (4, 2) gives t = 40 / 100 = 0.4 and a distance of 2 m, which is too near. A walk of no
        // length would divide by zero, so its t is 0.
        float t = d.sqrMagnitude() > 0 ? std::clamp(Vector3::Dot(s - from, d) / d.sqrMagnitude(), 0.0f, 1.0f) : 0.0f;
        return Vector3::Distance(from + d * t, s) < kClearOfStart;
    }

    // Belts run along their arrows: each belt starts at a cell no arrow
    // points into and ends where the next cell is no longer a belt.
    void CheckConveyors() {
        // Holds every cell reached by following a belt from its start. The second pass needs it
        // complete, so it cannot be joined with the first.
        std::set<std::pair<int, int>> covered;
        bool circle = false;
        for (int row = 0; row < level_.height(); ++row) {
            for (int col = 0; col < level_.width(); ++col) {
                int dc = 0, dr = 0;
                bool belt = LevelCompiler::BeltStep(level_, col, row, dc, dr);
                const LevelPallet* p = level_.PalletOptions(LevelFile::PalletNumber(level_.At(col, row)));
                // CheckReach later follows the belt from such a pallet and uses its last cell,
                // which takes for granted that the pallet has a step to move on.
                if (p && p->onBelt && !belt) {
                    Problem(level_.Where(col, row) + "pallet " + std::to_string(p->number) +
                            " starts on a belt but has no one belt arrow next to it to move on to");
                }
                if (!belt) continue;
                if (LevelCompiler::ConveyorFeeds(level_, col, row) > 1) {
                    Problem(level_.Where(col, row) + "two belts run into this belt cell");
                }
                // Only a cell that nothing feeds is the start of a belt; the others are covered by
                // following the path from one.
                if (LevelCompiler::ConveyorFeeds(level_, col, row) != 0) continue;
                for (LevelCell c : LevelCompiler::ConveyorPath(level_, col, row)) covered.insert({c.col, c.row});
            }
        }
        // A belt cell that was not covered has no start upstream, so its belt must run in a
        // circle. The flag ends both loops after the first such cell, since otherwise each cell of
        // the circle would give its own message.
        for (int row = 0; row < level_.height() && !circle; ++row) {
            for (int col = 0; col < level_.width() && !circle; ++col) {
                int dc = 0, dr = 0;
                if (LevelCompiler::BeltStep(level_, col, row, dc, dr) && !covered.count({col, row})) {
                    Problem(level_.Where(col, row) + "this belt runs in a circle; a belt needs a start");
                    circle = true;
                }
            }
        }
    }

    void CheckDoors() {
        for (const LevelGroup& g : level_.Groups('D')) {
            // The door runs along x when it is one row deep. A single 'D' counts as that too and
            // is then judged by its length.
            bool alongX = g.depthCells() == 1;
            int length = alongX ? g.widthCells() : g.depthCells();
            if ((g.widthCells() != 1 && g.depthCells() != 1) || length != LevelCompiler::kDoorCells) {
                ProblemAt(g, "a door is a straight run of " + std::to_string(LevelCompiler::kDoorCells) + " 'D' in a wall");
                continue;
            }
            // Asked only of a door of the right shape, as the pocket lies in line with the run of
            // 'D' cells.
            if (!LevelCompiler::DoorPocketOpen(level_, g)) {
                ProblemAt(g, "a door needs " + std::to_string(LevelCompiler::kDoorPocketCells) +
                                 " wall cells after it in the same line to slide into");
            }
        }
    }

    // Goes over the legend twice. The names of the barriers are gathered first, so that a plate
    // finds its barrier wherever the two stand in the legend.
    void CheckLegend() {
        std::set<std::string> barriers;
        std::set<int> checkpoints;
        for (const auto& [symbol, e] : level_.legend) {
            if (e.kind == "barrier") barriers.insert(e.args.empty() ? "" : e.args[0]);
        }
        for (const auto& [symbol, e] : level_.legend) {
            std::string where = level_.WhereLine(e.line);
            Facing f;
            int number = 0;
            // The chain gives each entry at most one message about its arguments. A missing
            // argument is tested before args[0] is read, and f and number only receive the parsed
            // value; nothing here uses it.
            if (e.kind == "truck" && (e.args.empty() || !LevelFile::ParseFacing(e.args[0], f))) {
                Problem(where + "a truck needs its facing: 'legend " + std::string(1, symbol) + " truck east'");
            } else if (e.kind == "rollers" && (e.Arg("push").empty() || !LevelFile::ParseFacing(e.Arg("push"), f))) {
                Problem(where + "rollers need a direction: 'legend " + std::string(1, symbol) + " rollers push east'");
            } else if (e.kind == "plate" && (e.args.empty() || !barriers.count(e.args[0]))) {
                Problem(where + "a plate names the barrier it opens: 'legend " + std::string(1, symbol) + " plate NAME'");
            } else if (e.kind == "barrier" && e.args.empty()) {
                Problem(where + "a barrier needs a name: 'legend " + std::string(1, symbol) + " barrier NAME'");
            } else if (e.kind == "tutorial" && (e.args.empty() || !IsInt(e.args[0], number))) {
                Problem(where + "a tutorial zone needs its dialogue id: 'legend " + std::string(1, symbol) + " tutorial 4'");
            } else if (e.kind == "prop" && e.args.empty()) {
                Problem(where + "a prop names its prefab: 'legend " + std::string(1, symbol) + " prop NAME'");
            } else if (e.kind == "roof") {
                CheckRoof(e);
            } else if (e.kind == "container" && !e.args.empty() && !kContainerColors.count(e.args[0])) {
                Problem(where + "a container is red, blue, green, orange, grey or white");
            } else if (e.kind == "checkpoint") {
                int order = 0;
                // The tests run from left to right: the argument is read only if there is one, and
                // order is compared only once IsInt has filled it. Two characters with the same
                // order are reported at the second.
                if (e.args.empty() || !IsInt(e.args[0], order) || order < 1 || checkpoints.count(order)) {
                    Problem(where + "a checkpoint needs its own place in the order: 'legend " + std::string(1, symbol) +
                            " checkpoint 1'");
                }
                checkpoints.insert(order);
            }
            // Runs for every entry, whatever its arguments, as does the check of its shape below.
            if (level_.Groups(symbol).empty()) {
                Problem(where + "'" + std::string(1, symbol) + "' is in the legend but not on the plan");
            }
            CheckShape(e);
        }
        // The same count as for pallets: checkpoints 1 and 3 make a set of two, and 2 is found
        // missing.
        for (int i = 1; i <= static_cast<int>(checkpoints.size()); ++i) {
            if (!checkpoints.count(i)) Problem(level_.WhereLine(level_.firstMapLine) + "checkpoints are numbered from 1 without gaps");
        }
    }

    // Checks the drawn shape of each group of the entry's character. Width and depth are those of
    // the group's bounds, so a straight run is one that is a single cell wide or deep.
    void CheckShape(const LevelLegendEntry& e) {
        for (const LevelGroup& g : level_.Groups(e.symbol)) {
            bool line = g.widthCells() == 1 || g.depthCells() == 1;
            int length = std::max(g.widthCells(), g.depthCells());
            if (e.kind == "scale" && (g.widthCells() != 2 || g.depthCells() != 2)) ProblemAt(g, "a scale is 2 x 2");
            if (e.kind == "gate" && (!line || length != 3)) ProblemAt(g, "a security gate is a straight run of 3");
            if (e.kind == "barrier" && (!line || length < 2)) ProblemAt(g, "a barrier is a straight run of at least 2");
            // Kinds that must cover their bounds completely. Others, such as snow or letter
            // places, may be drawn in any outline. Delivery spots are checked in CheckCandidate,
            // as they also have a smallest size.
            bool filled = e.kind == "rollers" || e.kind == "plate" || e.kind == "tutorial" || e.kind == "checkpoint" ||
                          e.kind == "camera-low" || e.kind == "truck" || e.kind == "roof" || e.kind == "ice" ||
                          e.kind == "container" || e.kind == "goal" || e.kind == "disqualify";
            if (filled && !g.IsRectangle()) ProblemAt(g, "a " + e.kind + " must be a filled rectangle");
        }
    }

    void CheckRoof(const LevelLegendEntry& e) {
        float height = 0;
        // A tenth of a metre of air above the tallest forklift. Both limits are allowed heights
        // themselves.
        float lowest = TallestForklift() + 0.1f;
        bool number = !e.args.empty() && LevelFile::ParseNumber(e.args[0], height);
        // The height counts only if the argument parsed; the first test keeps the starting 0 from
        // being judged as a height.
        if (!number || height < lowest || height > LevelWalls::kTallHeight) {
            Problem(level_.WhereLine(e.line) + "a roof stands between " + Metres(lowest) + " (the tallest forklift fits under it) and " +
                    Metres(LevelWalls::kTallHeight) + ": 'legend " + std::string(1, e.symbol) + " roof 2.8'");
        }
    }

    // Each raised pallet and zone: within the lowest mast's lift, and with
    // room for a loaded pallet under any roof above it.
    void CheckRaises() {
        // The counterpart of the pallet lines in CheckPallets: a zone that has a line in the file
        // must also be drawn.
        for (const LevelZone& z : level_.zones) {
            if (level_.Groups(z.symbol).empty()) {
                Problem(level_.WhereLine(z.line) + "zone '" + std::string(1, z.symbol) + "' is described but not on the plan");
            }
        }
        const ForkliftDesign& mast = LowestMast();
        // The forks have to rise past the surface by the margin, so a mast that lifts 3 m serves
        // places up to 2.8 m.
        float highest = mast.maximumHeight - kLiftMargin;
        for (CellKind kind : {CellKind::Pallet, CellKind::Zone}) {
            for (const LevelGroup& g : level_.GroupsOfKind(kind)) {
                LevelRaise raise = level_.RaiseOf(g.symbol);
                if (!raise.raised()) continue;
                std::string what = kind == CellKind::Zone ? "zone '" + std::string(1, g.symbol) + "'"
                                                          : "pallet " + std::to_string(LevelFile::PalletNumber(g.symbol));
                if (raise.height > highest) {
                    ProblemAt(g, what + " stands " + Metres(raise.height) + " up, out of the forks' reach: the " + mast.name +
                                     " forklift lifts a pallet clear of a surface at most " + Metres(highest) + " up");
                    // A place out of reach is not measured against the roof as well.
                    continue;
                }
                float roof = RoofOver(g);
                // The load needs its own height and the margin above the surface: a place 1.5 m up
                // takes 1.5 + 0.2 + 1.0 = 2.7 m, so a roof at 2.5 m is reported. A roof of 0 means
                // there is none.
                if (roof > 0 && raise.height + kLiftMargin + kLoadHeight > roof) {
                    ProblemAt(g, what + " stands " + Metres(raise.height) + " up under a roof at " + Metres(roof) +
                                     ": a loaded pallet lifted there hits the roof");
                }
                const LevelPallet* p = level_.PalletOptions(LevelFile::PalletNumber(g.symbol));
                if (p && p->onBelt) ProblemAt(g, what + " starts on a belt and cannot stand raised as well");
            }
        }
    }

    // The lowest roof over any cell next to the group (where the forks work), or 0.
    float RoofOver(const LevelGroup& g) const {
        // Scans the group's bounds and a ring of one cell around them, which runs off the plan for
        // a group at its edge, so At has to answer there too. Here 0 stands for no roof found yet.
        // A roof without a readable height is passed over, as CheckRoof reports it.
        float lowest = 0;
        for (int row = g.minRow - 1; row <= g.maxRow + 1; ++row) {
            for (int col = g.minCol - 1; col <= g.maxCol + 1; ++col) {
                const LevelLegendEntry* e = level_.LegendOf(level_.At(col, row));
                float height = 0;
                if (!e || e->kind != "roof" || e->args.empty() || !LevelFile::ParseNumber(e->args[0], height)) continue;
                if (lowest == 0 || height < lowest) lowest = height;
            }
        }
        return lowest;
    }

    // Asks, for everything the player has to pick up, deliver to or touch, whether the forklift
    // can get there from the start. SearchFrom has to come first, as the later questions to the
    // grid are about the area it found.
    void CheckReach() {
        LevelReachability grid(level_, [this](int c, int r) { return LevelValidator::IsSolid(level_, c, r); });
        LevelCell s;
        // The result is not tested because CheckStart has already reported a plan without a start,
        // and then this method does not run.
        level_.Find('S', s);
        if (!grid.SearchFrom(level_.CellCenter(s.col, s.row))) {
            Problem(level_.Where(s.col, s.row) + "the start is too close to something solid for the forklift to move");
            return;
        }
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Pallet)) {
            int n = LevelFile::PalletNumber(g.symbol);
            const LevelPallet* options = level_.PalletOptions(n);
            bool alongX = options && options->entryAlongX;
            // The forks enter along this axis, from either end. A pallet without options is
            // entered along z, from the north or the south.
            Vector3 axis = alongX ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
            Vector3 c = level_.GroupCenter(g);
            if (options && options->onBelt) {
                std::vector<LevelCell> path = LevelCompiler::ConveyorPath(level_, g.minCol, g.minRow);
                // A pallet on a belt is taken at the belt's end, not where it starts. The copy
                // gets that last cell for the reach test but keeps the pallet's bounds, so a
                // problem is still shown at the pallet.
                LevelGroup end = g;
                end.cells = {path.back()};
                CheckZoneReach(grid, end, "the end of pallet " + std::to_string(n) + "'s belt", false);
                continue;
            }
            // Two questions with a message each: whether the forks get to the pallet from one of
            // its entry sides, and then whether the forklift has room there to line up. The second
            // is asked only if the first is answered with yes.
            if (!grid.CanServe(c, axis) && !grid.CanServe(c, axis * -1.0f)) {
                ProblemAt(g, "the forklift cannot reach pallet " + std::to_string(n) + " with its forks from the " +
                                 (alongX ? "east or west" : "north or south"));
                continue;
            }
            // From the pallet's centre to the side the forks enter, which is half its size along
            // the entry axis.
            float face = (alongX ? g.maxCol - g.minCol + 1 : g.maxRow - g.minRow + 1) * LevelFile::kCellSize * 0.5f;
            if (!ServedWithRoom(grid, c, face, axis) && !ServedWithRoom(grid, c, face, axis * -1.0f)) {
                ProblemAt(g, "pallet " + std::to_string(n) + " has no room in front of its " + (alongX ? "east or west" : "north or south") +
                                 " side to square up: the forklift needs " + ApproachSize() + " free there");
            }
        }
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Zone)) CheckZoneReach(grid, g, "zone '" + std::string(1, g.symbol) + "'");
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Loot)) CheckZoneReach(grid, g, "the loot pallet");
        for (CellKind k : {CellKind::Finish, CellKind::Letter, CellKind::Poster}) {
            for (const LevelGroup& g : level_.GroupsOfKind(k)) CheckTouch(grid, g);
        }
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) {
            const LevelLegendEntry* e = level_.LegendOf(g.symbol);
            // Kinds that work by the forklift touching or entering them; it is enough to get near
            // one cell of the group.
            if (e->kind == "plate" || e->kind == "checkpoint" || e->kind == "tutorial" || e->kind == "ball" || e->kind == "pin" ||
                e->kind == "goal" || e->kind == "nutcracker" || e->kind == "snowball") {
                CheckTouch(grid, g);
            }
            if (e->kind == "scale") CheckZoneReach(grid, g, "the scale");
            // Every cone, obstacle and pallet place stands solid, so what is
            // reachable here stays reachable in every draw.
            if (e->kind == "letters") {
                // Each letter place is tested by itself, as a group of one cell, because any of
                // them may be drawn. Testing the group as a whole would be content with one
                // reachable cell.
                for (LevelCell c : g.cells) CheckTouch(grid, LevelGroup{g.symbol, {c}, c.col, c.col, c.row, c.row});
            }
            if (e->kind == "spots") CheckZoneReach(grid, g, "a delivery spot");
            if (e->kind == "pallets") {
                // 'entry ew' turns the entry sides to east and west; any other value, or none,
                // means north and south.
                Vector3 axis = e->Arg("entry") == "ew" ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
                // As with letters, every cell is a place that may be drawn, so each must pass the
                // same two tests as a fixed pallet. The side lies half a cell from the centre.
                for (LevelCell c : g.cells) {
                    Vector3 at = level_.CellCenter(c.col, c.row);
                    const char* sides = axis.x != 0 ? "east or west" : "north or south";
                    if (!grid.CanServe(at, axis) && !grid.CanServe(at, axis * -1.0f)) {
                        Problem(level_.Where(c.col, c.row) + "the forklift cannot reach this pallet place with its forks from the " + sides);
                    } else if (!ServedWithRoom(grid, at, LevelFile::kCellSize * 0.5f, axis) &&
                               !ServedWithRoom(grid, at, LevelFile::kCellSize * 0.5f, axis * -1.0f)) {
                        Problem(level_.Where(c.col, c.row) + "this pallet place has no room in front of its " + sides +
                                " side to square up: the forklift needs " + ApproachSize() + " free there");
                    }
                }
            }
        }
        if (level_.IsWinter() && !level_.IsRandom()) CheckSnowReach(grid);
    }

    // The forklift must be able to roll the ball over enough snow for the big grade.
    void CheckSnowReach(const LevelReachability& grid) {
        // Counts the cells of 'snow' and 'yard' together that the forklift's body can get to, so
        // snow shut in behind something solid does not help.
        int cells = 0;
        for (const LevelGroup& g : level_.GroupsOfKind(CellKind::Legend)) {
            const std::string& kind = level_.LegendOf(g.symbol)->kind;
            if (kind != "snow" && kind != "yard") continue;
            for (LevelCell c : g.cells) cells += grid.ReachableNear(level_.CellCenter(c.col, c.row), kTouchRadius) ? 1 : 0;
        }
        if (cells < kSnowCellsForBigBall) {
            Problem(level_.WhereLine(level_.levelLine) + "the forklift reaches " + std::to_string(cells) + " cells of snow; the big snowball needs " +
                    std::to_string(kSnowCellsForBigBall) + " (50 m of rolling over snow)");
        }
    }

    // The forks reach the load from that side and the forklift has room to drive straight in.
    bool ServedWithRoom(const LevelReachability& grid, Vector3 center, float face, Vector3 from) const {
        // from points from the load towards the forklift, and face is the distance from the load's
        // centre to the side it is approached from.
        return grid.CanServe(center, from) && grid.ApproachClear(center, face, from);
    }

    static std::string ApproachSize() {
        char text[64];
        // The grid keeps half the width, while the message gives the full one.
        std::snprintf(text, sizeof text, "%.1f m wide and %.0f m deep", LevelReachability::kApproachHalfWidth * 2,
                      LevelReachability::kApproachDepth);
        return text;
    }

    // A load can be set down in (or taken from) some cell of the group from
    // some side, with room in front of that side to square up.
    void CheckZoneReach(const LevelReachability& grid, const LevelGroup& g, const std::string& what, bool bring = true) {
        // One cell with one good side is enough, and the search stops there. bring changes only
        // the wording, for a load that is taken away instead of set down.
        const Vector3 dirs[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        bool served = false;
        for (LevelCell c : g.cells) {
            for (Vector3 d : dirs) {
                Vector3 at = level_.CellCenter(c.col, c.row);
                if (ServedWithRoom(grid, at, LevelFile::kCellSize * 0.5f, d)) return;
                // Remembers that the forks could get to some cell, though without room to square
                // up. This picks the message: a plan that needs more space in front, or one where
                // the place cannot be reached at all.
                served = served || grid.CanServe(at, d);
            }
        }
        if (served) {
            ProblemAt(g, "no room to square up to " + what + ": the forklift needs " + ApproachSize() + " free in front of one side");
        } else {
            ProblemAt(g, std::string("the forklift cannot ") + (bring ? "bring a pallet to " : "take a pallet from ") + what);
        }
    }

    // Coming within the touch radius of any one cell will do, so a large finish may lie partly out
    // of reach.
    void CheckTouch(const LevelReachability& grid, const LevelGroup& g) {
        for (LevelCell c : g.cells) {
            if (grid.ReachableNear(level_.CellCenter(c.col, c.row), kTouchRadius)) return;
        }
        ProblemAt(g, "the forklift cannot reach '" + std::string(1, g.symbol) + "'");
    }

    const LevelFile& level_;
    std::vector<std::string> problems_;
    int palletCount_ = 0;
};

// A field that is missing or is not an array counts as 0, so it shows up in CheckCompiled as a
// number that does not match.
size_t ArraySize(const Json& fields, const char* name) {
    auto it = fields.find(name);
    return it != fields.end() && it->is_array() ? it->size() : 0;
}
}  // namespace

// Whether a cell blocks the forklift and people. Pallets and the loot count as solid where they
// are drawn, so a way that opens only after moving one does not count as reachable. An unknown
// character blocks as well.
bool LevelValidator::IsSolid(const LevelFile& level, int col, int row) {
    switch (level.KindOf(level.At(col, row))) {
        case CellKind::Outside:
        case CellKind::Wall:
        case CellKind::Rack:
        case CellKind::Conveyor:
        case CellKind::Pallet:
        case CellKind::Loot:
        case CellKind::Unknown: return true;
        // A raised zone's stand is in the way; its load goes on top.
        case CellKind::Zone: return level.RaiseOf(level.At(col, row)).raised();
        case CellKind::Legend: {
            const LevelLegendEntry* e = level.LegendOf(level.At(col, row));
            // A prop may be any prefab, so its legend line has to say if it can be driven through;
            // without 'passable' it is in the way.
            if (e->kind == "prop") return !e->HasFlag("passable");
            return !kPassableKinds.count(e->kind);
        }
        default: return false;
    }
}

std::vector<std::string> LevelValidator::Check(const LevelFile& level) { return Checker(level).Run(); }

// Looks at what the compiler made of the level: overlaps first, then whether the level manager's
// lists match the pallets in the scene. The level must be the one the document was compiled from,
// since its mode decides which manager and how many places to expect.
std::vector<std::string> LevelValidator::CheckCompiled(const LevelFile& level, const Json& doc) {
    std::vector<std::string> problems = LevelOverlap::Check(level, doc);
    const Json* manager = nullptr;
    const Json* container = nullptr;
    // The name serves twice: for the object in the scene and, further down, for the type of the
    // component on it that holds the fields.
    const char* managerName = level.IsRodeo() ? LevelCompiler::kRodeoManagerName : LevelCompiler::kManagerName;
    if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array()) {
        for (const Json& o : *objects) {
            if (o.value("name", "") == managerName) manager = &o;
            if (o.value("name", "") == LevelCompiler::kPalletsName) container = &o;
        }
    }
    std::string where = level.WhereLine(level.levelLine);
    // Without these two objects there is nothing to count, so this message is returned by itself.
    if (!manager || !container) return {where + "the compiled scene has no level manager or pallets container"};
    // Stays an empty object if the manager has no component of that type; the lists then count as
    // 0 and the finish as missing.
    Json fields = Json::object();
    for (const Json& c : manager->value("components", Json::array())) {
        if (c.is_object() && c.value("type", "") == managerName) fields = c.value("fields", Json::object());
    }
    size_t pallets = container->value("children", Json::array()).size();
    size_t markers = ArraySize(fields, "_palletsPickupLocations");
    size_t zones = ArraySize(fields, "_palletsDeliveryLocations");
    bool reversed = level.mode == "reversed";
    // The creator pairs a random level's when it draws; the sandbox counts no deliveries.
    if (level.IsRandom() || level.IsSandbox()) return problems;
    // Each pallet needs a marker and a delivery location: three pallets go with three of each. In
    // reversed mode they share one location, so three pallets go with three markers and one
    // location, and no pallets with none.
    if (markers != pallets || (reversed ? zones != std::min<size_t>(pallets, 1) : zones != pallets)) {
        problems.push_back(where + "the compiled level pairs " + std::to_string(pallets) + " pallets with " +
                           std::to_string(markers) + " markers and " + std::to_string(zones) + " delivery locations");
    }
    // A rodeo level has no finish to look for. The field is tested for being there before its
    // value is read.
    if (!level.IsRodeo() && (!fields.contains("_finishLocation") || fields["_finishLocation"].is_null())) {
        problems.push_back(where + "the compiled level has no finish location");
    }
    return problems;
}

namespace {
// Goes from loading to checking the plan, compiling and checking the result. A failed load or
// compile returns its own error at once, and compiling is tried only on a plan without problems.
// The messages are joined one to a line, and an empty Status means the level passed.
Status Validate(const Result<LevelFile>& level) {
    if (!level.ok()) return MakeError(level.error());
    std::vector<std::string> problems = LevelValidator::Check(*level);
    if (problems.empty()) {
        Result<Json> doc = LevelCompiler::Compile(*level);
        if (!doc.ok()) return MakeError(doc.error());
        problems = LevelValidator::CheckCompiled(*level, *doc);
    }
    if (problems.empty()) return {};
    std::string all;
    for (const std::string& p : problems) all += (all.empty() ? "" : "\n") + p;
    return MakeError(all);
}
}  // namespace

// A level that cannot be found or read needs no test here: the error travels inside the Result and
// Validate hands it on.
Status LevelValidator::ValidateByName(const std::string& name) { return Validate(LevelFile::Load(name)); }

Status LevelValidator::ValidateFile(const std::string& path) { return Validate(LevelFile::LoadFile(path)); }
