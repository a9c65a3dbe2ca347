// The bot's way through an overhead-bins level. It watches the bin doors as a player does
// (which stand open, and since when) and points at an open one a moment after it opened, on a
// spot where the tap ray really meets that door. Set to lose, it leaves the first bin that
// opens alone. It only chooses where to tap; the pointer itself is the caller's.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "game/autoplay/BotNote.h"

class LuggageDoor;

class BinsPlay {
public:
    explicit BinsPlay(bool win) : win_(win) {}

    // A screen point to tap now, if an open bin is due for closing and can be hit.
    std::optional<engine::Vec2> nextTap(engine::World& world);
    // What the bot last tried and what stood in its way.
    const BotNote& note() const { return note_; }

    // How long after a bin opens the bot reaches for it.
    static constexpr double kReactionSeconds = 0.5;

private:
    struct OpenBin {
        engine::Ref<LuggageDoor> door;
        double openedAt = 0;
    };
    void watch(engine::World& world);

    bool win_;
    std::vector<OpenBin> open_;
    engine::Ref<LuggageDoor> spared_;  // the bin a losing bot leaves open
    BotNote note_;
};
