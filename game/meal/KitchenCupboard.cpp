// The door's swing on a tap and at the end of the level.
#include "game/meal/KitchenCupboard.h"

#include "engine/flow/Tween.h"
#include "game/level/UIManager.h"
#include "game/meal/MealKind.h"
#include "game/shell/HapticManager.h"

using Quorvane::Games::HapticType;
using Quorvane::Games::Managers::HapticManager;
using Quorvane::Games::Managers::UIManager;

// Swings the door between the rotation it has at start, taken as shut, and targetRotation. A tap
// flips _selected first and then picks the end to swing to, so the first tap turns true into false
// and opens the door. The same tap asks the HUD for the cupboard step of the tutorial.
void KitchenCupboard::onStart() {
    _selectable = object().getComponent<engine::Selectable>();
    engine::Ref<KitchenCupboard> me = this;
    _selectable->selected.add([me](const engine::Finger&) {
        if (me) me->SelectObject();
    });
    _selected = true;
    _firstRotation = transform().localEulerAngles();
}

void KitchenCupboard::SelectObject() {
    HapticManager::Haptic(HapticType::LightImpact);
    if (UIManager* ui = UIManager::Instance(*this)) ui->OpenFtueStep(MealKind::kTutorial, 2);
    _selected = !_selected;
    engine::tween::rotate(object(), _selected ? _firstRotation : targetRotation, kSwingSeconds);
}

void KitchenCupboard::Closed() { engine::tween::rotate(object(), _firstRotation, kSwingSeconds); }
