/*
 * Runs interstitial and rewarded adverts through loading, showing and closing, and checks which
 * callbacks arrive. A load gives its answer only after some time, so the tests let Seconds pass
 * between asking and checking. The adverts.mode setting picks the outcome, and a presenter set by
 * a test takes over the closing of the card.
 */
#include "platform/core/Config.h"
#include "platform/services/AdvertService.h"
#include "support/EngineTest.h"

using AdvertServiceTest = EngineTest;

TEST_F(AdvertServiceTest, InterstitialLoadsOpensAndClosesAfterItsCard) {
    InterstitialAd ad("unit");
    bool loaded = false, opened = false, closed = false;
    ad.OnAdLoaded = [&] { loaded = true; };
    ad.OnAdOpening = [&] { opened = true; };
    ad.OnAdClosed = [&] { closed = true; };
    ad.LoadAd();
    EXPECT_FALSE(ad.IsLoaded());
    Seconds(0.6);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(ad.IsLoaded()) << "an interstitial shows once";
    // The two waits bracket the closing: 4.9 seconds after Show the card is still up, and at 5.1
    // it has closed.
    Seconds(4.9);
    EXPECT_FALSE(closed);
    Seconds(0.2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Adverts::cardsShown(), 1);
}

TEST_F(AdvertServiceTest, ConfiguredFailuresAndCardsThatNeverClose) {
    Config::Override("adverts.mode", "fail");
    InterstitialAd failing("unit");
    std::string error;
    failing.OnAdFailedToLoad = [&](const std::string& e) { error = e; };
    failing.LoadAd();
    std::string rewardError;
    // A failed load still calls back, with a null advert and a message that names the unit.
    RewardedAd::Load("rewarded", [&](std::shared_ptr<RewardedAd> ad, const std::string& e) {
        EXPECT_EQ(ad, nullptr);
        rewardError = e;
    });
    Seconds(0.6);
    EXPECT_EQ(error, "No fill");
    EXPECT_EQ(rewardError, "No fill for rewarded");

    Config::Override("adverts.mode", "noclose");
    InterstitialAd stuck("unit");
    bool closed = false;
    stuck.OnAdClosed = [&] { closed = true; };
    stuck.LoadAd();
    Seconds(0.6);
    stuck.Show();
    // Twice the five seconds or so after which a filled card closes, so a late closing would be
    // caught as well.
    Seconds(10);
    EXPECT_FALSE(closed);
}

TEST_F(AdvertServiceTest, RewardComesOnlyWhenTheCardWasWatched) {
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("rewarded", [&](std::shared_ptr<RewardedAd> a, const std::string&) { ad = a; });
    Seconds(0.6);
    ASSERT_NE(ad, nullptr);
    std::function<void(bool)> closeCard;
    // Keeps the closing callback instead of running a timed card, so the test chooses when the
    // card closes and whether it was watched.
    Adverts::SetPresenter([&](const AdCard& card, std::function<void(bool)> closed) {
        EXPECT_TRUE(card.rewarded);
        closeCard = closed;
    });
    int rewards = 0;
    bool dismissed = false;
    ad->OnAdFullScreenContentClosed = [&] { dismissed = true; };
    ad->Show([&] { ++rewards; });
    ASSERT_TRUE(closeCard);
    closeCard(false);  // closed before the countdown ended
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(dismissed);
    // The advert is used up by being shown, even though no reward was given.
    EXPECT_FALSE(ad->CanShowAd());
}
