// The open bin's beat and outline, and their end when the bin is shut.
#include "game/tray/OpenBinPulse.h"

#include <cmath>

void OpenBinPulse::describe(engine::FieldVisitor& f) {
    f("bins", bins, engine::required(), "the bins whose open ones swell and shrink");
    f("growth", growth, "the swell at its fullest, as a share of the bin's size");
    f("beatSeconds", beatSeconds, "seconds of one swell and back");
}

void OpenBinPulse::onUpdate() {
    LuggageDoor* door = bins->OpenedDoor();
    engine::Object* bin = door ? door->object().parent() : nullptr;
    if (bin != _bin.get()) Settle();
    if (!bin) return;
    double now = engine::world().time().time;
    if (!_bin) {
        _bin = bin;
        _binScale = bin->transform().localScale();
        _outline = bin->getComponent<engine::Outline>();
        if (!_outline) _outline = &bin->addComponent<engine::Outline>();
        _outline->eraseRenderer = false;
        _since = now;
    }
    constexpr double kTurn = 6.283185307179586;
    double phase = std::fmod(now - _since, static_cast<double>(beatSeconds)) / beatSeconds;
    float swell = growth * static_cast<float>(0.5 - 0.5 * std::cos(kTurn * phase));
    bin->transform().setLocalScale(_binScale * (1.0f + swell));
}

// The bin pulsed so far, if any, back to its own size and without its ring.
void OpenBinPulse::Settle() {
    if (engine::Object* bin = _bin.get()) bin->transform().setLocalScale(_binScale);
    if (engine::Outline* outline = _outline.get()) outline->eraseRenderer = true;
    _bin.reset();
    _outline.reset();
}
