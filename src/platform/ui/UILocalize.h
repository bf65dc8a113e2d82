// Keeps the label on its object showing the text of `key` in the current
// language, and changes it the moment the language changes.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/loc/Localization.h"

class UILocalize : public Behaviour {
    COMPONENT(UILocalize)
public:
    std::string key;

    // Shows another key now (for example the seasonal letters' caption).
    void SetKey(const std::string& newKey);
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    Localization::Subscription subscription_;
};
