// The balloon slide, the flashing seat marker and the choice of the dish picture.
#include "game/meal/OrderImage.h"

#include "game/level/UIManager.h"
#include "game/meal/MealKind.h"

using Quorvane::Games::Managers::UIManager;

// Shows one order at one seat. Order() reveals the balloon, slides it to the slot, starts the
// marker's flash and picks the dish picture; Closed() undoes the display. The flash changes the
// marker's own colour, so onStart saves that colour beforehand for Closed() to put back.
void OrderImage::describe(engine::FieldVisitor& f) {
    f("orderBalloonParent", orderBalloonParent, engine::required(),
      "the balloon's holder, shown while the slot's order is open; its children 0 to 4 are the dish pictures");
    f("orderBalloon", orderBalloon, engine::required(), "the part of the balloon that slides in");
    f("_image", _image, engine::required(), "the slot's seat marker");
    f.needs<engine::RectTransform>();
}

void OrderImage::onStart() {
    m_SlotRect = object().getComponent<engine::RectTransform>();
    _imageStartColor = _image->color;
}

// Meat has a single picture, 0, whatever the variant. Drinks use 3 for variant 0 and 4 for the
// rest; any other kind uses 1 or 2 in the same way, so order 2 with variant 0 gives 1.
int OrderImage::PictureOf(int order, int orderId) {
    if (order == 1) return orderId != 0 ? 4 : 3;
    if (order == 0) return 0;
    return orderId != 0 ? 2 : 1;
}

void OrderImage::Order(int order, int orderId) {
    orderBalloonParent->setActive(true);
    engine::RectTransform& balloon = *orderBalloon;
    // Moves the balloon along x only, to this slot's x; its y is left as it stands. The tutorial
    // step waits for the slide to finish.
    engine::tween::to(
        &balloon, [&balloon] { return balloon.anchoredPosition.x; },
        [&balloon](float x) { balloon.anchoredPosition.x = x; }, m_SlotRect->anchoredPosition.x, kSlideSeconds)
        .snapping(false)
        .onComplete([] {
            if (UIManager* ui = UIManager::Instance()) ui->OpenFtueStep(MealKind::kTutorial, 1);
        });
    engine::Image& marker = *_image;
    // Loops without end, 0.2 s to green and 0.2 s back, so the handle is kept for Closed() to stop
    // it.
    myTween = engine::tween::to(
                  &marker, [&marker] { return marker.color; }, [&marker](engine::Color c) { marker.color = c; },
                  engine::Color{0, 1, 0, 1}, kFlashSeconds)
                  .loops(-1, engine::LoopType::Yoyo);
    // All children are hidden first, so a picture from an earlier order does not stay beside the
    // new one.
    for (std::size_t i = 0; i < orderBalloonParent->childCount(); ++i) orderBalloonParent->child(i)->setActive(false);
    if (engine::Object* picture = orderBalloonParent->child(static_cast<std::size_t>(PictureOf(order, orderId))))
        picture->setActive(true);
}

void OrderImage::Closed() {
    orderBalloonParent->setActive(false);
    // Stopped before the colour is restored; a flash still running would overwrite it.
    myTween.kill();
    _image->color = _imageStartColor;
}
