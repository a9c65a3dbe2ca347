// Loading of scenes by build index: the source that builds a scene, and the handle of an
// asynchronous single-mode load with its progress, done flag and activation switch.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Scene;

// Builds the scenes of the build list. Index 0 is the boot scene.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int sceneCount() const = 0;
    virtual std::string sceneName(int buildIndex) const = 0;
    // False while the scene's file has yet to arrive: a load of it waits until then.
    virtual bool ready(int buildIndex) const { return true; }
    // A detached scene ready to be activated, or nullptr with `error` set.
    virtual std::unique_ptr<Scene> build(int buildIndex, std::string& error) = 0;
};

// The handle of one load. Progress runs 0 -> 0.9 while the scene is built, holds at 0.9 while
// activation is forbidden, and reaches 1 (done) only after the new scene was activated.
class LoadOperation {
public:
    int buildIndex() const { return buildIndex_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class World;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    double elapsed_ = 0;
    std::string error_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace engine
