// The frame loop and the component lifecycle: bring-up (inits, then enables), bring-down,
// tear-down on destroy and unload, single-mode scene loads and the end-of-frame sweep.
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

// Runs the frame and keeps every component's lifecycle in step with its object. Each frame starts
// waiting components, steps the phases in order, then frees what was marked for destruction.
// Activation, scene loads and teardown collect components or objects into a list first and only
// then make the callbacks, because callbacks may change the hierarchy. The flags initialised_,
// enabledNow_ and started_ on each component are set before the matching callback, so a nested
// change does not repeat it. A change to the set of enabled components or scenes calls
// objectsChanged, on which the cached update lists depend.
World* World::current_ = nullptr;

// Room for the objects and components one activation change reaches, at the few depths that
// activations nest to, so that showing and hiding things in play allocates nothing.
constexpr std::size_t kRoomForActivation = 2048;
// Deeper nesting still works; listAtDepth makes the further lists when they are needed.
constexpr int kActivationDepths = 4;
// Room for the enabled components of a busy world in the update lists.
constexpr std::size_t kRoomForComponents = 2048;

namespace {

// The activation list of one depth, made the first time that depth is reached.
template <class T>
std::vector<T*>& listAtDepth(std::vector<std::unique_ptr<std::vector<T*>>>& lists, std::size_t depth) {
    // Adds at most one list, so depths must be reached one at a time. The unique_ptr keeps a list
    // in place when the outer vector grows while a shallower call is still iterating its own.
    if (lists.size() <= depth) lists.push_back(std::make_unique<std::vector<T*>>());
    return *lists[depth];
}

}  // namespace

World::World() {
    current_ = this;
    pendingStarts_.reserve(kRoomForActivation);
    startBatch_.reserve(kRoomForActivation);
    starting_.reserve(kRoomForComponents);
    updating_.reserve(kRoomForComponents);
    for (int depth = 0; depth < kActivationDepths; ++depth) {
        listAtDepth(comingUp_, depth).reserve(kRoomForActivation);
        listAtDepth(goingDown_, depth).reserve(kRoomForActivation);
    }
    objectsChanged();
}

World::~World() {
    // Components may reach systems from onDisable/onDestroy, so scenes go before systems.
    unloadEverything();
    // A world created later may already have taken over current_; that one must stay.
    if (current_ == this) current_ = nullptr;
    objectsChanged();
}

World& World::current() {
    assert(current_ && "no world exists");
    return *current_;
}

// --- frame ---------------------------------------------------------------------------------

void World::frame(float deltaTime) {
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;
    // Catches components enabled since the last batch, before any phase runs. Those enabled in the
    // phases before Update are started by runUpdates in the same frame.
    runPendingStarts();
    for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
        auto phase = static_cast<Phase>(p);
        if (phase == Phase::Update) runUpdates();
        if (phase == Phase::SceneLoading) stepLoads(deltaTime);
        for (System* s : phases_[p]) s->step(deltaTime);
    }
    sweepDestroyed();
    pointer_.endFrame();
}

void World::runPendingStarts() {
    startBatch_.clear();
    // Swapping lets onStart enable further components: they land in pendingStarts_ for the next
    // batch instead of growing the list being walked. The flag checks drop entries that runUpdates
    // already started or that were queued twice by disabling and enabling again.
    startBatch_.swap(pendingStarts_);
    for (const Ref<Component>& ref : startBatch_) {
        Component* c = ref.get();
        if (c && c->enabledNow_ && !c->started_ && !c->object_->destroying_) {
            c->started_ = true;
            c->onStart();
        }
    }
}

void World::visitActiveObjects(void* context, bool (*visit)(void* context, Object& object)) const {
    forEachActiveObject([&](Object& o) { return visit(context, o); });
}

Component* World::findFirstNamed(std::string_view typeName) const {
    struct Search {
        std::string_view typeName;
        Component* found = nullptr;
    } search{typeName};
    // The visitor is a plain function pointer, so the lambda cannot capture and gets its state
    // through `context`. Returning false ends the walk at the first match.
    visitActiveObjects(&search, [](void* context, Object& o) {
        Search& s = *static_cast<Search*>(context);
        for (auto& c : o.components())
            if (c->enabled() && c->typeName() == s.typeName) {
                s.found = c.get();
                return false;
            }
        return true;
    });
    return search.found;
}

