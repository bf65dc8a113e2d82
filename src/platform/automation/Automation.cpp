/*
 * Runs one-line text commands against the engine and answers each with a JSON object. Execute
 * takes the first word, finds its handler in a process-wide table and passes on a CommandArgs that
 * stands just behind that word. Handlers take their arguments from left to right, find objects
 * through FindPath and FindComponent, and reach fields and operations through the type registry.
 * What they return is wrapped as "ok" with a "value" or an "error". Game time moves on only
 * through RunFrames, which calls the frame function given to the constructor.
 */
#include "platform/automation/Automation.h"

#include <cmath>
#include <map>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace {
// A local static is built on first use, so commands can be registered from static initialisers in
// any file without depending on their order.
std::map<std::string, Automation::Handler, std::less<>>& Commands() {
    static std::map<std::string, Automation::Handler, std::less<>> commands;
    return commands;
}

// Object references inside field values go through FindPath, so they may take the same forms as a
// command's object path, '@' and a type name included. A null object is shown as an empty string.
class AbsoluteResolver final : public RefResolver {
public:
    Result<GameObject*> Resolve(const std::string& path) override { return Automation::FindPath(path); }
    std::string PathOf(const GameObject* object) override { return object ? object->Path() : ""; }
};

// Searches depth first, parents before children, in scene order. The first object active in its
// hierarchy wins at once; otherwise the first inactive match is returned, or null without a match.
// An object being destroyed cannot match, but its children are still searched.
GameObject* FindByType(const TypeInfo& type) {
    GameObject* inactive = nullptr;
    std::function<GameObject*(GameObject&)> visit = [&](GameObject& go) -> GameObject* {
        if (!go.IsDestroying() && go.GetComponent(type)) {
            if (go.activeInHierarchy()) return &go;
            if (!inactive) inactive = &go;
        }
        for (const auto& child : go.children()) {
            if (GameObject* found = visit(*child)) return found;
        }
        return nullptr;
    };
    for (const auto& scene : Engine::Get().scenes()) {
        for (const auto& root : scene->roots()) {
            if (GameObject* found = visit(*root)) return found;
        }
    }
    return inactive;
}

// Calls itself for each child, so the answer nests like the hierarchy. Components without a
// registered type are left out, and an object without children has no "children" key.
Json TreeOf(const GameObject& go) {
    Json node = {{"name", go.name()}, {"active", go.activeSelf()}};
    Json comps = Json::array();
    for (const auto& c : go.components()) {
        if (const TypeInfo* t = TypeRegistry::Of(*c)) comps.push_back(t->name);
    }
    node["components"] = comps;
    if (!go.children().empty()) {
        Json children = Json::array();
        for (const auto& child : go.children()) children.push_back(TreeOf(*child));
        node["children"] = children;
    }
    return node;
}

// The game object itself is addressable like a component named "GameObject".
Result<Json> GetGameObjectField(GameObject& go, const std::string& field) {
    if (field == "active" || field == "activeSelf") return Json(go.activeSelf());
    if (field == "activeInHierarchy") return Json(go.activeInHierarchy());
    if (field == "name") return Json(go.name());
    if (field == "tag") return Json(go.tag());
    if (field == "layer") return Json(go.layer());
    return MakeError("GameObject has no field '" + field + "'");
}

// The value's JSON type must fit as well as the field name, so 3.0 is refused for "layer".
// "activeInHierarchy" can be read but not set, and ends in the same error.
Status SetGameObjectField(GameObject& go, const std::string& field, const Json& value) {
    if ((field == "active" || field == "activeSelf") && value.is_boolean()) {
        go.SetActive(value.get<bool>());
    } else if (field == "name" && value.is_string()) {
        go.SetName(value.get<std::string>());
    } else if (field == "tag" && value.is_string()) {
        go.SetTag(value.get<std::string>());
    } else if (field == "layer" && value.is_number_integer()) {
        go.SetLayer(value.get<int>());
    } else {
        return MakeError("cannot set GameObject field '" + field + "' to " + value.dump());
    }
    return {};
}

