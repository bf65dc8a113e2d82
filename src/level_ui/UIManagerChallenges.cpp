// The in-level interface: the four challenges of a level, their six lines
// on the start popup and the summary, the announcements during play and the
// queue of popups that shows them.
#include "camera/CameraDrag.h"
#include "core/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "level_ui/ChallengeCompletedPopup.h"
#include "level_ui/InterfaceBits.h"
#include "level_ui/UIManager.h"
#include "level_ui/UIManagerReflect.h"
#include "platform/engine/Instantiate.h"
#include "platform/ui/UISprite.h"

using namespace InterfaceBits;


// Binds the challenge state and its handlers to names. ShowPopupNow and TweenChallengePopupOut
// schedule the next step of a popup by such a name, written as a string, so renaming
// TweenChallengePopupOut or AfterShowingChallenge means changing that string too.
void UIManager::ReflectChallenges(TypeBuilder<UIManager>& t) {
    FIELD(_challengeEasyNames), FIELD(_challengeHardNames), FIELD(_challengeIconSprites);
    FIELD(_challengesNamesLabelsOnStart), FIELD(_challengesNamesLabels), FIELD(_normalChallengesIconsStartScreen);
    FIELD(_normalChallengesIconsEndScreen), FIELD(_hardChallengesIconsStartScreen), FIELD(_hardChallengesIconsEndScreen);
    FIELD(_lockedChallengeSprite), FIELD(_easyChall), FIELD(_normalChall), FIELD(_hardChall);
    FIELD(_challengesCompleted), FIELD(_challengesNotCompleted), FIELD(_challengePopupTemplate);
    FIELD(_SmallSnowBall_Earned), FIELD(_BigSnowBall_Earned), FIELD(_nutcrackersEarned), FIELD(_snowBallSize);
    FIELD(_nutcrackersCracked), FIELD(_postersFound), FIELD(_posterFound), FIELD(_unlockedPosterId);
    FIELD(_challengeNamesQueue), FIELD(_challengeIconsQueue), FIELD(_additionalTextQueue);
    FIELD(_challengeCurrentlyShowing), FIELD(_tempChallengePopup);
    // The hard flags go out as a fresh list of ints, 0 or 1, oldest first. It is a copy, so
    // changing it does not reach the queue.
    t.readonly("_challengeHardQueue", [](const UIManager& ui) {
        return std::vector<int>(ui._challengeHardQueue.begin(), ui._challengeHardQueue.end());
    });
    OP(CheckIfChallengeCompleted), OP(UpdateChallenges), OP(SetChallengesToDifficulty);
    OP(ShowChallengeCompletedPopup), OP(TweenChallengePopupOut), OP(AfterShowingChallenge), OP(SetSnowballSize);
    OP(CompleteNutcrackersChallenge), OP(CompletePostersChallenge);
}

namespace {
std::string Entry(const std::vector<std::string>& keys, int id) {
    // The ids are fixed by the code and the rules, while the key list can be shorter. An id
    // outside it gives an empty string instead of a read past the end.
    if (id < 0 || id >= static_cast<int>(keys.size())) return {};
    return Loc::Get(keys[static_cast<size_t>(id)]);
}
}  // namespace

std::string UIManager::EasyName(int id) const { return Entry(_challengeEasyNames, id); }
std::string UIManager::HardName(int id) const { return Entry(_challengeHardNames, id); }

std::string UIManager::ChallengeIcon(int id) const {
    // An id without a sprite of its own falls back to "check", so the popup still gets a sprite
    // name.
    if (id < 0 || id >= static_cast<int>(_challengeIconSprites.size())) return "check";
    return _challengeIconSprites[static_cast<size_t>(id)];
}

