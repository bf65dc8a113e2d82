// Keeps the label on its object showing a localized text with its
// placeholders filled ("Warehouse {0}", "Lesson {0}"), also after the
// language changes.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/loc/Localization.h"

class LocalizeFormat : public Behaviour {
    COMPONENT(LocalizeFormat)
public:
    std::string key;
    std::vector<std::string> arguments;
    std::string prefix;  // written before the text, for example "+"

    void Refresh();
    void OnEnable() override;
    void OnDisable() override;

private:
    Localization::Subscription subscription_;
};
