/*
 * Picks, once on waking, whether the parent UIRoot fits its height or its width, judging by the
 * aspect ratio, and moves three display objects when width wins. With no UIRoot above it, nothing
 * changes.
 */
#include "level_ui/iPadUICorrections.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRoot.h"

REGISTER_COMPONENT(iPadUICorrections);

void iPadUICorrections::Reflect(TypeBuilder<iPadUICorrections>& t) {
    t.field("_driverCustomizationObject", &iPadUICorrections::_driverCustomizationObject);
    t.field("_forkliftCustomizationObject", &iPadUICorrections::_forkliftCustomizationObject);
    t.field("_othersCustomizationObject", &iPadUICorrections::_othersCustomizationObject);
}

void iPadUICorrections::Awake() {
    UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root) return;
    root->fitHeight = true;
    root->fitWidth = false;
    // Without a main camera yet, the screen's shape is the camera's.
    const Camera* camera = Camera::main();
    // The cast keeps the division fractional, and a zero height falls back to 1.0, which counts as
    // a narrow screen.
    const float aspect = camera ? camera->aspect()
                                : (Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f);
    // A 1920 by 1080 screen gives about 1.78 and stops here; 1024 by 768 gives 1.33 and goes on.
    if (aspect >= 1.5f) return;
    root->fitHeight = false;
    root->fitWidth = true;
    auto place = [](const Ref<GameObject>& go, Vector3 p) {
        if (go) go->transform()->SetLocalPosition(p);
    };
    place(_driverCustomizationObject, {43.19f, -0.88f, 8.4f});
    place(_forkliftCustomizationObject, {43.78f, -1.164f, 11.178f});
    place(_othersCustomizationObject, {43.92f, -1.164f, 11.178f});
}
