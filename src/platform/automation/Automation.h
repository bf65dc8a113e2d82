// The automation interface: one command per line, one JSON answer per
// command ({"ok":true,"value":...} or {"ok":false,"error":"..."}). Scenario
// tests, tools and bug reports drive the game through it.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/engine/Reflection.h"

class Component;
class Engine;
class GameObject;

// Reads the arguments of one command line: words, "JSON strings" and, at
// the end, a JSON value.
class CommandArgs {
public:
    explicit CommandArgs(std::string_view text) : text_(text) {}
    bool empty();
    // The next word or quoted string; an error when there is none.
    Result<std::string> Word(std::string_view what);
    std::optional<std::string> OptionalWord();
    // Everything left, parsed as JSON; null when nothing is left.
    Result<Json> RestAsJson();
    Result<double> Number(std::string_view what);

private:
    void SkipSpace();
    std::string_view text_;
    size_t pos_ = 0;
};

class Automation {
public:
    using Handler = std::function<Result<Json>(Automation&, CommandArgs&)>;
    // `runFrame` advances the game by one frame (headless: one engine frame
    // of the fixed frame time; windowed: one iteration of the window loop).
    Automation(Engine& engine, double frameSeconds, std::function<void()> runFrame);

    Json Execute(std::string_view line);
    bool quitRequested() const;

    // Other modules add commands (the interface adds press, release, tap, text).
    static void RegisterCommand(std::string name, Handler handler);

    void RunFrames(long count);
    double frameSeconds() const { return frameSeconds_; }
    Engine& engine() { return engine_; }

    // "Root/Child/Leaf" from any loaded scene, active or not; "@Type" is the
    // first active object carrying that component (an inactive one if no
    // active one exists).
    static Result<GameObject*> FindPath(std::string_view path);
    static Result<Component*> FindComponent(GameObject& go, std::string_view typeName);
    static RefResolver& PathResolver();

private:
    static Json Printable(Json answer);

    Engine& engine_;
    double frameSeconds_;
    std::function<void()> runFrame_;
};
