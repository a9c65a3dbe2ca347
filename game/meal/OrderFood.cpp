// Opening and closing the orders, the counter, and switching the food items.
#include "game/meal/OrderFood.h"

#include <string>

#include "game/meal/OrderImage.h"
#include "game/meal/SelectableFoodObjects.h"
#include "game/shell/ExtensionMethods.h"

using Quorvane::Games::FoodType;

// Runs the orders with two counters: count is how many have been opened, controlValue how many
// have been closed and so also the index of the open one. Order() opens a seat slot and raises
// count; after a dish is placed, SelectedObjectClosed() raises controlValue, and the next Order()
// follows.
void OrderFood::describe(engine::FieldVisitor& f) {
    f("rndOrder", rndOrder, engine::atLeast(kOrders),
      "the kind of each order: 0 a meat dish, 1 a drink, any other value the fast-food kind");
    f("rndOrderId", rndOrderId, engine::sameLengthAs("rndOrder"), "the variant of each order within its kind");
    f("orderText", orderText, "the counter, \"0 / 3\" to \"3 / 3\"");
    f("_orderArmChair", _orderArmChair, engine::atLeast(kOrders),
      "the seat slots, served in this order after a shuffle at the start");
}

bool OrderFood::call(std::string_view operation) {
    if (operation != "Order") return false;
    Order();
    return true;
}

void OrderFood::onInit() {
    std::vector<SelectableFoodObjects*> items;
    engine::world().findAll(items);
    for (SelectableFoodObjects* item : items) _selectableFoodObjectses.emplace_back(item);
    // Only the seats are shuffled; rndOrder and rndOrderId keep their sequence, so the same dishes
    // are asked for in the same order at varying seats.
    ExtensionMethods::Shuffle(_orderArmChair);
    ShowCounter(count);
}

void OrderFood::ShowCounter(int served) {
    if (orderText) orderText->setText(std::to_string(served) + " / " + std::to_string(kOrders));
}

void OrderFood::Order() {
    // The fourth call arrives with count 3, and 3 > 2 ends the run: the counter reads "3 / 3", the
    // food is switched off and no slot opens.
    if (count > kOrders - 1) {
        ShowCounter(kOrders);
        CloseComponent();
        return;
    }
    // Shown before count goes up, so it gives the orders already served: "0 / 3" while the first
    // one is open.
    ShowCounter(count);
    auto k = static_cast<std::size_t>(count);
    _selecetedOrderImage = _orderArmChair[k];
    _orderArmChair[k]->Order(rndOrder[k], rndOrderId[k]);
    _orderTaken = false;
    OpenComponent();
    ++count;
}

FoodType OrderFood::TypeOf(int order) {
    if (order == 0) return FoodType::Meat;
    if (order == 1) return FoodType::Beverage;
    return FoodType::Fastfood;
}

// Reads at controlValue because count is already one ahead while an order is open: 1 against 0 for
// the first. Valid only while controlValue is inside the list.
FoodType OrderFood::OrderType() const { return TypeOf(rndOrder[static_cast<std::size_t>(controlValue)]); }

int OrderFood::OrderId() const { return rndOrderId[static_cast<std::size_t>(controlValue)]; }

void OrderFood::SelectedObjectClosed() {
    if (_selecetedOrderImage) _selecetedOrderImage->Closed();
    // From here until the next Order() both counters are equal, so AwaitsDish() is false.
    ++controlValue;
}

void OrderFood::OpenComponent() {
    for (auto& item : _selectableFoodObjectses)
        if (item) item->ComponentEnableTrue();
}

void OrderFood::CloseComponent() {
    for (auto& item : _selectableFoodObjectses)
        if (item) item->ComponentEnableFalse();
}
