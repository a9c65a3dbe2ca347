// The player's level number, stored under "Level": read so that a damaged or hand-edited
// value (0, a negative number) plays as level 1, and advanced so that it never overflows.
#pragma once

namespace Quorvane::Games {

class LevelNumber {
public:
    // The stored "Level"; 1 when it is absent or below 1.
    static int Stored();
    // The level after `level`; the largest level number stays where it is.
    static int Next(int level);
};

}  // namespace Quorvane::Games