// Builds a fresh snapshot for ChallengeRules::Check on each call. The rules see the counters and
// flags as they stand at that moment, so an earned flag has to be set before the check that should
// notice it.
ChallengeFacts UIManager::Facts() const {
    ChallengeFacts f;
    f.difficulty = PlayerDataManager::Instance()->GetPlayerSettings(9);
    f.forkCollected = _forkCollected;
    f.allLettersCollectTime = _allLettersCollectTime;
    f.timer = timer;
    f.crashes = _totalCrashesCount;
    f.postersFound = _postersFound;
    f.smallSnowballEarned = _SmallSnowBall_Earned;
    f.bigSnowballEarned = _BigSnowBall_Earned;
    f.nutcrackersEarned = _nutcrackersEarned;
    // Without a level manager the three time limits keep the values ChallengeFacts starts with.
    if (_lm) {
        f.forkCollectTimeHard = _lm->_forkCollectTimeHardChallenge;
        f.finishInTimeEasy = _lm->_finishInTimeEasyChallenge;
        f.finishInTimeHard = _lm->_finishInTimeHardChallenge;
    }
    return f;
}

// These are the grades stored in the profile, not the results of the current run. UpdateChallenges
// stores 1 for an easy form and 2 for a hard one, so c1 <= 0 means nothing is earned yet and c1 <=
// 1 means the hard form is still open.
ChallengeProgress UIManager::Progress() const {
    const PlayerDataManager& p = *PlayerDataManager::Instance();
    const int id = LevelId();
    return {p.GetChallenge_1_Progress(id), p.GetChallenge_2_Progress(id), p.GetChallenge_3_Progress(id),
            p.GetChallenge_4_Progress(id)};
}

// Judges the current run and neither stores nor announces the result. Callers compare it with the
// stored grade and do the unlocking themselves.
bool UIManager::CheckIfChallengeCompleted(int _challengeID, bool hard) {
    const bool done = ChallengeRules::Check(_challengeID, hard, Facts());
    if (done && hard && (_challengeID == 0 || _challengeID == 6)) Debug::Log("FORK HARD CHALLENGE CHECK ");
    return done;
}

// ================= the six lines

std::string UIManager::ChallengeLineText(int line) const {
    const float forkTime = _lm ? _lm->_forkCollectTimeHardChallenge : 0;
    const float easyTime = _lm ? _lm->_finishInTimeEasyChallenge : 0;
    const float hardTime = _lm ? _lm->_finishInTimeHardChallenge : 0;
    if (_thisLevelIsSpecial) {
        switch (line) {
            case 0: return EasyName(6);
            case 1: return EasyName(4);
            case 2: return EasyName(7);
            case 3: return HardName(6) + " " + ConvertFloatToTime(forkTime);
            case 4: return HardName(4);
            default: return EasyName(5);
        }
    }
    switch (line) {
        case 0: return EasyName(0);
        case 1: return EasyName(1) + " " + ConvertFloatToTime(easyTime);
        case 2: return EasyName(3);
        case 3: return HardName(0) + " " + ConvertFloatToTime(forkTime);
        case 4: return HardName(1) + " " + ConvertFloatToTime(hardTime);
        default: return EasyName(2);
    }
}

// Rewrites text and colour from scratch, which also removes the strike-through left by an earlier
// MarkEarnedLines. The label list may be shorter than the line count or have empty slots.
void UIManager::FillChallengeLines(std::vector<Ref<UILabel>>& labels) {
    for (size_t line = 0; line < labels.size() && line < ChallengeRules::kLineCount; ++line) {
        if (!labels[line]) continue;
        labels[line]->text = ChallengeLineText(static_cast<int>(line));
        labels[line]->color = _challengesNotCompleted;
    }
}

// Wraps the text a label already has, so FillChallengeLines must run first; a second pass without
// a refill would nest the tags.
void UIManager::MarkEarnedLines(std::vector<Ref<UILabel>>& labels) {
    const ChallengeLines earned = ChallengeRules::Earned(Progress());
    for (size_t line = 0; line < labels.size() && line < ChallengeRules::kLineCount; ++line) {
        if (!earned[line] || !labels[line]) continue;
        labels[line]->color = _challengesCompleted;
        labels[line]->text = "[s]" + labels[line]->text + "[/s]";
    }
}

