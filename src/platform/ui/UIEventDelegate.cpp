/*
 * Calls an operation by name on a component of a target object. Execute resolves object, type,
 * operation and component in turn and stops at the first that is absent, so no later step meets a
 * null from an earlier one. ExecuteAll runs a list in order, and an entry that answers an error
 * does not keep the next ones from running.
 */
#include "platform/ui/UIEventDelegate.h"

#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

void UIEventDelegate::Reflect(RecordBuilder<UIEventDelegate>& r) {
    r.field("target", &UIEventDelegate::target);
    r.field("component", &UIEventDelegate::component);
    r.field("method", &UIEventDelegate::method);
    r.field("argument", &UIEventDelegate::argument);
}

Status UIEventDelegate::Execute() const {
    const std::string what = component + "." + method;
    // Logs the reason and returns it as well, which is why ExecuteAll can drop the Status without
    // losing the message.
    auto fail = [&](const std::string& why) -> Status {
        Debug::LogWarning("Interface event " + what + " not called: " + why);
        return MakeError(what + ": " + why);
    };
    GameObject* go = target.get();
    if (!go) return fail("its target object is gone");
    const TypeInfo* type = TypeRegistry::Find(component);
    if (!type) return fail("no component type of that name");
    const OpInfo* op = type->FindOp(method);
    if (!op) return fail("the type has no such operation");
    Component* c = go->GetComponent(*type);
    if (!c) return fail("object '" + go->Path() + "' has no such component");
    Result<Json> result = op->call(c, argument, Automation::PathResolver());
    if (!result.ok()) return fail(result.error());
    return {};
}

void UIEventDelegate::ExecuteAll(const std::vector<UIEventDelegate>& list) {
    // A handler may change the list (a button rebinding itself): walk a copy.
    const std::vector<UIEventDelegate> copy = list;
    for (const UIEventDelegate& d : copy) (void)d.Execute();
}
