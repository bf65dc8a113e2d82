/*
 * Shows one model variant at start, then waits for a trigger or a collision. Both callbacks lead
 * to CollectBy, which filters by tag and uses `_collected` to let the first accepted touch through
 * and no later one. CollectItem then emits the event through LevelEvents, plays animation and
 * sound, and releases an effect.
 */
#include "level/CollectibleObject.h"

#include "core/PlayerDataManager.h"
#include "core/SoundManager.h"
#include "core/LevelEvents.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"

REGISTER_COMPONENT(CollectibleObject);

void CollectibleObject::Reflect(TypeBuilder<CollectibleObject>& t) {
    t.field("_collectibleName", &CollectibleObject::_collectibleName);
    t.field("_childEnable", &CollectibleObject::_childEnable);
    t.field("_CollectFX", &CollectibleObject::_CollectFX);
    t.field("_CollectFXBlue", &CollectibleObject::_CollectFXBlue);
    t.field("_collectSound", &CollectibleObject::_collectSound);
    t.field("_thisIsSafetyPoster", &CollectibleObject::_thisIsSafetyPoster);
    t.field("_uiManager", &CollectibleObject::_uiManager);
    t.field("_animator", &CollectibleObject::_animator);
    t.field("_collected", &CollectibleObject::_collected);
    t.op("CollectItem", &CollectibleObject::CollectItem);
    t.op("DestroyItem", &CollectibleObject::DestroyItem);
}

void CollectibleObject::Start() {
    _animator = GetComponent<Animator>();
    _uiManager = LevelEvents::FindInterface();
    ShowVariant();
    if (!_thisIsSafetyPoster) return;
    PlayerDataManager* profile = PlayerDataManager::Instance();
    if (!profile) return;
    // A poster stays hidden when challenge 4 of the current level already shows progress, so it
    // cannot be found twice.
    bool alreadyFound = profile->GetChallenge_4_Progress(profile->GetLevelId()) > 0;
    if (alreadyFound || profile->GetPlayerSettings(9) == 2) gameObject()->SetActive(false);
}

void CollectibleObject::ShowVariant() {
    Transform* models = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (!models || _childEnable < 0 || _childEnable >= models->childCount()) return;
    // Child 0 is hidden first and the chosen one shown after, so the default `_childEnable` of 0
    // still ends with child 0 visible.
    models->GetChild(0)->gameObject()->SetActive(false);
    models->GetChild(_childEnable)->gameObject()->SetActive(true);
}

void CollectibleObject::CollectBy(const GameObject& other) {
    if (_collected) return;
    for (const char* tag : {"Forks", "Widlak", "Paleta", "PhysicalObject"}) {
        if (other.CompareTag(tag)) {
            // Set before CollectItem, so that a further contact returns at the top.
            _collected = true;
            CollectItem();
            return;
        }
    }
}

void CollectibleObject::OnTriggerEnter(Collider& other) { CollectBy(*other.gameObject()); }

void CollectibleObject::OnCollisionEnter(const Collision& collision) { CollectBy(*collision.gameObject); }

void CollectibleObject::CollectItem() {
    if (!_uiManager) return;
    if (_thisIsSafetyPoster) {
        LevelEvents::Get().posterFound.Emit();
    } else {
        LevelEvents::Get().letterCollected.Emit(_collectibleName);
    }
    if (_animator) _animator->SetBool("Collected", true);
    if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySelectedSound(_collectSound, 0);
    GameObject* fx = LevelEvents::Get().ReadInterface().thisLevelIsSpecial ? _CollectFXBlue.get() : _CollectFX.get();
    if (!fx) return;
    // Detached from the item first, so the effect stays visible when DestroyItem deactivates the
    // item.
    fx->transform()->SetParent(nullptr);
    fx->SetActive(true);
}

// Hides the item but keeps the object.
void CollectibleObject::DestroyItem() { gameObject()->SetActive(false); }