void World::runUpdates() {
    // The lists are rebuilt only after the world has changed. A component enabled during the loops
    // below is not in them and gets its first update in a later frame.
    if (!updateListOf_.still(*this)) {
        starting_.clear();
        updating_.clear();
        forEachActiveObject([&](Object& o) {
            for (auto& c : o.components())
                if (c->enabledNow_) {
                    if (!c->started_) starting_.push_back(c.get());
                    if (c->updatesEachFrame()) updating_.push_back(c.get());
                }
            return true;
        });
        updateListOf_.keep(*this);
    }
    // Every start of the frame runs before its first update. One left unstarted here was
    // disabled or destroyed, a change that makes the lists again.
    if (!starting_.empty()) {
        for (Component* c : starting_)
            if (c->enabledNow_ && !c->started_ && !c->object_->destroying_) {
                c->started_ = true;
                c->onStart();
            }
        // The lists may be kept for many frames, so started components leave this one and the
        // usual frame skips the loop.
        std::erase_if(starting_, [](const Component* c) { return c->started_; });
    }
    // Flags are checked again for each component because an earlier onStart or onUpdate may have
    // disabled it or marked its object for destruction.
    for (Component* c : updating_)
        if (c->enabledNow_ && c->started_ && !c->object_->destroying_) c->onUpdate();
}

// --- lifecycle -----------------------------------------------------------------------------

namespace {

// Lists components parents first and skips the whole subtree of an inactive object. It does not
// look above `o`; initThenEnable checks activeInHierarchy for that.
void collectActive(Object& o, std::vector<Component*>& out) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components()) out.push_back(c.get());
    for (std::size_t i = 0; i < o.childCount(); ++i) collectActive(*o.child(i), out);
}

// Objects that were active under a root that has just gone inactive.
void collectWasActive(Object& o, std::vector<Object*>& out, bool isRoot) {
    // The root's own flag is already off, so it is exempt. A child that was switched off itself
    // was not active before and is skipped with its subtree.
    if (!isRoot && !o.activeSelf()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectWasActive(*o.child(i), out, false);
}

// Room for a few more children on every object: play hands things over (food onto a tray, a
// hand onto what it holds), and taking one should not allocate then.
constexpr std::size_t kRoomForNewChildren = 4;
// And for the objects instantiated into a scene in play.
constexpr std::size_t kRoomForNewRoots = 64;

// Reaches inactive objects too, unlike the inits and enables that follow it in addScene.
void announceLoaded(Object& o) {
    for (auto& c : o.components()) ComponentHooks::sceneLoaded(*c);
    o.makeRoomForChildren(o.childCount() + kRoomForNewChildren);
    for (std::size_t i = 0; i < o.childCount(); ++i) announceLoaded(*o.child(i));
}

void collectAll(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectAll(*o.child(i), out);
}

}  // namespace

// Two passes, so that an onEnable can rely on every component in the list having had its onInit.
// onInit runs once in a component's life, onEnable at each activation.
void World::initThenEnable(const std::vector<Component*>& list) {
    for (Component* c : list)
        if (!c->initialised_ && c->object_->activeInHierarchy()) {
            c->initialised_ = true;
            c->onInit();
        }
    // Everything is tested again here, since an onInit may have disabled the component,
    // deactivated its object or already enabled it through a nested activation.
    for (Component* c : list)
        if (c->enabled_ && c->initialised_ && !c->enabledNow_ && c->object_->activeInHierarchy()) {
            c->enabledNow_ = true;
            objectsChanged();
            if (!c->started_) pendingStarts_.push_back(c);
            c->onEnable();
        }
}

// An onInit or onEnable may activate another object and re-enter this method, so each depth has a
// list of its own. upDepth_ must return to its old value or later calls would use ever deeper
// lists.
void World::bringUp(Object& root) {
    std::vector<Component*>& list = listAtDepth(comingUp_, upDepth_++);
    list.clear();
    collectActive(root, list);
    initThenEnable(list);
    --upDepth_;
}

// Systems hear of the objects only after every onDisable has run.
void World::disableThenReport(const std::vector<Object*>& objects) {
    for (Object* o : objects)
        for (auto& c : o->components())
            if (c->enabledNow_) {
                c->enabledNow_ = false;
                objectsChanged();
                c->onDisable();
            }
    for (Object* o : objects)
        for (auto& s : systems_) s->objectDeactivated(*o);
}

