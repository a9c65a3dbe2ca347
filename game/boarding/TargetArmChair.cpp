// Seat choice and the seat's outline.
#include "game/boarding/TargetArmChair.h"

#include "engine/settings/Settings.h"
#include "game/boarding/AirChairManager.h"
#include "game/boarding/BoardingKind.h"
#include "game/level/UIManager.h"
#include "game/shell/HapticManager.h"

// Handles the tap on a seat: Interect changes the seat's own state, then reports the choice, and
// ClosedOutline later takes the outline away. Both components fetched here are used unchecked
// afterwards.
void TargetArmChair::onInit() {
    _navMeshObstacle = object().getComponent<engine::NavObstacle>();
    _outline = object().getComponent<engine::Outline>();
}

// Nothing here restores the layer or the obstacle, so a chosen seat stays out of later choices and
// open to path-finding. eraseRenderer works in reverse: false shows the outline.
void TargetArmChair::Interect() {
    Quorvane::Games::Managers::HapticManager::Haptic(Quorvane::Games::HapticType::LightImpact);
    object().setLayer(0);
    _navMeshObstacle->setEnabled(false);
    _outline->eraseRenderer = false;
    if (AirChairManager* choice = AirChairManager::Instance(*this))
        choice->TargetArmChairInformation(seatPoint->transform().position(), ticketId);
    if (!engine::Settings::current().has(BoardingKind::kTutorial.done))
        if (auto* ui = Quorvane::Games::Managers::UIManager::Instance(*this)) ui->CloseFtue(BoardingKind::kTutorial);
}

void TargetArmChair::ClosedOutline() { _outline->eraseRenderer = true; }
