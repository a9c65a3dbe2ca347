// The local social backend and the installed service.
#include "engine/services/Social.h"

#include "engine/core/Trace.h"

namespace engine {

namespace {
// Holds the installed social service as a plain pointer, with one local service standing in while
// it is null.
Social*& installed() {
    static Social* service = nullptr;
    return service;
}
}  // namespace

Social& Social::current() {
    static LocalSocial local;
    return installed() ? *installed() : local;
}

void Social::install(Social* service) { installed() = service; }

void LocalSocial::initialize(Callback<void()> done) {
    initialized_ = !failInitialization;
    // Runs inside this call, on failure too, so the callback must ask isInitialized() for the
    // outcome.
    if (done) done();
}

void LocalSocial::activateApp() {
    ++activations;
    Trace::emit("social", {{"action", "app_activated"}});
}

}  // namespace engine
