// The meal order board: serves the level's three orders one after another at shuffled seat
// slots, keeps the "served / 3" counter, answers what the open order asks for, and switches
// the food items on while an order is open and off after the last.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/shell/FoodType.h"

class OrderImage;
class SelectableFoodObjects;

class OrderFood : public engine::Component {
    ENGINE_COMPONENT(OrderFood)
public:
    // How many orders the level serves; the order lists hold at least this many.
    int orders = 3;
    int count = 0;
    // After a piece lands on the serving tray: the pause before the order closes, and before
    // the next one opens.
    float closeDelay = 0.05f;
    float nextOrderDelay = 0.45f;
    std::vector<int> rndOrder;
    std::vector<int> rndOrderId;
    int controlValue = 0;
    engine::Ref<engine::Text> orderText;
    // The seat slots, served in this order after a shuffle at the start.
    std::vector<engine::Ref<OrderImage>> _orderArmChair;

    void describe(engine::FieldVisitor& f) override;
    bool call(std::string_view operation) override;

    void Order();
    Quorvane::Games::FoodType OrderType() const;
    int OrderId() const;
    void SelectedObjectClosed();
    // True while an order's balloon is out and no dish has been placed for it yet: only then
    // does the tray take a dish. The dish that takes the order says so (TakeOrder), so a second
    // dish brought before the next balloon has come is not judged against an unseen order.
    bool AwaitsDish() const { return count > controlValue && !_orderTaken; }
    void TakeOrder() { _orderTaken = true; }
    void OpenComponent();
    void CloseComponent();

    // The food type an order kind asks for: 0 a meat dish, 1 a drink, anything else fast food.
    static Quorvane::Games::FoodType TypeOf(int order);

    // The seat slots in the order they serve, after the shuffle.
    const std::vector<engine::Ref<OrderImage>>& Slots() const { return _orderArmChair; }

protected:
    void onInit() override;

private:
    void ShowCounter(int served);

    std::vector<engine::Ref<SelectableFoodObjects>> _selectableFoodObjectses;
    engine::Ref<OrderImage> _selecetedOrderImage;
    bool _orderTaken = false;
};
