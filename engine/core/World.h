// The running game: loaded scenes, the frame loop in its fixed order, the lifecycle of
// components, finding by type, time, the global random source and the pointer state.
//
// Find order: the persistent scene first, then loaded scenes in load order; within a scene,
// roots in order and each tree depth-first, parents before children, components in order.
#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Pointer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoading.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The one world of the process (the last one made and not yet destroyed).
    static World& current();
    static World* currentOrNull() { return current_; }

    // --- frame -------------------------------------------------------------------------------
    // Runs one frame of `deltaTime` seconds of game time, every phase in order.
    void frame(float deltaTime);
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    PointerState& pointer() { return pointer_; }
    Screen& screen() { return screen_; }

    // --- scenes ------------------------------------------------------------------------------
    // A new empty scene, loaded at once and made active when it is the first one.
    Scene& createScene(std::string name, int buildIndex = -1);
    // Makes a built scene part of the world: its active objects init, then enable.
    Scene& addScene(std::unique_ptr<Scene> scene, bool makeActive = true);
    // Disables and destroys every object of the scene, then frees it.
    void unloadScene(Scene& scene);
    // Drops the loads pending and unloads every scene, the persistent one too: the world as it
    // was made, scenes aside, for the game to start again from its boot scene (a live reload).
    void unloadEverything();
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* activeScene() const { return activeScene_; }
    int activeSceneBuildIndex() const { return activeScene_ ? activeScene_->buildIndex() : -1; }
    // Moves a root object into the persistent scene, which no load unloads.
    void keepAcrossLoads(Object& object);
    Scene& persistentScene();

    void setSceneSource(SceneSource* source) { source_ = source; }
    SceneSource* sceneSource() const { return source_; }
    int sceneCountInBuild() const { return source_ ? source_->sceneCount() : 0; }
    // Starts a single-mode load: once activated, the new scene replaces every loaded scene
    // except the persistent one. Loads run one after another in request order.
    std::shared_ptr<LoadOperation> loadSceneAsync(int buildIndex);
    // The message of the last load that failed, if any; reading it clears it.
    std::string takeLoadError() { return std::exchange(lastLoadError_, std::string()); }
    // The build index of the scene whose load failed last, -1 before any (or for a failure of
    // no scene of the build list): the scene a live reload tries again.
    int failedLoadIndex() const { return failedLoadIndex_; }
    // Fails the scene being loaded after it was built: a component that, hearing its scene
    // loaded, finds a file it names unusable. The first message stands until it is taken.
    void failLoad(std::string message) {
        if (!lastLoadError_.empty()) return;
        lastLoadError_ = std::move(message);
        failedLoadIndex_ = activeSceneBuildIndex();
    }
    // Game time when the loads now pending were asked for, and when a load last activated its
    // scene (negative before the first); the screen's fade over a scene change follows them.
    bool loading() const { return !loads_.empty(); }
    double loadRequestedAt() const { return loadRequestedAt_; }
    double lastLoadActivatedAt() const { return lastLoadActivatedAt_; }
    // Stretches building a scene over this much game time, as a slow device would.
    void setSimulatedLoadSeconds(double seconds) { simulatedLoadSeconds_ = seconds; }

    // --- finding by type ---------------------------------------------------------------------
    // A search is remembered until the objects, their activation or their components next
    // change, so asking every frame costs no walk through the scenes.
    template <class T>
    T* findFirst() const {
        static Remembered<T*> last;
        if (last.still(*this)) return last.value;
        T* found = nullptr;
        visitActiveObjects(&found, [](void* found, Object& o) {
            T*& first = *static_cast<T**>(found);
            first = activeComponent<T>(o);
            return first == nullptr;
        });
        last.keep(*this);
        return last.value = found;
    }
    // findAll, remembered the same way; the list is valid until the next change.
    template <class T>
    const std::vector<T*>& findAllRemembered() const {
        static Remembered<std::vector<T*>> last;
        if (last.still(*this)) return last.value;
        last.value.clear();
        findAll(last.value);
        last.keep(*this);
        return last.value;
    }
    template <class T>
    void findAll(std::vector<T*>& out) const {
        visitActiveObjects(&out, [](void* out, Object& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) static_cast<std::vector<T*>*>(out)->push_back(t);
            return true;
        });
    }
    // The first active, enabled component whose type name is `typeName`, in find order.
    Component* findFirstNamed(std::string_view typeName) const;
    // Visits active objects in find order until `visit(context, object)` returns false: the
    // walk of every search by type, compiled once, each type adding only what it looks for.
    void visitActiveObjects(void* context, bool (*visit)(void* context, Object& object)) const;
    // The same for a walk that runs every frame, inlined with its visit.
    template <class F>
    void forEachActiveObject(F&& visit) const {
        if (persistent_)
            for (auto& r : persistent_->roots())
                if (!visitActive(*r, visit)) return;
        for (auto& s : scenes_)
            for (auto& r : s->roots())
                if (!visitActive(*r, visit)) return;
    }

    // --- systems -----------------------------------------------------------------------------
    template <class S, class... Args>
    S& addSystem(Phase phase, Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        systemTypes_.push_back(&typeid(S));
        phases_[static_cast<int>(phase)].push_back(s.get());
        systems_.push_back(std::move(s));
        return ref;
    }
    // The world's system of type S, added at `phase` on first use.
    template <class S>
    S& ensureSystem(Phase phase) {
        if (S* s = system<S>()) return *s;
        return addSystem<S>(phase);
    }
    template <class S>
    S* system() const {
        return static_cast<S*>(systemOfType(typeid(S)));
    }

    // --- what a remembered search depends on --------------------------------------------------
    // Counts every change that can alter what a search by type finds: objects added, moved,
    // (de)activated or destroyed, components added, enabled or disabled, scenes loaded or gone.
    // One count for every world, so a new world never matches what an old one remembered.
    static std::uint64_t objectsVersion() { return objectsVersion_; }
    static void objectsChanged() { ++objectsVersion_; }
    // A value worked out from the objects of one world, good until they next change.
    template <class V>
    struct Remembered {
        const World* world = nullptr;
        std::uint64_t version = 0;
        V value{};
        bool still(const World& w) const { return world == &w && version == objectsVersion_; }
        void keep(const World& w) {
            world = &w;
            version = objectsVersion_;
        }
    };

    // --- lifecycle, called by Object and Component ---------------------------------------------
    void activationChanged(Object& object, bool nowActive);
    void componentEnabledChanged(Component& component);
    void componentAdded(Component& component);
    void requestDestroy(Object& object) { pendingDestroy_.push_back(&object); }

