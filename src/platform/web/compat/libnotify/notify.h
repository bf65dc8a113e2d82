// The browser's notifications stand in for the desktop's: a notification
// shows only once the player has allowed them for the page, else it is
// refused and the caller logs it instead.
#pragma once
#include <emscripten.h>

struct GError {
    const char* message;
};
struct NotifyNotification {
    const char* title;
    const char* body;
};

// clang-format off
EM_JS(int, forklift_web_notify, (const char* title, const char* body), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    try {
        new Notification(UTF8ToString(title), {body : UTF8ToString(body)});
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

inline bool notify_init(const char*) { return true; }
inline NotifyNotification* notify_notification_new(const char* title, const char* body, const char*) {
    return new NotifyNotification{title, body};
}
inline bool notify_notification_show(NotifyNotification* n, GError**) {
    return forklift_web_notify(n->title, n->body) != 0;
}
inline void g_error_free(GError*) {}
#define G_OBJECT(n) (n)
inline void g_object_unref(NotifyNotification* n) { delete n; }
