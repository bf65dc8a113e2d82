/*
 * Keeps a local player's achievements and best scores in memory and mirrors them to a JSON file,
 * behind a shared service pointer that is filled from the configuration on first use. The
 * constructor loads the file; after that, an accepted report changes the lists in memory, writes
 * the whole store out and then calls back before returning. Signing out makes reports fail and
 * gives empty achievement and score loads, but the data held stays in place. A module registered
 * during static initialization drops the service so that the next use builds it from reloaded
 * settings.
 */
#include "platform/services/SocialService.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/JsonStore.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace {
// The slot is a function-local static, created on the first call, so it is ready even when code
// running during static initialization reaches it.
std::unique_ptr<SocialService>& Current() {
    static std::unique_ptr<SocialService> service;
    return service;
}
}  // namespace

namespace Social {
// The reference points at the object in the slot. Social::Set destroys that object, so fetch the
// service again after a Set instead of keeping the reference.
SocialService& Get() {
    auto& s = Current();
    if (!s) {
        bool enabled = Config::GetBool("social.enabled", true);
        // With social.enabled off there is still a service object, one that starts signed out, so
        // callers need no check for a missing service.
        bool signedIn = enabled && Config::GetBool("social.startSignedIn", true);
        s = std::make_unique<LocalSocialService>(Application::persistentDataPath() + "/social.json", signedIn,
                                                 Config::GetString("social.playerName", "Player"));
    }
    return *s;
}
// Null is a valid argument: it empties the slot, and the next Get creates the local service again.
void Set(std::unique_ptr<SocialService> service) { Current() = std::move(service); }
}  // namespace Social

LocalSocialService::LocalSocialService(std::string storePath, bool signedIn, std::string playerName)
    : storePath_(std::move(storePath)), signedIn_(signedIn), playerName_(std::move(playerName)) {
    Load();
}

void LocalSocialService::Load() {
    std::vector<AchievementState> achievements;
    std::vector<std::pair<std::string, long long>> scores;
    // Parsing fills fresh local lists and hands them over once both are complete. An exception
    // halfway through therefore can't leave achievements from a file whose scores were unreadable.
    const auto read = [&](const nlohmann::json& j) {
        std::vector<AchievementState> a;
        std::vector<std::pair<std::string, long long>> s;
        // A missing key counts as an empty list, so a file without scores still loads. A key that
        // is present with another type fails the check below.
        const nlohmann::json list = j.value("achievements", nlohmann::json::array());
        const nlohmann::json boards = j.value("scores", nlohmann::json::array());
        if (!list.is_array() || !boards.is_array()) throw std::runtime_error("'achievements' or 'scores' is not a list");
        for (const auto& e : list) {
            a.push_back({StoreField<std::string>(e, "id", ""), StoreField<double>(e, "percent", 0.0),
                         StoreField<int>(e, "steps", 0), StoreField<bool>(e, "completed", false)});
        }
        for (const auto& e : boards) s.emplace_back(StoreField<std::string>(e, "board", ""), StoreField<long long>(e, "value", 0));
        achievements = std::move(a);
        scores = std::move(s);
    };
    // The members change only after the read reports success; otherwise they keep what they had,
    // which is empty lists during construction.
    if (ReadJsonStore(storePath_, "Achievements file", read, StoreBackup::Kept)) {
        achievements_ = std::move(achievements);
        scores_ = std::move(scores);
    }
}

// Writes the full state, not a difference. A failed write is logged and not passed on, so `true`
// in a report's callback means accepted in memory, not stored on disk.
void LocalSocialService::Save() const {
    nlohmann::json j;
    j["achievements"] = nlohmann::json::array();
    for (const AchievementState& a : achievements_) {
        j["achievements"].push_back(
            {{"id", a.id}, {"percent", a.percentComplete}, {"steps", a.steps}, {"completed", a.completed}});
    }
    j["scores"] = nlohmann::json::array();
    for (const auto& [board, value] : scores_) j["scores"].push_back({{"board", board}, {"value", value}});
    Status s = WriteJsonStore(storePath_, j, StoreBackup::Kept);
    if (!s.ok()) Debug::LogWarning("Could not save achievements: " + s.error());
}

// There is no account to ask, so this succeeds at once. The lists were loaded whatever the sign-in
// state, so nothing has to be read here.
void LocalSocialService::SignIn(std::function<void(bool)> done) {
    signedIn_ = true;
    if (done) done(true);
}