// What the words "path type" at the start of get, set and call refer to. The type is null exactly
// when the component is, so handlers test the component before they use the type.
struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;  // null for "GameObject"
    const TypeInfo* type = nullptr;
};

// Takes both words before looking anything up, so a missing word is reported ahead of an unknown
// object. The field or operation name is left for the caller to read.
Result<Target> ReadTarget(CommandArgs& args) {
    Result<std::string> path = args.Word("object path");
    if (!path.ok()) return MakeError(path.error());
    Result<std::string> typeName = args.Word("component type");
    if (!typeName.ok()) return MakeError(typeName.error());
    Result<GameObject*> go = Automation::FindPath(*path);
    if (!go.ok()) return MakeError(go.error());
    Target t;
    t.object = *go;
    if (*typeName == "GameObject") return t;
    Result<Component*> c = Automation::FindComponent(**go, *typeName);
    if (!c.ok()) return MakeError(c.error());
    t.component = *c;
    t.type = TypeRegistry::Of(**c);
    if (!t.type) return MakeError("component '" + *typeName + "' is not registered");
    return t;
}

Result<Json> CmdLoad(Automation& a, CommandArgs& args) {
    Result<std::string> name = args.Word("scene name");
    if (!name.ok()) return MakeError(name.error());
    std::optional<std::string> mode = args.OptionalWord();
    // Without a mode word, or with one other than "additive", the load is Single.
    LoadSceneMode m = mode && *mode == "additive" ? LoadSceneMode::Additive : LoadSceneMode::Single;
    Status s = a.engine().LoadSceneNow(*name, m);
    if (!s.ok()) return MakeError(s.error());
    return Json(nullptr);
}

// More frames than this in one command is a typing error, not a test: at
// 1/60 s it is two days of game time.
constexpr double kMaxFramesPerCommand = 1e7;

Result<Json> CmdWait(Automation& a, CommandArgs& args) {
    Result<double> seconds = args.Number("seconds");
    if (!seconds.ok()) return MakeError(seconds.error());
    // Rounds to the nearest frame: at 1/60 s, 0.1 s is 6 frames, 0.01 s is 1 and 0.005 s is none.
    const double frames = std::round(*seconds / a.frameSeconds());
    // Must come before the conversion to long, which is undefined for a double that does not fit.
    if (*seconds < 0 || frames > kMaxFramesPerCommand) {
        return MakeError("wait needs a number of seconds from 0 to " +
                         std::to_string(static_cast<long>(kMaxFramesPerCommand * a.frameSeconds())));
    }
    a.RunFrames(static_cast<long>(frames));
    // This is the number of frames asked for; RunFrames may have stopped earlier because of a quit
    // request.
    return Json(static_cast<long>(frames));
}

Result<Json> CmdFrames(Automation& a, CommandArgs& args) {
    Result<double> n = args.Number("frame count");
    if (!n.ok()) return MakeError(n.error());
    // The floor comparison refuses fractions such as 2.5 instead of cutting them down to 2.
    if (*n < 0 || *n != std::floor(*n) || *n > kMaxFramesPerCommand) {
        return MakeError("frames needs a whole number from 0 to " + std::to_string(static_cast<long>(kMaxFramesPerCommand)));
    }
    a.RunFrames(static_cast<long>(*n));
    return Json(static_cast<long>(*n));
}

Result<Json> CmdScene(Automation& a, CommandArgs&) {
    Json loaded = Json::array();
    for (const auto& s : a.engine().scenes()) {
        if (s->name() != "DontDestroyOnLoad") loaded.push_back(s->name());
    }
    Scene* active = a.engine().activeScene();
    return Json{{"active", active ? Json(active->name()) : Json(nullptr)}, {"loaded", loaded}};
}

Result<Json> CmdExists(Automation&, CommandArgs& args) {
    Result<std::string> path = args.Word("object path");
    if (!path.ok()) return MakeError(path.error());
    // A failed lookup is the answer false and not an error, even for '@' with an unknown type.
    // Only a missing path makes the command fail.
    return Json(Automation::FindPath(*path).ok());
}

