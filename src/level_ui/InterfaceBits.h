// Small null-safe steps the in-level interface repeats everywhere: show or
// hide an object that may be missing, set a label's text, play one of the
// interface's clips through the sound manager, and the scene's localized
// texts.
#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include "core/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/text/Culture.h"
#include "platform/ui/Loc.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UILabel.h"

namespace InterfaceBits {
inline void Show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
inline bool Shown(const GameObject* go) { return go && go->activeSelf(); }
inline void SetText(UILabel* label, const std::string& text) {
    if (label) label->text = text;
}
inline std::string Text(std::string_view key) { return Loc::Get(key); }
inline void Play(const AudioClipRef& clip) {
    if (!clip) return;
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySelectedSound(clip, 0);
}
// Moves an interface object to a local position over `seconds`.
inline void MoveTo(GameObject* go, Vector3 target, float seconds, Ease ease = Ease::Out) {
    if (go) TweenPosition::Begin(*go, seconds, target, ease);
}
inline void PlaceAt(GameObject* go, Vector3 position) {
    if (!go) return;
    if (TweenPosition* t = go->GetComponent<TweenPosition>()) t->SetEnabled(false);
    go->transform()->SetLocalPosition(position);
}
// A count as a whole number ("3"), and an amount with group separators ("1,250").
inline std::string Number(float value) { return std::to_string(static_cast<long long>(value)); }
inline std::string N0(float value) { return text::FormatNumberN0(std::llround(value)); }
// Where the summary's second page (rewards, or the rodeo leaderboard) slides the card.
constexpr float kSecondPageX = -2500;
}  // namespace InterfaceBits