// Finds the entry or appends a blank one. The reference points into the vector, so a later call
// that appends another id may invalidate it; use it before calling again.
AchievementState& LocalSocialService::Entry(const std::string& id) {
    for (AchievementState& a : achievements_) {
        if (a.id == id) return a;
    }
    achievements_.push_back({id, 0, 0, false});
    return achievements_.back();
}

void LocalSocialService::ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
    bool ok = signedIn_ && !id.empty();
    if (ok) {
        AchievementState& a = Entry(id);
        // Progress never moves down. With 60 stored, a report of 40 keeps 60, while 150 is clamped
        // to 100 and completes the achievement on the next line.
        a.percentComplete = std::max(a.percentComplete, std::clamp(percent, 0.0, 100.0));
        // Completion is sticky: an entry loaded as completed with a lower percentage stays
        // completed.
        a.completed = a.completed || a.percentComplete >= 100.0;
        Save();
    }
    if (done) done(ok);
}

void LocalSocialService::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) {
    // Zero and negative steps are refused, so a report can't be used to take steps back.
    bool ok = signedIn_ && !id.empty() && steps > 0;
    if (ok) {
        // Steps add up apart from the percentage: 3 and then 4 give 7, and neither percentComplete
        // nor completed changes here.
        Entry(id).steps += steps;
        Save();
    }
    if (done) done(ok);
}

void LocalSocialService::LoadAchievements(std::function<void(const std::vector<AchievementState>&)> done) {
    // The callback takes a reference, so the signed-out case needs a real empty list to point to.
    // When signed in it sees the live list, which later reports change; copy it to keep a
    // snapshot.
    static const std::vector<AchievementState> none;
    if (done) done(signedIn_ ? achievements_ : none);
}

void LocalSocialService::ReportScore(long long score, const std::string& boardId, std::function<void(bool)> done) {
    bool ok = signedIn_ && !boardId.empty();
    if (ok) {
        auto it = std::find_if(scores_.begin(), scores_.end(), [&](const auto& s) { return s.first == boardId; });
        // A board's first score is stored as it is, even when negative, instead of being compared
        // with 0. After that the higher one wins: 500 followed by 300 keeps 500.
        if (it == scores_.end()) {
            scores_.emplace_back(boardId, score);
        } else {
            it->second = std::max(it->second, score);
        }
        Save();
    }
    if (done) done(ok);
}

// Works while signed out too. The 0 for an unknown board looks the same as a stored score of 0.
long long LocalSocialService::BestScore(const std::string& boardId) const {
    for (const auto& [board, value] : scores_) {
        if (board == boardId) return value;
    }
    return 0;
}

void LocalSocialService::LoadScores(const std::string& boardId, int rows, std::function<void(const LeaderboardPage&)> done) {
    LeaderboardPage page;
    page.boardId = boardId;
    // Valid means that the request was acceptable, not that a score exists: a board without one
    // gives a valid page with an empty top and a player of rank 0.
    page.valid = signedIn_ && !boardId.empty();
    if (page.valid) {
        for (const auto& [board, value] : scores_) {
            if (board != boardId) continue;
            // The local player has no rivals in this store, so the rank is fixed at 1.
            LeaderboardEntry e{PlayerId(), playerName_, 1, value};
            page.player = e;
            // Asking for zero or fewer rows leaves the top list empty but still fills in the
            // player's own entry.
            if (rows > 0) page.top.push_back(e);
        }
    }
    if (done) done(page);
}

void LocalSocialService::LoadUserNames(const std::vector<std::string>& ids,
                                       std::function<void(const std::vector<std::string>&)> done) {
    std::vector<std::string> names;
    // Names come back in the order and number of the ids, so callers can pair them by index. An id
    // other than the local player's stands in for its own name.
    for (const std::string& id : ids) names.push_back(id == PlayerId() ? playerName_ : id);
    if (done) done(names);
}

namespace {
// Each run (each engine) starts from the configuration again.
const bool kReset = [] {
    Engine::RegisterModule(5, [](Engine&) {
        // Both steps are needed. Get reads the settings only when the slot is empty, so a reload
        // alone would leave the old name and sign-in state in use.
        Config::Reload();
        Social::Set(nullptr);
    });
    return true;
}();
}  // namespace
