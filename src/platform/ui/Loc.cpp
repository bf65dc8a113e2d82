#include "platform/ui/Loc.h"

#include <memory>
#include <optional>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/loc/LanguageDetection.h"
#include "platform/loc/Localization.h"
#include "platform/text/Culture.h"

namespace {
// The table with the run's language, and the culture dates are shown in.
struct LocState {
    std::unique_ptr<Localization> table;
    std::unique_ptr<text::Culture> culture;
    std::string cultureName;
};

LocState& State() { return EngineContext::Get<LocState>(); }
std::unique_ptr<Localization>& Table() { return State().table; }

Localization LoadTable() {
    std::optional<std::string> path = Assets::Find(Localization::kDefaultFile);
    if (path) {
        // The asset folder that holds the table; the further tables beside it join it.
        const std::string root = path->substr(0, path->size() - std::string(Localization::kDefaultFile).size() - 1);
        Result<Localization> loaded = Localization::LoadDefault(root);
        if (loaded.ok()) return std::move(*loaded);
        Debug::LogError(loaded.error());
    } else {
        Debug::LogError(std::string("Localization table ") + std::string(Localization::kDefaultFile) +
                        " not found in the asset folders");
    }
    // Without a table every text shows its key.
    return std::move(*Localization::Parse("key,English\n", "empty table"));
}
}  // namespace

Localization& Loc::Current() {
    if (!Table()) Table() = std::make_unique<Localization>(LoadTable());
    return *Table();
}

const std::string& Loc::Get(std::string_view key) { return Current().Get(key); }

bool Loc::SetLanguage(std::string_view language) { return Current().SetLanguage(language); }

const text::Culture& Loc::DisplayCulture() {
    // Rebuilt only when the language or the device's culture changes.
    const std::string name =
        LanguageDetection::CultureForLanguage(Current().CurrentLanguage(), text::Culture::Current().Name());
    LocState& s = State();
    if (!s.culture || s.cultureName != name) {
        s.culture = std::make_unique<text::Culture>(name);
        s.cultureName = name;
    }
    return *s.culture;
}

void Loc::Reset() { Table().reset(); }