private:
    System* systemOfType(const std::type_info& type) const;
    template <class T>
    static T* activeComponent(Object& o) {
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()))
                // Objects are active here; a disabled component does not count as found.
                if (c->enabled()) return t;
        return nullptr;
    }
    template <class F>
    static bool visitActive(Object& o, F& visit) {
        if (!o.activeSelf() || o.destroying()) return true;
        if (!visit(o)) return false;
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (!visitActive(*o.child(i), visit)) return false;
        return true;
    }

    // Starts what was enabled since the last frame, before the frame's input reaches anything,
    // so a tap in the first frame of a new scene finds its listeners in place.
    void runPendingStarts();
    void runUpdates();
    void stepLoads(float deltaTime);
    void activateLoaded(LoadOperation& op);
    void sweepDestroyed();
    // Inits every listed component whose object is active, then enables them, in list order.
    void initThenEnable(const std::vector<Component*>& list);
    // initThenEnable for every component of the active part of the subtree, in find order.
    void bringUp(Object& root);
    // Disables every enabled component of the objects, then tells the systems they went inactive.
    void disableThenReport(const std::vector<Object*>& objects);
    // Disables every enabled component of the subtree and tells the systems.
    void bringDown(Object& root);
    // Disables, destroys and tells the systems, for a subtree about to be freed.
    void tearDown(Object& root);

    static World* current_;
    static inline std::uint64_t objectsVersion_ = 1;

    Time time_;
    Random random_;
    PointerState pointer_;
    Screen screen_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    SceneSource* source_ = nullptr;
    std::vector<std::shared_ptr<LoadOperation>> loads_;  // the first is the one going on
    double simulatedLoadSeconds_ = 0;
    double loadRequestedAt_ = -1;
    double lastLoadActivatedAt_ = -1;
    std::string lastLoadError_;
    int failedLoadIndex_ = -1;

    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> phases_[static_cast<int>(Phase::Count)];
    std::vector<const std::type_info*> systemTypes_;  // the type of each of systems_, a handful

    // Rebuilt when the objects change, capacity kept: the enabled components not yet started,
    // and those with an update of their own, in find order.
    std::vector<Component*> starting_;
    std::vector<Component*> updating_;
    Remembered<bool> updateListOf_;
    std::vector<Ref<Component>> pendingStarts_;
    // The lists an activation or deactivation walks, kept so that play allocates none. One per
    // depth, as an enable may activate another object; each is boxed, so a deeper one added keeps
    // the outer ones in place.
    std::vector<std::unique_ptr<std::vector<Component*>>> comingUp_;
    std::vector<std::unique_ptr<std::vector<Object*>>> goingDown_;
    std::size_t upDepth_ = 0, downDepth_ = 0;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Object*> destroyBatch_;
};

inline World& world() { return World::current(); }

}  // namespace engine
