// The game's component types, by subsystem.
#include "game/GameComponents.h"

#include "game/bins/BinsKind.h"
#include "game/boarding/AirChairManager.h"
#include "game/boarding/AirPlane.h"
#include "game/boarding/BoardingKind.h"
#include "game/boarding/CharacterManager.h"
#include "game/boarding/CharacterMove.h"
#include "game/boarding/HandMove.h"
#include "game/boarding/InputManager.h"
#include "game/boarding/Player.h"
#include "game/boarding/TargetArmChair.h"
#include "game/boarding/Ticket.h"
#include "game/boarding/TicketManager.h"
#include "game/boarding/TicketTextManager.h"
#include "game/cabin/LuggageDoor.h"
#include "game/cabin/LuggageDoorManager.h"
#include "game/cabin/PlayerMove.h"
#include "game/level/CabinCrewController.h"
#include "game/level/CameraShake.h"
#include "game/level/LevelManager.h"
#include "game/level/PropCharacter.h"
#include "game/level/ShownAtLoad.h"
#include "game/level/UIManager.h"
#include "game/meal/FoodTarget.h"
#include "game/meal/KitchenCupboard.h"
#include "game/meal/LevelController.h"
#include "game/meal/MealKind.h"
#include "game/meal/OrderFood.h"
#include "game/meal/OrderImage.h"
#include "game/meal/SelectableFoodObjects.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/DropFeedback.h"
#include "game/shell/GameManager.h"
#include "game/shell/HapticManager.h"
#include "game/tray/CameraRotation.h"
#include "game/tray/CharacterFood.h"
#include "game/tray/FoodObjectManager.h"
#include "game/tray/FoodObjects.h"
#include "game/tray/OpenBinPulse.h"
#include "game/tray/RowWalk.h"
#include "game/tray/SpriteBillboard.h"
#include "game/tray/TrayKind.h"

// Puts each component type listed here into the engine's registry, the list that the header
// describes as the types scene files may name. It runs straight through with no conditions and
// keeps no state of its own, so its whole effect lies in the registry passed in. Each add is a
// template call naming a concrete type, which is why the headers of the types are included above.
// A component added to the game needs both its include and a line here.
void registerGameComponents(engine::ComponentRegistry& registry) {
    using namespace Quorvane::Games::Managers;
    // shell/
    registry.add<GameManager>();
    registry.add<AnalyticsManager>();
    registry.add<HapticManager>();
    registry.add<DropFeedback>();
    // level/
    registry.add<LevelManager>();
    // UIManager lives in Quorvane::Games::Managers, so this short name resolves only through the
    // using directive at the top of the function.
    registry.add<UIManager>();
    registry.add<CabinCrewController>();
    registry.add<PropCharacter>();
    registry.add<CameraShake>();
    // boarding/
    registry.add<InputManager>();
    registry.add<TargetArmChair>();
    registry.add<AirChairManager>();
    registry.add<CharacterManager>();
    registry.add<AirPlane>();
    registry.add<CharacterMove>();
    registry.add<Player>();
    // BoardingKind, MealKind, TrayKind and BinsKind are also the types Autoplay::play tests for
    // with dynamic_cast. A new level kind therefore needs a line here and a branch there, or the
    // bot leaves its level at the start.
    registry.add<BoardingKind>();
    registry.add<TicketManager>();
    registry.add<TicketTextManager>();
    registry.add<Ticket>();
    registry.add<HandMove>();
    // meal/
    registry.add<OrderFood>();
    registry.add<MealKind>();
    registry.add<OrderImage>();
    registry.add<SelectableFoodObjects>();
    registry.add<FoodTarget>();
    registry.add<LevelController>();
    registry.add<KitchenCupboard>();
    // Listed with the meal types although its header sits in game/level, so look for it here
    // before adding it to the level group.
    registry.add<ShownAtLoad>();
    // tray/
    registry.add<CharacterFood>();
    registry.add<SpriteBillboard>();
    registry.add<OpenBinPulse>();
    registry.add<FoodObjectManager>();
    registry.add<FoodObjects>();
    registry.add<RowWalk>();
    registry.add<TrayKind>();
    registry.add<CameraRotation>();
    // cabin/
    registry.add<LuggageDoor>();
    registry.add<LuggageDoorManager>();
    registry.add<PlayerMove>();
    // bins/
    registry.add<BinsKind>();
}
