// The bot's note of its last attempt, and its words.
#include "game/autoplay/BotNote.h"

void BotNote::note(const char* act, engine::Object* what, engine::Object* to, const char* because, bool counted) {
    bool same = act_ == act && because_ == because && what_.get() == what && to_.get() == to;
    if (!same) times_ = 0;
    if (counted) ++times_;
    act_ = act;
    what_ = what;
    to_ = to;
    hadWhat_ = what != nullptr;
    hadTo_ = to != nullptr;
    because_ = because;
}

std::string BotNote::text() const {
    if (!act_) return {};
    std::string out = std::string("could not ") + act_;
    // An object gone since it was noted is still named as gone.
    if (hadWhat_) out += " " + (what_ ? what_->name() : std::string("(an object since removed)"));
    if (hadTo_) out += " to " + (to_ ? to_->path() : std::string("(an object since removed)"));
    out += std::string(": ") + because_;
    if (times_ == 1) out += " once";
    if (times_ > 1) out += " " + std::to_string(times_) + " times";
    return out;
}
