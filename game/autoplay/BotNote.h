// What the bot was last trying to do in a level and what stood in its way, kept as it plays
// (pointers and a count, no text while it plays) and told in words when a run ends before the
// level does: "could not deliver Cola to /Passengers/Passenger1/Target: the drop was refused 12 times".
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class BotNote {
public:
    // The bot means to `act` ("deliver") on `what`, to `to` when it carries it somewhere, and
    // has not managed `because` ("the drop was refused"). A `counted` note is one try that
    // failed: the same attempt noted so again counts once more; another attempt starts afresh.
    void note(const char* act, engine::Object* what, engine::Object* to, const char* because, bool counted = false);
    // The attempt noted last has worked: nothing stands in the bot's way.
    void clear() { act_ = nullptr; }
    bool empty() const { return act_ == nullptr; }

    // "could not deliver Cola to /Passengers/Passenger1/Target: the drop was refused 12 times",
    // or empty when nothing is noted.
    std::string text() const;

private:
    const char* act_ = nullptr;
    engine::Ref<engine::Object> what_;
    engine::Ref<engine::Object> to_;
    bool hadWhat_ = false;
    bool hadTo_ = false;
    const char* because_ = nullptr;
    int times_ = 0;
};
