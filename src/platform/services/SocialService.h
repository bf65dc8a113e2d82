// Achievements and leaderboards with sign-in. The game talks to the service
// through this interface; `LocalSocialService` keeps everything for a local
// player in the data folder (social.json). Replies arrive through callbacks
// on the main thread (the local service answers inside the call).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AchievementState {
    std::string id;
    double percentComplete = 0;  // 0-100
    int steps = 0;               // for incremental achievements
    bool completed = false;
};

struct LeaderboardEntry {
    std::string userId;
    std::string userName;
    int rank = 0;  // 1 is the best
    long long value = 0;
};

struct LeaderboardPage {
    bool valid = false;
    std::string boardId;
    std::vector<LeaderboardEntry> top;
    LeaderboardEntry player;  // rank 0 when the player has no score
};

class SocialService {
public:
    virtual ~SocialService() = default;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(std::function<void(bool)> done) = 0;
    virtual void SignOut() = 0;
    virtual std::string PlayerId() const = 0;
    virtual std::string PlayerName() const = 0;

    // An empty id is refused (the callback gets false).
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) = 0;
    virtual void IncrementAchievement(const std::string& achievementId, int steps, std::function<void(bool)> done) = 0;
    virtual void LoadAchievements(std::function<void(const std::vector<AchievementState>&)> done) = 0;

    // Keeps the player's best (highest) score per board.
    virtual void ReportScore(long long score, const std::string& boardId, std::function<void(bool)> done) = 0;
    virtual void LoadScores(const std::string& boardId, int rows, std::function<void(const LeaderboardPage&)> done) = 0;
    virtual void LoadUserNames(const std::vector<std::string>& userIds,
                               std::function<void(const std::vector<std::string>&)> done) = 0;
};

namespace Social {
// The service of this run (created on first use from the configuration:
// social.enabled, social.startSignedIn, social.playerName).
SocialService& Get();
void Set(std::unique_ptr<SocialService> service);
}  // namespace Social

class LocalSocialService final : public SocialService {
public:
    // `storePath` is the JSON file that keeps the achievements and scores.
    LocalSocialService(std::string storePath, bool signedIn, std::string playerName);

    bool IsSignedIn() const override { return signedIn_; }
    void SignIn(std::function<void(bool)> done) override;
    void SignOut() override { signedIn_ = false; }
    std::string PlayerId() const override { return "local"; }
    std::string PlayerName() const override { return playerName_; }
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override;
    void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) override;
    void LoadAchievements(std::function<void(const std::vector<AchievementState>&)> done) override;
    void ReportScore(long long score, const std::string& boardId, std::function<void(bool)> done) override;
    void LoadScores(const std::string& boardId, int rows, std::function<void(const LeaderboardPage&)> done) override;
    void LoadUserNames(const std::vector<std::string>& ids,
                       std::function<void(const std::vector<std::string>&)> done) override;

    // Everything reported so far, for tests.
    const std::vector<AchievementState>& achievements() const { return achievements_; }
    long long BestScore(const std::string& boardId) const;

private:
    AchievementState& Entry(const std::string& id);
    void Load();
    void Save() const;

    std::string storePath_;
    bool signedIn_;
    std::string playerName_;
    std::vector<AchievementState> achievements_;
    std::vector<std::pair<std::string, long long>> scores_;
};
