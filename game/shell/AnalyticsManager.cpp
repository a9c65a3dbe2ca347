// The analytics adapter: social platform first (at init), analytics second (at start), so the
// initialised listener is in place before analytics starts.
#include "game/shell/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/Social.h"

namespace Quorvane::Games::Managers {

// Starts two services and forwards level events to one of them. The social platform is activated
// directly if it is already initialised, otherwise from InitCallback once its initialisation
// reports back. Analytics is started in onStart, with a listener that logs its completion. The
// object is kept across scene loads, while the level events go through static methods that need no
// instance.
void AnalyticsManager::onInit() {
    engine::Social& social = engine::Social::current();
    if (social.isInitialized()) social.activateApp();
    else
        social.initialize(&AnalyticsManager::InitCallback);
    engine::world().keepAcrossLoads(object());
}

void AnalyticsManager::onStart() {
    engine::Ref<AnalyticsManager> self = this;
    // The listener tests its Ref before the call, so an empty one makes the notification do
    // nothing.
    engine::Analytics::current().addInitializedListener([self] {
        if (self) self->OrletInitCallback();
    });
    engine::Analytics::current().initialize({/*returningUser*/ false, /*consentFlowSupported*/ true});
}

// Being called back does not prove success, so the state is checked again. A failure is logged and
// nothing more; there is no retry.
void AnalyticsManager::InitCallback() {
    engine::Social& social = engine::Social::current();
    if (social.isInitialized()) social.activateApp();
    else
        engine::Log::info("Failed to Initialize the Social SDK");
}

void AnalyticsManager::OrletInitCallback() { engine::Log::info("Orlet Initialized"); }

void AnalyticsManager::LogLevelStartEvent(int level) { engine::Analytics::current().levelStarted(level); }

namespace {
// Shared by completion and failure, which differ only in the service method passed as send. An
// empty score sends a null pointer instead of a made-up value, while a score of 0 is sent as a
// real 0. The parameters live on the stack, so the pointer is valid only during the call.
void withOptionalScore(std::optional<int> score,
                       void (engine::Analytics::*send)(int, const engine::AnalyticsParameters*), int level) {
    if (score) {
        engine::AnalyticsParameters parameters;
        parameters.setInt("score", *score);
        (engine::Analytics::current().*send)(level, &parameters);
    } else {
        (engine::Analytics::current().*send)(level, nullptr);
    }
}
}  // namespace

void AnalyticsManager::LogLevelCompleteEvent(int level, std::optional<int> score) {
    withOptionalScore(score, &engine::Analytics::levelCompleted, level);
}

// The score is optional here too: a failed level without one is still reported, with its level
// number alone.
void AnalyticsManager::LogLevelFailEvent(int level, std::optional<int> score) {
    withOptionalScore(score, &engine::Analytics::levelFailed, level);
}

}  // namespace Quorvane::Games::Managers