void UIManager::SetChallengesToDifficulty() {
    const int difficulty = PlayerDataManager::Instance()->GetPlayerSettings(9);
    std::vector<Ref<UILabel>>* tiers[] = {&_normalChall, &_hardChall};
    for (int tier = 0; tier < 2; ++tier) {
        // Difficulty 0 greys the hard labels, 2 greys the normal and the hard ones, and 1 greys
        // neither.
        const bool greyed = (tier == 1 && (difficulty == 0 || difficulty == 2)) || (tier == 0 && difficulty == 2);
        if (!greyed) continue;
        for (const Ref<UILabel>& label : *tiers[tier]) {
            if (label) label->color = _challengesCompleted;
        }
    }
    // Locking also depends on the stored progress, and it replaces texts and icons where the loop
    // above changes colours.
    const ChallengeLines locked = ChallengeRules::Locked(difficulty, Progress());
    for (int line = 0; line < ChallengeRules::kLineCount; ++line) {
        if (locked[static_cast<size_t>(line)]) LockLine(line);
    }
}

// Changes the start popup and the summary together, so a locked line reads the same in both.
void UIManager::LockLine(int line) {
    for (std::vector<Ref<UILabel>>* labels : {&_challengesNamesLabelsOnStart, &_challengesNamesLabels}) {
        if (line < static_cast<int>(labels->size()) && (*labels)[static_cast<size_t>(line)]) {
            (*labels)[static_cast<size_t>(line)]->text = Text("LockedLabel");
        }
    }
    // Lines 1-3 have the normal icons, 4 and 5 the hard ones.
    const bool hardLine = line >= 4;
    const size_t index = static_cast<size_t>(hardLine ? line - 4 : line - 1);
    if (line < 1) return;
    for (std::vector<Ref<UISprite>>* icons :
         {hardLine ? &_hardChallengesIconsStartScreen : &_normalChallengesIconsStartScreen,
          hardLine ? &_hardChallengesIconsEndScreen : &_normalChallengesIconsEndScreen}) {
        if (index >= icons->size() || !(*icons)[index]) continue;
        UISprite* icon = (*icons)[index];
        icon->spriteName = _lockedChallengeSprite;
        if (!_thisLevelIsSpecial) continue;
        GameObject* parent = icon->gameObject()->parent();
        // The second child of the icon's parent takes the locked sprite too, so the parent needs
        // at least two children.
        if (!parent || parent->children().size() < 2) continue;
        if (UISprite* sibling = parent->children()[1]->GetComponent<UISprite>()) sibling->spriteName = _lockedChallengeSprite;
    }
}

// ================= announcements during play

void UIManager::AnnounceLetterChallenges() {
    const int id = ChallengeRules::Ids(_thisLevelIsSpecial)[0];
    // Read once for both tests. With c1 at 0 and both forms met, the easy popup is requested first
    // and the hard one waits behind it; with c1 at 1 the hard one alone is announced.
    const ChallengeProgress p = Progress();
    const std::string completed = Text("CompletedLabel");
    if (CheckIfChallengeCompleted(id, false) && p.c1 <= 0) {
        ShowChallengeCompletedPopup(EasyName(id), ChallengeIcon(id), completed, false);
    }
    if (CheckIfChallengeCompleted(id, true) && p.c1 <= 1) {
        const float forkTime = _lm ? _lm->_forkCollectTimeHardChallenge : 0;
        ShowChallengeCompletedPopup(HardName(id) + " " + ConvertFloatToTime(forkTime), ChallengeIcon(id), completed,
                                    true);
    }
}