void World::bringDown(Object& root) {
    std::vector<Object*>& objects = listAtDepth(goingDown_, downDepth_++);
    objects.clear();
    collectWasActive(root, objects, true);
    disableThenReport(objects);
    --downDepth_;
}

// Covers inactive objects as well, so systems get both reports for those too. onDestroy goes only
// to components that had their onInit. Nothing is freed here: the caller does that afterwards, so
// all the objects still exist during every callback.
void World::tearDown(Object& root) {
    std::vector<Object*> objects;
    collectAll(root, objects);
    disableThenReport(objects);
    for (Object* o : objects)
        for (auto& c : o->components())
            if (c->initialised_) c->onDestroy();
    for (Object* o : objects)
        for (auto& s : systems_) s->objectDestroyed(*o);
}

void World::activationChanged(Object& object, bool nowActive) {
    if (nowActive) bringUp(object);
    else
        bringDown(object);
}

// On an inactive object nothing happens yet; bringUp inits the component when the object becomes
// active. The enabled state is judged after onInit, which may have changed it.
void World::componentAdded(Component& c) {
    if (!c.object_->activeInHierarchy()) return;
    if (!c.initialised_) {
        c.initialised_ = true;
        c.onInit();
    }
    componentEnabledChanged(c);
}

// Compares the wanted state with the current one, so calling it without a real change does
// nothing.
void World::componentEnabledChanged(Component& c) {
    bool want = c.enabled_ && c.initialised_ && c.object_->activeInHierarchy();
    if (want && !c.enabledNow_) {
        c.enabledNow_ = true;
        objectsChanged();
        if (!c.started_) pendingStarts_.push_back(&c);
        c.onEnable();
    } else if (!want && c.enabledNow_) {
        c.enabledNow_ = false;
        objectsChanged();
        c.onDisable();
    }
}

void World::sweepDestroyed() {
    // An onDestroy may mark more objects, which the next round takes. The limit of 16 keeps a
    // chain that goes on marking from holding up the frame; the rest waits for the next sweep.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        destroyBatch_.clear();
        destroyBatch_.swap(pendingDestroy_);
        // Only the topmost of each marked subtree is torn down; it takes its children along.
        auto coveredByAncestor = [](Object* o) {
            for (Object* p = o->parent(); p; p = p->parent())
                if (p->destroying()) return true;
            return false;
        };
        // Filtered before anything is detached, because the test walks up parents that the loop
        // below frees. With /Cabin and /Cabin/Seat both marked, only /Cabin stays in the batch.
        auto end = std::remove_if(destroyBatch_.begin(), destroyBatch_.end(), coveredByAncestor);
        destroyBatch_.erase(end, destroyBatch_.end());
        for (Object* o : destroyBatch_) {
            // Objects outside a loaded scene are freed without callbacks.
            if (o->scene() && o->scene()->loaded()) tearDown(*o);
            if (o->scene() || o->parent()) o->detach();  // the returned owner frees the subtree
        }
    }
}

// --- scenes --------------------------------------------------------------------------------

Scene& World::createScene(std::string name, int buildIndex) {
    return addScene(std::make_unique<Scene>(std::move(name), buildIndex), activeScene_ == nullptr);
}

Scene& World::addScene(std::unique_ptr<Scene> scene, bool makeActive) {
    Scene& s = *scene;
    s.loaded_ = true;
    scenes_.push_back(std::move(scene));
    objectsChanged();
    if (makeActive) activeScene_ = &s;
    // Emitted before the inits, so whatever they trace comes after this line.
    Trace::emit("scene_activated", {{"index", s.buildIndex()}, {"name", s.name()}});
    for (auto& r : s.roots_) announceLoaded(*r);
    s.roots_.reserve(s.roots_.size() + kRoomForNewRoots);
    // Every init of the scene runs before any of its enables.
    std::vector<Component*> list;
    // One list across all roots; running initThenEnable per root would enable the first root
    // before the second had its inits.
    for (auto& r : s.roots_) collectActive(*r, list);
    initThenEnable(list);
    return s;
}

void World::unloadScene(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    assert(it != scenes_.end());
    // These objects are freed with the scene, and the sweep must not find pointers to them
    // afterwards.
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [&](Object* o) { return o->scene() == &scene; }),
                          pendingDestroy_.end());
    for (auto& r : scene.roots_) tearDown(*r);
    scene.loaded_ = false;
    // Holds the scene until the end of the method, so `scene` is still valid for the comparison
    // below although the list no longer has it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    objectsChanged();
    // The most recently added of the remaining scenes takes over as the active one.
    if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.back().get();
}

