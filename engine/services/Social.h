// The social-platform service started at launch: initialise once, then report app activation.
// The local backend (the only one so far) initialises at once and writes to the trace.
#pragma once

#include "engine/core/Callback.h"

namespace engine {

class Social {
public:
    virtual ~Social() = default;
    virtual bool isInitialized() const = 0;
    // Starts initialisation; `done` runs when it has finished, successfully or not.
    virtual void initialize(Callback<void()> done) = 0;
    virtual void activateApp() = 0;

    static Social& current();
    static void install(Social* service);  // not owned; nullptr restores the local one
};

// Initialises at once (or, when told to fail, stays uninitialised) and traces activations.
class LocalSocial : public Social {
public:
    bool failInitialization = false;
    int activations = 0;

    bool isInitialized() const override { return initialized_; }
    void initialize(Callback<void()> done) override;
    void activateApp() override;

private:
    bool initialized_ = false;
};

}  // namespace engine
