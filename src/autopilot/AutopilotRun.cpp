/*
 * Runs one level under the autopilot and reports how it went. A text request is parsed into a
 * level and difficulty, the profile is set and the scene loaded, and an Autopilot object is added
 * to that scene. Frames are then run until the autopilot stops or the time budget is spent, and
 * the result is gathered from the autopilot, the UI and the rodeo and seasonal pilots. No pointer
 * to the autopilot is kept between calls: it is found again by its object name, so that name must
 * match wherever it is used.
 */
#include "autopilot/AutopilotRun.h"

#include <cctype>
#include <cmath>

#include "autopilot/Autopilot.h"
#include "autopilot/RodeoPilot.h"
#include "autopilot/SeasonalPilot.h"
#include "core/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "level_ui/UIManager.h"
#include "platform/core/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace {
// The position is the difficulty number itself: Parse stores the index it matched and
// DifficultyName reads it back, so reordering the names changes what a request means.
const char* kDifficulties[] = {"normal", "hard", "easy"};

Autopilot* Running() {
    GameObject* go = GameObject::Find("Autopilot");
    return go ? go->GetComponent<Autopilot>() : nullptr;
}

// The level id the menu would set: the level file's own `level` line.
int LevelIdOf(const std::string& level) {
    // A missing or unreadable file, or one with no such line, falls through to the name itself.
    if (std::optional<std::string> path = Assets::Find("levels/" + level + ".level")) {
        Result<std::string> text = ReadTextFile(*path);
        if (text.ok()) {
            // The newline in the search keeps a match at the start of a line; the file's very
            // first line has none before it, hence the separate check and the offset of 6 instead
            // of 7.
            size_t at = text->find("\nlevel ");
            if (text->rfind("level ", 0) == 0) at = 0;
            if (at != std::string::npos) return std::atoi(text->c_str() + at + (at == 0 ? 6 : 7));
        }
    }
    // Only an all-digit name gives an id: "12" gives 12, while "12b" or an empty name gives 0.
    bool digits = !level.empty();
    for (char c : level) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    return digits ? std::atoi(level.c_str()) : 0;
}
}  // namespace

const char* AutopilotRun::DifficultyName(int difficulty) {
    return difficulty >= 0 && difficulty < 3 ? kDifficulties[difficulty] : "normal";
}

Result<AutopilotRun::Request> AutopilotRun::Parse(const std::string& text) {
    Request request;
    const size_t colon = text.find(':');
    // Without a colon the whole text is the level. "12:hard" gives level "12" and difficulty 1,
    // while "12:" is refused because an empty difficulty matches no name.
    request.level = text.substr(0, colon);
    if (request.level.empty()) return MakeError("--autoplay needs a level name or 'all', got '" + text + "'");
    if (colon == std::string::npos) return request;
    const std::string difficulty = text.substr(colon + 1);
    for (int i = 0; i < 3; ++i) {
        if (difficulty == kDifficulties[i]) {
            request.difficulty = i;
            return request;
        }
    }
    return MakeError("--autoplay difficulty must be normal, hard or easy, got '" + difficulty + "'");
}

std::vector<std::string> AutopilotRun::Levels() {
    std::vector<std::string> names;
    for (const std::string& path : Assets::List("levels", ".level")) {
        const size_t slash = path.find_last_of('/');
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        // Drops the six characters of ".level".
        names.push_back(name.substr(0, name.size() - 6));
    }
    // Numbers in their order, the others after them by name.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool na = !a.empty() && std::isdigit(static_cast<unsigned char>(a[0]));
        const bool nb = !b.empty() && std::isdigit(static_cast<unsigned char>(b[0]));
        if (na != nb) return na;
        // Compared by value, so "2" comes before "10"; equal values such as "7" and "07" fall
        // through to the text comparison, which keeps the order definite.
        if (na && std::atoi(a.c_str()) != std::atoi(b.c_str())) return std::atoi(a.c_str()) < std::atoi(b.c_str());
        return a < b;
    });
    return names;
}

Status AutopilotRun::Begin(Engine& engine, const Request& request) {
    PlayerDataManager& profile = *PlayerDataManager::Instance();
    profile.SetLevelId(LevelIdOf(request.level));
    profile.ChangePlayerSettings(9, request.difficulty);
    Status loaded = engine.LoadSceneNow(request.level, LoadSceneMode::Single);
    if (!loaded.ok()) return loaded;
    // Created after the load so that it belongs to the new scene.
    GameObject* go = GameObject::Create("Autopilot");
    Autopilot* pilot = go->AddComponent<Autopilot>();
    pilot->collect = request.collect;
    pilot->verbose = request.verbose;
    pilot->showLabel = request.showLabel;
    return {};
}

bool AutopilotRun::Over() {
    Autopilot* pilot = Running();
    // A vanished autopilot counts as over, which ends the loop in Play.
    return !pilot || pilot->done();
}

AutoplayResult AutopilotRun::Read(const Request& request) {
    AutoplayResult r;
    r.level = request.level;
    r.difficulty = DifficultyName(request.difficulty);
    Autopilot* pilot = Running();
    r.finished = pilot && pilot->finished();
    if (pilot && !pilot->gaveUpBecause().empty()) r.problem = pilot->gaveUpBecause();
    if (!pilot) r.problem = "the autopilot is gone";
    GameObject* root = GameObject::Find("UI Root");
    if (UIManager* ui = root ? root->GetComponent<UIManager>() : nullptr) {
        r.time = ui->timer;
        r.crashes = static_cast<int>(std::lround(ui->_totalCrashesCount));
        r.letters = ui->_fCollected + ui->_oCollected + ui->_rCollected + ui->_kCollected;
        r.poster = ui->_postersFound > 0;
        r.delivered = static_cast<int>(std::lround(ui->_totalPalletsDelivered));
        r.pallets = static_cast<int>(std::lround(ui->_totalPalletsToDeliver));
    }
    // Overrides whatever the autopilot reported, even a finish.
    if (const std::string failed = RodeoPilot::Failure(); !failed.empty()) r.finished = false, r.problem = failed;
    if (!pilot) SeasonalPilot::ReadLeftSandbox(r);
    // Read last, once the checks above have settled whether the level counts as finished.
    if (r.finished) r.stars = PlayerDataManager::Instance()->GetLevelProgress(LevelIdOf(request.level));
    return r;
}

AutoplayResult AutopilotRun::Play(Engine& engine, const Request& request, double frameSeconds,
                                  const std::function<void()>& runFrame) {
    Status begun = Begin(engine, request);
    if (!begun.ok()) {
        AutoplayResult r;
        r.level = request.level;
        r.difficulty = DifficultyName(request.difficulty);
        r.problem = begun.error();
        return r;
    }
    // The budget is counted in frames, not by the clock, and rounded up: 10 seconds at 0.03 per
    // frame allows 334 frames.
    const long frames = static_cast<long>(std::ceil(request.maxSeconds / frameSeconds));
    for (long i = 0; i < frames && !Over(); ++i) runFrame();
    AutoplayResult r = Read(request);
    // Over is asked again because the autopilot may stop on the very last frame, and a problem
    // already found is kept.
    if (!Over() && r.problem.empty()) r.problem = "out of time";
    return r;
}