void World::unloadEverything() {
    // Handles that callers still hold for these loads never become done.
    loads_.clear();
    while (!scenes_.empty()) unloadScene(*scenes_.back());
    if (!persistent_) return;
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [&](Object* o) { return o->scene() == persistent_.get(); }),
                          pendingDestroy_.end());
    for (auto& r : persistent_->roots_) tearDown(*r);
    persistent_.reset();
    objectsChanged();
}

// Made on first use and kept out of scenes_, so the loop in activateLoaded that unloads every
// scene passes it by.
Scene& World::persistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("KeepAcrossLoads", -1);
        persistent_->loaded_ = true;
        objectsChanged();
    }
    return *persistent_;
}

// Moves the whole tree: for /Cabin/Row1/Seat, everything under /Cabin is kept.
void World::keepAcrossLoads(Object& object) {
    Object* root = &object;
    while (root->parent()) root = root->parent();
    Scene& keep = persistentScene();
    if (root->scene() == &keep) return;
    std::unique_ptr<Object> owned = root->detach();
    owned->setSceneRecursive(&keep);
    // Goes into the list directly rather than through addRoot, which would init and enable as for
    // a new root.
    keep.roots_.push_back(std::move(owned));
    objectsChanged();
}

// Only queues the load; an index outside the build list shows up later as a failed operation.
// loadRequestedAt_ keeps the time of the first request while others queue behind it.
std::shared_ptr<LoadOperation> World::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<LoadOperation>();
    op->buildIndex_ = buildIndex;
    if (loads_.empty()) loadRequestedAt_ = time_.time;
    loads_.push_back(op);
    return op;
}

void World::stepLoads(float deltaTime) {
    if (loads_.empty()) return;
    LoadOperation& op = *loads_.front();
    if (!op.scene_) {
        // An unlisted index skips the wait for its file and falls through to the error below.
        bool listed = source_ && op.buildIndex_ >= 0 && op.buildIndex_ < source_->sceneCount();
        if (listed && !source_->ready(op.buildIndex_)) return;  // built once its file is in
        std::string error;
        if (!source_) error = "no scene list is set";
        else if (op.buildIndex_ < 0 || op.buildIndex_ >= source_->sceneCount())
            error = "scene index " + std::to_string(op.buildIndex_) + " is not in the build list";
        else
            op.scene_ = source_->build(op.buildIndex_, error);
        if (!op.scene_) {
            // The text must not be empty, because failed() tells a failure by it.
            op.error_ = error.empty() ? "the scene could not be built" : error;
            op.done_ = true;
            lastLoadError_ = op.error_;
            failedLoadIndex_ = op.buildIndex_;
            Log::error(op.error_);
            // Erased last: the queue may hold the only reference to `op`.
            loads_.erase(loads_.begin());
            return;
        }
    } else {
        op.elapsed_ += deltaTime;
    }
    // elapsed_ grows only from the step after the build. With simulatedLoadSeconds_ at 2, progress
    // is 0.45 after one second and 0.9 after two; at 0, the scene can activate in the step that
    // built it.
    op.progress_ = simulatedLoadSeconds_ > 0
                       ? std::min(0.9f, static_cast<float>(0.9 * op.elapsed_ / simulatedLoadSeconds_))
                       : 0.9f;
    // While activation is forbidden the operation stays at the front, so the loads queued behind
    // it wait too.
    if (op.progress_ >= 0.9f && op.allowSceneActivation) {
        activateLoaded(op);
        loads_.erase(loads_.begin());
    }
}

// The old scenes are gone before the new one has its first onInit. The operation becomes done only
// after the inits and enables, so those callbacks still see it unfinished.
void World::activateLoaded(LoadOperation& op) {
    while (!scenes_.empty()) unloadScene(*scenes_.back());
    addScene(std::move(op.scene_), true);
    lastLoadActivatedAt_ = time_.time;
    op.progress_ = 1.0f;
    op.done_ = true;
}

// systemTypes_ and systems_ run in parallel, index by index. The match is exact, so asking for a
// base class does not find a system recorded under a derived type.
System* World::systemOfType(const std::type_info& type) const {
    for (std::size_t i = 0; i < systemTypes_.size(); ++i)
        if (*systemTypes_[i] == type) return systems_[i].get();
    return nullptr;
}

}  // namespace engine
