// The interface's automation commands:
//   press PATH    holds the widget as a finger would until `release PATH`
//   release PATH  lets go of it (a click, as a finger lifted over it)
//   tap PATH      press, one frame, release: the click fires within the command
//   text PATH     the label's text as shown (markup removed)
#include "platform/automation/Automation.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISystem.h"

namespace {
Result<UIWidget*> WidgetAt(CommandArgs& args) {
    Result<std::string> path = args.Word("object path");
    if (!path.ok()) return MakeError(path.error());
    Result<GameObject*> go = Automation::FindPath(*path);
    if (!go.ok()) return MakeError(go.error());
    UIWidget* w = (*go)->GetComponent<UIWidget>();
    if (!w) return MakeError("'" + *path + "' has no interface widget");
    if (!(*go)->activeInHierarchy() || !w->enabled()) return MakeError("'" + *path + "' is not shown");
    return w;
}

Result<UISystem*> System() {
    UISystem* ui = UI::System();
    if (!ui) return MakeError("the interface system is not running");
    return ui;
}

Result<Json> Press(Automation&, CommandArgs& args) {
    Result<UISystem*> ui = System();
    if (!ui.ok()) return MakeError(ui.error());
    Result<UIWidget*> w = WidgetAt(args);
    if (!w.ok()) return MakeError(w.error());
    (*ui)->PressSynthetic(**w);
    return Json(true);
}

Result<Json> Release(Automation&, CommandArgs& args) {
    Result<UISystem*> ui = System();
    if (!ui.ok()) return MakeError(ui.error());
    Result<std::string> path = args.Word("object path");
    if (!path.ok()) return MakeError(path.error());
    Result<GameObject*> go = Automation::FindPath(*path);
    if (!go.ok()) return MakeError(go.error());
    UIWidget* w = (*go)->GetComponent<UIWidget>();
    // A widget hidden meanwhile has let go already: nothing to release.
    return Json(w && (*ui)->ReleaseSynthetic(*w));
}

Result<Json> Tap(Automation& automation, CommandArgs& args) {
    Result<UISystem*> ui = System();
    if (!ui.ok()) return MakeError(ui.error());
    Result<UIWidget*> w = WidgetAt(args);
    if (!w.ok()) return MakeError(w.error());
    Ref<UIWidget> widget = *w;
    (*ui)->PressSynthetic(**w);
    automation.RunFrames(1);
    if (UIWidget* still = widget.get()) (*ui)->ReleaseSynthetic(*still);
    return Json(true);
}

Result<Json> Text(Automation&, CommandArgs& args) {
    Result<std::string> path = args.Word("object path");
    if (!path.ok()) return MakeError(path.error());
    Result<GameObject*> go = Automation::FindPath(*path);
    if (!go.ok()) return MakeError(go.error());
    UILabel* label = (*go)->GetComponent<UILabel>();
    if (!label) return MakeError("'" + *path + "' has no label");
    return Json(label->shownText());
}

const bool registered = [] {
    Automation::RegisterCommand("press", Press);
    Automation::RegisterCommand("release", Release);
    Automation::RegisterCommand("tap", Tap);
    Automation::RegisterCommand("text", Text);
    return true;
}();
}  // namespace