Result<Json> CmdActive(Automation&, CommandArgs& args) {
    Result<std::string> path = args.Word("object path");
    if (!path.ok()) return MakeError(path.error());
    Result<GameObject*> go = Automation::FindPath(*path);
    if (!go.ok()) return MakeError(go.error());
    // Looks at the whole hierarchy; "get" with the field "active" gives the object's own setting.
    return Json((*go)->activeInHierarchy());
}

Result<Json> CmdGet(Automation&, CommandArgs& args) {
    Result<Target> t = ReadTarget(args);
    if (!t.ok()) return MakeError(t.error());
    Result<std::string> field = args.Word("field name");
    if (!field.ok()) return MakeError(field.error());
    if (!t->component) return GetGameObjectField(*t->object, *field);
    const FieldInfo* f = t->type->FindField(*field);
    if (!f) return MakeError(t->type->name + " has no field '" + *field + "'");
    return f->get(t->component, Automation::PathResolver());
}

Result<Json> CmdSet(Automation&, CommandArgs& args) {
    Result<Target> t = ReadTarget(args);
    if (!t.ok()) return MakeError(t.error());
    Result<std::string> field = args.Word("field name");
    if (!field.ok()) return MakeError(field.error());
    // Everything left on the line is one JSON value, so text needs its quotes. With nothing left
    // the value is null, and the setter decides whether to accept that.
    Result<Json> value = args.RestAsJson();
    if (!value.ok()) return MakeError(value.error());
    if (!t->component) {
        Status s = SetGameObjectField(*t->object, *field, *value);
        if (!s.ok()) return MakeError(s.error());
        return Json(nullptr);
    }
    const FieldInfo* f = t->type->FindField(*field);
    if (!f) return MakeError(t->type->name + " has no field '" + *field + "'");
    Status s = f->set(t->component, *value, Automation::PathResolver());
    if (!s.ok()) return MakeError(*field + ": " + s.error());
    return Json(nullptr);
}

Result<Json> CmdCall(Automation&, CommandArgs& args) {
    Result<Target> t = ReadTarget(args);
    if (!t.ok()) return MakeError(t.error());
    if (!t->component) return MakeError("GameObject has no operations; use set to change it");
    Result<std::string> opName = args.Word("operation name");
    if (!opName.ok()) return MakeError(opName.error());
    // The argument is optional: an operation called without one receives null.
    Result<Json> arg = args.RestAsJson();
    if (!arg.ok()) return MakeError(arg.error());
    const OpInfo* op = t->type->FindOp(*opName);
    if (!op) return MakeError(t->type->name + " has no operation '" + *opName + "'");
    return op->call(t->component, *arg, Automation::PathResolver());
}

// With a path the answer is that object's node alone; without one it is an object that maps scene
// names to arrays of root nodes.
Result<Json> CmdTree(Automation& a, CommandArgs& args) {
    std::optional<std::string> path = args.OptionalWord();
    if (path) {
        Result<GameObject*> go = Automation::FindPath(*path);
        if (!go.ok()) return MakeError(go.error());
        return TreeOf(**go);
    }
    Json scenes = Json::object();
    for (const auto& s : a.engine().scenes()) {
        Json roots = Json::array();
        for (const auto& r : s->roots()) roots.push_back(TreeOf(*r));
        scenes[s->name()] = roots;
    }
    return scenes;
}

