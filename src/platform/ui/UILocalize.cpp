/*
 * Writes the localized text of a key into the label on the same object. Refresh runs on enabling,
 * after SetKey on an enabled component, and from the language subscription that OnEnable takes and
 * OnDisable drops. An empty key leaves the label's text alone.
 */
#include "platform/engine/GameObject.h"
#include "platform/ui/UILocalize.h"

#include "platform/engine/Ref.h"
#include "platform/ui/Loc.h"
#include "platform/ui/UILabel.h"

REGISTER_COMPONENT(UILocalize);

void UILocalize::Reflect(TypeBuilder<UILocalize>& t) {
    t.property("key", [](const UILocalize& l) { return l.key; }, &UILocalize::SetKey);
    t.op("Refresh", &UILocalize::Refresh);
}

void UILocalize::SetKey(const std::string& newKey) {
    key = newKey;
    // While disabled, the key is just stored; OnEnable shows it later.
    if (isActiveAndEnabled()) Refresh();
}

void UILocalize::Refresh() {
    if (key.empty()) return;
    if (UILabel* label = GetComponent<UILabel>()) label->text = Loc::Get(key);
}

void UILocalize::OnEnable() {
    Refresh();
    // The callback holds a Ref instead of `this`, so it can find out that the component is gone.
    Ref<UILocalize> self = this;
    subscription_ = Loc::Current().Subscribe([self] {
        if (UILocalize* l = self.get()) l->Refresh();
    });
}

void UILocalize::OnDisable() { subscription_.Reset(); }
