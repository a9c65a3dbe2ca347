// Connects the game to the analytics and social-platform services: starts both at launch and
// forwards level start, completion and failure. Lives in the boot scene for the whole run.
#pragma once

#include <optional>

#include "engine/core/Object.h"

namespace Quorvane::Games::Managers {

class AnalyticsManager : public engine::Component {
    ENGINE_COMPONENT(AnalyticsManager)
public:
    static void LogLevelStartEvent(int level);
    static void LogLevelCompleteEvent(int level, std::optional<int> score);
    static void LogLevelFailEvent(int level, std::optional<int> score);

protected:
    void onInit() override;
    void onStart() override;

private:
    static void InitCallback();
    void OrletInitCallback();
};

}  // namespace Quorvane::Games::Managers
