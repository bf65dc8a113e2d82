// A level as its designer writes it (assets/levels/<name>.level): a short
// header of times, pallets and legend entries, and a floor plan drawn in
// characters, one metre per character. docs/levels.md is the guide.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/math/Vector.h"

// What a character of the floor plan stands for.
enum class CellKind {
    Outside,    // ' ': no building here
    Floor,      // '.'
    Wall,       // '#'
    Start,      // 'S'
    Pallet,     // '1'..'9', '0' (pallet ten)
    Zone,       // 'a'..'j': the delivery zone of pallet 1..10
    Finish,     // 'E'
    Letter,     // 'F', 'O', 'R', 'K'
    Poster,     // 'P'
    Loot,       // 'L'
    Rack,       // '='
    Conveyor,   // '>', '<', '^', 'v': belt cells and their direction of travel
    Door,       // 'D': a sliding door in a wall
    Legend,     // a character the file's legend defines (cones 'A', barrels 'B' and boxes 'X' by default)
    Unknown,
};

enum class Facing { North, East, South, West };

// What holds a raised pallet or zone up: a rack shelf, a loading dock or a
// lorry's flatbed.
struct LevelRaise {
    float height = 0;             // metres from the floor to the surface the pallet stands on
    std::string stand = "shelf";  // shelf, dock, truck

    bool raised() const { return height > 0; }
};

struct LevelPallet {
    int number = 0;
    std::string kind = "standard";  // small, standard, large, heavy
    int weight = -1;                 // kilograms shown by scales; -1: the kind's own weight
    bool entryAlongX = false;        // forks enter from east or west (else from north or south)
    bool onBelt = false;             // starts on a conveyor belt that carries it to the belt's end
    LevelRaise raise;
    int line = 0;
};

// Settings of one delivery zone (a 'zone C ...' header line).
struct LevelZone {
    char symbol = 0;
    LevelRaise raise;
    int line = 0;
};

struct LevelLegendEntry {
    char symbol = 0;
    std::string kind;               // cone, barrel, box, scale, truck, plate, barrier, rollers, gate, ...
    std::vector<std::string> args;  // words after the kind
    int line = 0;

    bool HasFlag(std::string_view flag) const;
    // The word after `key` ("push east" -> "east"), or empty.
    std::string Arg(std::string_view key) const;
};

// How many of one kind of candidate a random level draws ('random KIND MIN-MAX').
struct LevelRange {
    int min = 0, max = 0;
    int line = 0;
};

struct LevelCell {
    int col = 0, row = 0;
};

// One point of a walking person's path: the plan cell it stands on, how the
// person leaves it, how long they wait there and what they do meanwhile.
struct LevelWaypoint {
    LevelCell cell;
    int gait = 2;      // walkPoint behaviour: 2 walking (LevelFile::Gaits() names them)
    float wait = 0;    // seconds
    int gesture = 0;   // walkPoint idle break: 0 none (LevelFile::Gestures() names them)
    int line = 0;
};

// A person who walks the level ('person N ...' and its 'point N ...' lines).
struct LevelPerson {
    int number = 0;
    bool loop = false;
    bool pingpong = false;
    bool standing = false;  // waits at the first point until something moves them
    int look = -1;          // which of the people's looks; -1: one by number
    int line = 0;
    std::vector<LevelWaypoint> points;
};

// A connected run of one character (four-neighbourhood).
struct LevelGroup {
    char symbol = 0;
    std::vector<LevelCell> cells;
    int minCol = 0, maxCol = 0, minRow = 0, maxRow = 0;

    int widthCells() const { return maxCol - minCol + 1; }
    int depthCells() const { return maxRow - minRow + 1; }
    bool IsRectangle() const { return static_cast<int>(cells.size()) == widthCells() * depthCells(); }
};

class LevelFile {
public:
    static constexpr float kCellSize = 1.0f;
    // Far beyond any warehouse; a plan or file above these is a mistake, and
    // building one would take minutes and gigabytes.
    static constexpr int kMaxPlanColumns = 120;
    static constexpr int kMaxPlanRows = 120;
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr int kMaxPeople = 30;

    // Errors name origin:line:column.
    static Result<LevelFile> Parse(std::string_view text, const std::string& origin);
    // assets/levels/<name>.level from the asset roots.
    static Result<LevelFile> Load(std::string_view name);
    static Result<LevelFile> LoadFile(const std::string& path);
    static bool Exists(std::string_view name);
    // Names of every level file in the asset roots, sorted.
    static std::vector<std::string> ListNames();

