/*
 * Builds the label's text when enabled and again at each notice from the current localization,
 * until disabling resets the subscription.
 */
#include "menu/LocalizeFormat.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"

REGISTER_COMPONENT(LocalizeFormat);

void LocalizeFormat::Reflect(TypeBuilder<LocalizeFormat>& t) {
    t.field("key", &LocalizeFormat::key);
    t.field("arguments", &LocalizeFormat::arguments);
    t.field("prefix", &LocalizeFormat::prefix);
    t.op("Refresh", &LocalizeFormat::Refresh);
}

void LocalizeFormat::Refresh() {
    // An empty key leaves the label's text as it is.
    if (key.empty()) return;
    if (UILabel* label = GetComponent<UILabel>()) label->text = prefix + Localization::FormatList(Loc::Get(key), arguments);
}

void LocalizeFormat::OnEnable() {
    Refresh();
    // The callback goes through a Ref and skips the refresh when that gives null.
    Ref<LocalizeFormat> self = this;
    subscription_ = Loc::Current().Subscribe([self] {
        if (LocalizeFormat* l = self.get()) l->Refresh();
    });
}

void LocalizeFormat::OnDisable() { subscription_.Reset(); }
