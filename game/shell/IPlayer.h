// Marker of components that play the attendant's part and listen to the level events.
#pragma once

namespace Quorvane::Games {

class IPlayer {
public:
    virtual ~IPlayer() = default;
};

}  // namespace Quorvane::Games