    std::string origin;
    int levelId = -1;
    int levelLine = 0;
    std::string theme = "warehouse1";
    std::string music;
    float forkCollectTime = 30;
    float finishEasyTime = 120;
    float finishHardTime = 15;
    float experience = 0;
    Facing startFacing = Facing::North;
    // empty, "reversed", "tutorial", or one of the five training kinds:
    // "training" (follow the checkpoints), "pallets", "letters", "time", "crashes"
    std::string mode;
    // The rodeo kinds: "rodeo" (pallets among walking people), "basketball"
    // (a ball into the goal), "bowling" (six pins).
    bool IsRodeo() const { return mode == "rodeo" || mode == "basketball" || mode == "bowling"; }
    int leaderboard = 0;     // the rodeo level's leaderboard and task text, 1-5
    int leaderboardLine = 0;
    float bestTime = 0;      // seconds of a rodeo run that earn the full time bonus
    int bestTimeLine = 0;
    std::vector<LevelPerson> people;
    int modeLine = 0;
    // Random levels lay themselves out when they start: "random" (scenes
    // Random_N) and "daily" (the same draw for everyone on one calendar day).
    bool IsRandom() const { return mode == "random" || mode == "daily"; }
    // Free play: no timer pressure and nothing to deliver.
    bool IsSandbox() const { return mode == "sandbox"; }
    bool IsWinter() const { return theme == "winter"; }
    // The draw's ranges by kind: cones, obstacles, pallets, specials.
    std::map<std::string, LevelRange> randomRanges;
    LevelRange RangeOf(const std::string& kind) const {
        auto it = randomRanges.find(kind);
        return it == randomRanges.end() ? LevelRange{} : it->second;
    }
    bool IsTraining() const {
        return mode == "training" || mode == "pallets" || mode == "letters" || mode == "time" || mode == "crashes";
    }
    std::vector<LevelPallet> pallets;
    std::vector<LevelZone> zones;
    std::map<char, LevelLegendEntry> legend;
    std::vector<std::string> rows;  // the floor plan, padded to one width
    int firstMapLine = 0;

    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
    bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < width() && row < height(); }
    // ' ' outside the plan.
    char At(int col, int row) const;
    CellKind KindOf(char symbol) const;
    // The legend entry of a character (the default ones for 'A', 'B', 'X').
    const LevelLegendEntry* LegendOf(char symbol) const;
    const LevelPallet* PalletOptions(int number) const;
    const LevelZone* ZoneOptions(char symbol) const;
    // How high the pallet or zone drawn with this character stands (a
    // floor place when not raised).
    LevelRaise RaiseOf(char symbol) const;

    // "origin:line:column: " of a cell, "origin:line: " of a header line.
    std::string Where(int col, int row) const;
    std::string WhereLine(int line) const;

    // Centre of a cell in the level's space: x grows east (to the right),
    // z grows north (up the page), the plan's bottom-left corner at (0, 0).
    Vector3 CellCenter(int col, int row) const;
    Vector3 GroupCenter(const LevelGroup& group) const;
    // Every connected group of the character, top to bottom, left to right.
    std::vector<LevelGroup> Groups(char symbol) const;
    std::vector<LevelGroup> GroupsOfKind(CellKind kind) const;
    // Runs along each row of neighbouring cells of one class; class 0 cells
    // belong to no run. `run` gets the row, first and last column and class.
    void ForEachRowRun(const std::function<int(int col, int row)>& classOf,
                       const std::function<void(int row, int first, int last, int cls)>& run) const;
    // The first cell that holds the character, if any.
    bool Find(char symbol, LevelCell& out) const;

    // A finite decimal number, the whole word.
    static bool ParseNumber(const std::string& word, float& out);
    // Pallet number of a pallet character ('0' is ten), or 0.
    static int PalletNumber(char symbol);
    // Pallet number whose zone the character is ('a' is one), or 0.
    static int ZoneNumber(char symbol);
    static float YawOf(Facing facing) { return 90.0f * static_cast<int>(facing); }
    static bool ParseFacing(std::string_view word, Facing& out);
    static Vector3 DirectionOf(Facing facing);
    // Names of the gaits a person leaves a point with, by walkPoint
    // behaviour number, and of the gestures, by idle break number.
    static const std::vector<std::string>& Gaits();
    static const std::vector<std::string>& Gestures();
    const LevelPerson* Person(int number) const;
};