void UIManager::SetSnowballSize(float _value) {
    Debug::Log("Rolling");
    _snowBallSize = _value;
    const int difficulty = PlayerDataManager::Instance()->GetPlayerSettings(9);
    const int grade = Progress().c2;
    const std::string completed = Text("CompletedLabel");
    // The limits are strict, so a size of exactly 3 earns nothing. A jump from 2 to 7 on
    // difficulty 1 with grade 0 passes both tests in one call. The earned flags stop repeats as
    // the size keeps coming in, and Facts hands them to the rules.
    if (_value > 3 && !_SmallSnowBall_Earned && grade <= 0 && difficulty != 2) {
        ShowChallengeCompletedPopup(EasyName(4), ChallengeIcon(4), completed, false);
        _SmallSnowBall_Earned = true;
    }
    if (_value > 6 && !_BigSnowBall_Earned && grade <= 1 && difficulty == 1) {
        ShowChallengeCompletedPopup(HardName(4), ChallengeIcon(4), completed, false);
        _BigSnowBall_Earned = true;
    }
}

void UIManager::CompleteNutcrackersChallenge() {
    const int difficulty = PlayerDataManager::Instance()->GetPlayerSettings(9);
    // The count stops at two, so further calls change nothing.
    if (!_thisLevelIsSpecial || difficulty != 1 || _nutcrackersCracked >= 2) return;
    ++_nutcrackersCracked;
    Debug::Log("Nutcrackers cracked +1");
    if (_nutcrackersCracked < 2 || _nutcrackersEarned) return;
    // Set before the grade is looked at, so the rules learn of it through Facts even when the
    // popup is skipped because c3 is already stored.
    _nutcrackersEarned = true;
    if (Progress().c3 <= 0) ShowChallengeCompletedPopup(EasyName(5), ChallengeIcon(5), Text("CompletedLabel"), false);
}

void UIManager::CompletePostersChallenge() {
    if (_postersFound >= 2) return;
    ++_postersFound;
    if (!_thisLevelIsSpecial) ShowPoster();
    Debug::Log("_postersFound +1");
    // The first poster completes the challenge; the second is just counted and, on a normal level,
    // shown. Past this point _posterFound becomes true, which therefore means a poster was found
    // while challenge 4 was still open. UpdateChallenges relies on that.
    if (_postersFound != 1 || Progress().c4 > 0) return;
    const int nameIndex = _thisLevelIsSpecial ? 7 : 3;
    ShowChallengeCompletedPopup(EasyName(nameIndex), ChallengeIcon(3), Text("CompletedLabel"), false);
    _posterFound = true;
}

// ================= evaluation at the summary

void UIManager::UpdateChallenges() {
    Debug::Log("Update challenges called");
    PlayerDataManager& p = *PlayerDataManager::Instance();
    const int level = LevelId();
    const std::array<int, 4> ids = ChallengeRules::Ids(_thisLevelIsSpecial);
    // The popups below are for normal levels. SetSnowballSize and CompleteNutcrackersChallenge
    // announce theirs during play, as AnnounceLetterChallenges does for the first challenge.
    const bool career = !_thisLevelIsSpecial;
    const std::string completed = Text("CompletedLabel");
    if (CheckIfChallengeCompleted(ids[0], false)) p.UnlockChallenge1(level, 1);
    if (CheckIfChallengeCompleted(ids[0], true)) p.UnlockChallenge1(level, 2);
    if (CheckIfChallengeCompleted(ids[1], false)) {
        // The popup has to be decided before the unlock below, because the test asks for the grade
        // stored so far.
        if (career && p.GetChallenge_2_Progress(level) < 1) {
            ShowChallengeCompletedPopup(ChallengeLineText(1), ChallengeIcon(ids[1]), completed, false);
        }
        p.UnlockChallenge2(level, 1);
    }
    if (CheckIfChallengeCompleted(ids[1], true)) {
        // The easy step above may just have stored 1, so 1 still counts as open here. A first run
        // that beats both limits asks for both popups.
        if (career && p.GetChallenge_2_Progress(level) <= 1) {
            ShowChallengeCompletedPopup(ChallengeLineText(4), ChallengeIcon(ids[1]), completed, true);
        }
        p.UnlockChallenge2(level, 2);
    }
    if (CheckIfChallengeCompleted(ids[2], false)) {
        if (career && p.GetChallenge_3_Progress(level) < 1) {
            ShowChallengeCompletedPopup(EasyName(ids[2]), ChallengeIcon(ids[2]), completed, false);
        }
        p.UnlockChallenge3(level, 1);
    }
    if (CheckIfChallengeCompleted(ids[3], false)) {
        p.UnlockChallenge4(level, 1);
        // The found poster is unlocked just for ids from 150 up.
        if (career && _posterFound && _unlockedPosterId >= 150) {
            p.ChangeUnlockData(_unlockedPosterId, 1);
            p._newPoster = true;
        }
    }
    (void)p.SaveUserData();
    // Runs after the unlocks so that grades earned a moment ago show. The order matters: filling
    // resets the lines, locking may replace their text, and marking strikes through what is then
    // there.
    FillChallengeLines(_challengesNamesLabels);
    SetChallengesToDifficulty();
    MarkEarnedLines(_challengesNamesLabels);
}

