// Opening and closing the orders, the counter, and switching the food items.
#include "game/meal/OrderFood.h"

#include <algorithm>
#include <string>

#include "game/meal/OrderImage.h"
#include "game/meal/SelectableFoodObjects.h"
#include "game/shell/ExtensionMethods.h"
#include "game/shell/LevelTime.h"

using Quorvane::Games::FoodType;

void OrderFood::describe(engine::FieldVisitor& f) {
    f("orders", orders, "how many orders the level serves");
    // Read after the file is built, so the lists are held to the scene's own count.
    const std::size_t served = static_cast<std::size_t>(std::max(orders, 0));
    f("rndOrder", rndOrder, engine::atLeast(served),
      "the kind of each order: 0 a meat dish, 1 a drink, any other value the fast-food kind");
    f("rndOrderId", rndOrderId, engine::sameLengthAs("rndOrder"), "the variant of each order within its kind");
    f("orderText", orderText, "the counter, \"0 / 3\" to \"3 / 3\" with three orders");
    f("_orderArmChair", _orderArmChair, engine::atLeast(served),
      "the seat slots, served in this order after a shuffle at the start");
    f("closeDelay", closeDelay, LevelTime::rule(), "seconds from a piece served to the order closing");
    f("nextOrderDelay", nextOrderDelay, LevelTime::rule(), "seconds from an order closed to the next one");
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
    ExtensionMethods::Shuffle(_orderArmChair);
    ShowCounter(count);
}

void OrderFood::ShowCounter(int served) {
    if (orderText) orderText->setText(std::to_string(served) + " / " + std::to_string(orders));
}

void OrderFood::Order() {
    if (count > orders - 1) {
        ShowCounter(orders);
        CloseComponent();
        return;
    }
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

FoodType OrderFood::OrderType() const { return TypeOf(rndOrder[static_cast<std::size_t>(controlValue)]); }

int OrderFood::OrderId() const { return rndOrderId[static_cast<std::size_t>(controlValue)]; }

void OrderFood::SelectedObjectClosed() {
    if (_selecetedOrderImage) _selecetedOrderImage->Closed();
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
