// Marker of things that can be unlocked; kept for content that may use it, implemented by none.
#pragma once

namespace Quorvane::Games {

class IUnlockable {
public:
    virtual ~IUnlockable() = default;
};

}  // namespace Quorvane::Games
