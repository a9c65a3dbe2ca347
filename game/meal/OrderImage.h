// One seat slot of the meal order board: when its order opens, a balloon with the ordered
// dish slides in to the slot and the seat marker flashes green; when the order closes, the
// balloon hides and the marker gets its colour back.
#pragma once

#include "engine/core/World.h"
#include "engine/flow/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class OrderImage : public engine::Component {
    ENGINE_COMPONENT(OrderImage)
public:
    // The balloon's slide and one half of the marker's flash.
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kFlashSeconds = 0.2f;

    engine::Ref<engine::Object> orderBalloonParent;
    engine::Ref<engine::RectTransform> orderBalloon;
    engine::TweenHandle myTween;

    void describe(engine::FieldVisitor& f) override;

    void Order(int order, int orderId);
    void Closed();

    // The balloon's picture for an order kind and variant.
    static int PictureOf(int order, int orderId);

protected:
    void onStart() override;

private:
    engine::Ref<engine::RectTransform> m_SlotRect;
    engine::Ref<engine::Image> _image;
    engine::Color _imageStartColor;
};
