// Anything in the cabin that reacts to a tap.
#pragma once

class IInterectable {
public:
    virtual ~IInterectable() = default;
    virtual void Interect() = 0;
};
