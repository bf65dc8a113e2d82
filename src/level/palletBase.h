// A pallet of the task: its identity and weight, the link to the level's
// manager, and the vanishing after a delivery in reversed levels and the
// collection of the loot pallet.
#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Rigidbody.h"

class LevelManager;
class paletaDolna;

class palletBase : public Behaviour {
    COMPONENT(palletBase)
public:
    int _weight = 0;
    Ref<paletaDolna> _pd;
    Ref<Rigidbody> _PalletRb;
    Ref<LevelManager> _lm;
    Ref<Behaviour> _rlm;  // the rodeo's level manager, reached by operation names
    Ref<MeshRenderer> _renderer;
    std::vector<Ref<MeshRenderer>> listOfChildren;

    void Start() override;
    // Vanishing after a delivery in reversed mode (3.2 s in scaled time).
    void DeliverMe();
    void StopDeliveringMe();
    // The loot pallet is taken: hide it and record the collection.
    void CollectMe();
    // Reports to the delivery level's manager or else the rodeo's.
    void ReportToManager(const char* operation);

private:
    Coroutine Vanish();
    Coroutine Collect();
    void SetRenderersEnabled(bool enabled);
    void CollectRenderers(Transform& parent);

    CoroutineId vanishing_ = 0;
};