Result<Json> CmdLog(Automation&, CommandArgs& args) {
    long n = 20;
    if (!args.empty()) {
        Result<double> count = args.Number("line count");
        if (!count.ok()) return MakeError(count.error());
        if (*count < 0 || *count != std::floor(*count)) return MakeError("log needs a whole number of lines");
        // The cap keeps the conversion in range where long has 32 bits; asking for more lines than
        // exist gives them all.
        n = static_cast<long>(std::min(*count, 1e9));
    }
    const auto& lines = LogCapture::Lines();
    Json out = Json::array();
    // With 50 lines and n = 20 this starts at index 30, so the newest 20 come out oldest first.
    // With n or fewer lines it starts at 0.
    size_t start = lines.size() > static_cast<size_t>(std::max(0L, n)) ? lines.size() - static_cast<size_t>(n) : 0;
    for (size_t i = start; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
}

Result<Json> CmdTime(Automation& a, CommandArgs&) {
    Engine& e = a.engine();
    return Json{{"time", e.time()},
                {"unscaledTime", e.unscaledTime()},
                {"frame", e.frameCount()},
                {"timeScale", e.timeScale()}};
}

Result<Json> CmdQuit(Automation& a, CommandArgs&) {
    a.engine().Quit();
    return Json(nullptr);
}

// The constant exists for the side effect of its initialiser, which fills the table during static
// initialisation, so the built-in commands need no setup call.
const bool kBuiltins = [] {
    Automation::RegisterCommand("load", CmdLoad);
    Automation::RegisterCommand("wait", CmdWait);
    Automation::RegisterCommand("frames", CmdFrames);
    Automation::RegisterCommand("scene", CmdScene);
    Automation::RegisterCommand("exists", CmdExists);
    Automation::RegisterCommand("active", CmdActive);
    Automation::RegisterCommand("get", CmdGet);
    Automation::RegisterCommand("set", CmdSet);
    Automation::RegisterCommand("call", CmdCall);
    Automation::RegisterCommand("tree", CmdTree);
    Automation::RegisterCommand("log", CmdLog);
    Automation::RegisterCommand("time", CmdTime);
    Automation::RegisterCommand("quit", CmdQuit);
    return true;
}();
}  // namespace

// ---------------------------------------------------------------- arguments

void CommandArgs::SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

// Moves past leading spaces, hence not const. Later reads are unaffected because they skip spaces
// themselves.
bool CommandArgs::empty() {
    SkipSpace();
    return pos_ >= text_.size();
}

