// The game's local reminders: a come-back reminder three days after the app
// was last started, and the loot pallet's notice (sent by the main menu).
// Notifications already shown are cleared whenever the game comes to the
// front.
#pragma once
#include <string>

#include "platform/engine/Component.h"

class mobileNotifications : public Behaviour {
    COMPONENT(mobileNotifications)
public:
    static inline int _idDaily = 0;
    static inline int _idPallet = 1;
    int _DailyPalletTime = 4320;

    static constexpr const char* kChannelId = "Korvix channel";

    void Start() override;
    void OnApplicationFocus(bool focused) override;

    // Schedules notification `_notificationId` to fire in that many minutes,
    // replacing one that is still waiting under the same id.
    void SendNotification(std::string _title, std::string _text, float _fireTimeInMinutes, int _notificationId);
    void CancelAllDisplayedNotificationsFunction();

private:
    static void RegisterChannel();
};