// ================= the popup queue: served last in, first out

void UIManager::ShowChallengeCompletedPopup(std::string _name, std::string _icon, std::string _additionalText,
                                            bool _isHard) {
    // In random mode the request is dropped, not queued.
    if (RandomMode()) return;
    Debug::Log("ShowPopup Called... " + _name);
    if (!_challengeCurrentlyShowing) {
        ShowPopupNow(_name, _icon, _additionalText, _isHard);
        return;
    }
    // The four queues run in parallel: entries at the same position describe one popup, so they
    // must be pushed and popped together.
    _challengeNamesQueue.push_back(_name);
    _challengeIconsQueue.push_back(_icon);
    _additionalTextQueue.push_back(_additionalText);
    _challengeHardQueue.push_back(_isHard);
}

void UIManager::ShowPopupNow(const std::string& name, const std::string& icon, const std::string& extra, bool hard) {
    // Set first, so that requests arriving while this card is up go to the queue.
    _challengeCurrentlyShowing = true;
    if (_challengePopupTemplate) {
        GameObject* popup = Instantiate(*_challengePopupTemplate, transform());
        popup->SetActive(true);
        // The card starts 500 above its place and slides in for 0.5 seconds. The 3 seconds below
        // count from the same moment, so it rests for about 2.5.
        popup->transform()->SetLocalPosition({0, 500, 0});
        _tempChallengePopup = popup;
        if (auto* card = popup->GetComponent<ChallengeCompletedPopup>()) card->SetupPopup(name, icon, extra, hard);
        MoveTo(popup, {0, 0, 0}, 0.5f);
    }
    // Sound and timer do not depend on the template. Without one the chain still runs to
    // AfterShowingChallenge, which clears the flag and moves the queue on.
    Play(_challengeCompletedSound);
    Invoke("TweenChallengePopupOut", 3.0f);
}

void UIManager::TweenChallengePopupOut() {
    MoveTo(_tempChallengePopup, {0, 500, 0}, 0.5f);
    // The delay equals the length of the slide, so the next card starts once this one is away.
    Invoke("AfterShowingChallenge", 0.5f);
}

void UIManager::AfterShowingChallenge() {
    _challengeCurrentlyShowing = false;
    if (_challengeNamesQueue.empty() || _challengeIconsQueue.empty()) return;
    // Taken from the back: with A on screen and B, then C, queued, the order is A, C, B. The
    // values are copied into locals, so they outlive the pops below.
    const std::string name = _challengeNamesQueue.back();
    const std::string icon = _challengeIconsQueue.back();
    const std::string extra = _additionalTextQueue.empty() ? std::string() : _additionalTextQueue.back();
    const bool hard = !_challengeHardQueue.empty() && _challengeHardQueue.back();
    ShowPopupNow(name, icon, extra, hard);
    _challengeNamesQueue.pop_back();
    _challengeIconsQueue.pop_back();
    if (!_additionalTextQueue.empty()) _additionalTextQueue.pop_back();
    if (!_challengeHardQueue.empty()) _challengeHardQueue.pop_back();
}