// Reads up to the next space or tab, or a whole JSON string if the word starts with a quote, so
// "Big Door" in quotes is one word. Gives nothing at the end of the line and also for a malformed
// string; in that case the position stays at the opening quote.
std::optional<std::string> CommandArgs::OptionalWord() {
    SkipSpace();
    if (pos_ >= text_.size()) return std::nullopt;
    if (text_[pos_] == '"') {
        // A JSON string: find its closing quote, honouring escapes.
        size_t end = pos_ + 1;
        while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
        // Skipping two characters after a backslash can jump past the end, hence >=.
        if (end >= text_.size()) return std::nullopt;
        try {
            // Parsing the piece with its quotes lets the JSON library decode the escapes.
            std::string s = Json::parse(text_.substr(pos_, end + 1 - pos_)).get<std::string>();
            pos_ = end + 1;
            return s;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    size_t end = pos_;
    while (end < text_.size() && text_[end] != ' ' && text_[end] != '\t') ++end;
    std::string word(text_.substr(pos_, end - pos_));
    pos_ = end;
    return word;
}

// A malformed quoted word is reported as missing too, since OptionalWord does not tell the two
// apart.
Result<std::string> CommandArgs::Word(std::string_view what) {
    std::optional<std::string> w = OptionalWord();
    if (!w) return MakeError("missing " + std::string(what));
    return *w;
}

Result<double> CommandArgs::Number(std::string_view what) {
    Result<std::string> w = Word(what);
    if (!w.ok()) return MakeError(w.error());
    try {
        size_t used = 0;
        double v = std::stod(*w, &used);
        // std::stod stops at the first character it cannot use, so "5s" would pass as 5: one of
        // two characters used. It also accepts "inf" and "nan". Throwing here leads to the same
        // message as stod's own exceptions.
        if (used != w->size() || !std::isfinite(v)) throw std::invalid_argument(*w);
        return v;
    } catch (const std::exception&) {
        return MakeError("expected a number for " + std::string(what) + ", got '" + *w + "'");
    }
}

// Uses up the line, so it has to be the last argument a handler reads.
Result<Json> CommandArgs::RestAsJson() {
    SkipSpace();
    if (pos_ >= text_.size()) return Json(nullptr);
    std::string_view rest = text_.substr(pos_);
    pos_ = text_.size();
    Result<Json> value = ParseJson(rest, "argument");
    if (!value.ok()) return MakeError("not a JSON value: " + value.error());
    return value;
}

// ---------------------------------------------------------------- automation

Automation::Automation(Engine& engine, double frameSeconds, std::function<void()> runFrame)
    : engine_(engine), frameSeconds_(frameSeconds), runFrame_(std::move(runFrame)) {}

// Registering a name again replaces its handler, built-in ones included.
void Automation::RegisterCommand(std::string name, Handler handler) { Commands()[std::move(name)] = std::move(handler); }

bool Automation::quitRequested() const { return engine_.quitRequested(); }

void Automation::RunFrames(long count) {
    // The quit request is tested before each frame, so a frame that asks to quit is the last one
    // run.
    for (long i = 0; i < count && !engine_.quitRequested(); ++i) runFrame_();
}

Json Automation::Execute(std::string_view line) {
    CommandArgs args(line);
    std::optional<std::string> command = args.OptionalWord();
    if (!command) return Json{{"ok", false}, {"error", "empty command"}};
    auto it = Commands().find(*command);
    // The message repeats the user's word, which may not be valid UTF-8, so this early answer goes
    // through Printable too.
    if (it == Commands().end()) return Printable(Json{{"ok", false}, {"error", "unknown command '" + *command + "'"}});
    Json answer;
    // A handler that throws gives an error answer like one that returns an error, so the caller
    // can go on with the next command.
    try {
        Result<Json> result = it->second(*this, args);
        answer = result.ok() ? Json{{"ok", true}, {"value", *result}} : Json{{"ok", false}, {"error", result.error()}};
    } catch (const std::exception& e) {
        answer = Json{{"ok", false}, {"error", std::string("command failed: ") + e.what()}};
    }
    return Printable(std::move(answer));
}

// Words of a command, log lines and object names may hold any bytes (a file
// name from the system); the answer is printed as JSON, which must be UTF-8.
Json Automation::Printable(Json answer) {
    // The text is thrown away: dumping is only a test, because the library throws type_error on
    // strings that are not UTF-8. The usual answer is returned unchanged.
    try {
        (void)answer.dump();
        return answer;
    } catch (const Json::type_error&) {
        // Parsing the text again gives back a Json value, so callers get the same type either way.
        return Json::parse(DumpJsonSafely(answer));
    }
}

// Takes either '@' with a type name, for the first object that carries it, or names joined by
// slashes with an optional leading one. In "/Level/Door/Handle" the root is "Level", and
// "Door/Handle" is looked up below it.
Result<GameObject*> Automation::FindPath(std::string_view path) {
    if (path.starts_with('@')) {
        std::string typeName(path.substr(1));
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) return MakeError("unknown component type '" + typeName + "'");
        if (GameObject* go = FindByType(*type)) return go;
        return MakeError("no object carries a " + typeName);
    }
    std::string_view p = path;
    if (p.starts_with('/')) p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view rootName = p.substr(0, slash);
    for (const auto& scene : Engine::Get().scenes()) {
        for (const auto& root : scene->roots()) {
            if (root->name() != rootName || root->IsDestroying()) continue;
            // Several roots may share a name, so a root without the wanted child does not end the
            // search; the next one is tried.
            GameObject* found = slash == std::string_view::npos ? root.get() : root->FindChild(p.substr(slash + 1));
            if (found) return found;
        }
    }
    return MakeError("no object at '" + std::string(path) + "'");
}

// A type name the registry does not know and an object that lacks the component give different
// errors, so a misspelled type can be told from a wrong object.
Result<Component*> Automation::FindComponent(GameObject& go, std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return MakeError("unknown component type '" + std::string(typeName) + "'");
    Component* c = go.GetComponent(*type);
    if (!c) return MakeError("object '" + go.Path() + "' has no " + std::string(typeName));
    return c;
}

// One resolver serves every call, which works because it holds no state. It lives until the
// program ends, so the reference stays valid during commands.
RefResolver& Automation::PathResolver() {
    static AbsoluteResolver resolver;
    return resolver;
}
