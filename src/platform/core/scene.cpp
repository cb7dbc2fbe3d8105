// The scene's object model and frame loop. Hook lists are walked by index and compacted after
// each walk, so components may be enabled, disabled, created or destroyed from inside any hook.
#include "platform/core/scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/check.h"

namespace pindrow {

namespace {
// Holds one scene's objects in a flat list beside an array of active flags, and takes components
// through create, enable, start, disable and destroy. Activity spreads down the tree through
// Activate and Deactivate, which enable components (first onto the start queue, then onto the hook
// lists) or disable them. Tick walks those lists in a fixed order. Destroy only queues, and
// FlushDestroyed does the removal late in the frame. Emptied places in the object and hook lists
// stay null until no walk is on, so an index held by a walk keeps its meaning.
std::string Describe(const GameObject& o) { return "'" + o.Name() + "'"; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and teardown
// ---------------------------------------------------------------------------------------------

Scene::Scene(uint64_t seed, std::unique_ptr<Clock> clockIn)
    : random(seed),
      table(std::make_shared<SlotTable>()),
      clock(clockIn ? std::move(clockIn) : std::make_unique<ManualClock>()),
      routines(time) {
    clockStart = clock->Now();
    // Two inactive roots: templates are created under `assets` and copies are put together under
    // `staging`, where no hooks run on them. The keepAcrossLoads flag stops RunSceneLoad from
    // queueing either for removal.
    assets = &NewObject("<assets>", nullptr);
    assets->activeSelf = false;
    SetActiveInHierarchy(*assets, false);
    assets->keepAcrossLoads = true;
    staging = &NewObject("<staging>", nullptr);
    staging->activeSelf = false;
    SetActiveInHierarchy(*staging, false);
    staging->keepAcrossLoads = true;
    for (auto& list : hookLists) list.reserve(256);
    systemLookups.reserve(32);
    pendingStart.reserve(256);
    pendingDestroy.reserve(64);
    destroyBatch.reserve(64);
    removalTree.reserve(64);
    graveyard.reserve(64);
    activeFlags.reserve(1024);
    routines.Reserve(64);
}

Scene::~Scene() {
    // From here Destroy returns at once, so a hook that destroys something during teardown queues
    // nothing.
    tearingDown = true;
    // Disable hooks first (listeners unsubscribe from class-wide events), then destroy hooks.
    for (auto& o : objects) {
        if (!o) continue;
        for (auto& c : o->components) {
            if (c->live) DisableComponent(*c);
        }
    }
    for (auto& o : objects) {
        if (!o) continue;
        for (auto& c : o->components) {
            if (c->created) c->OnDestroy();
        }
    }
    table->ReleaseAll();
    objects.clear();
    activeFlags.clear();
    graveyard.clear();
    // Systems go after the objects, one at a time from the back of the list.
    while (!systems.empty()) {
        systemLookups.clear();  // a system going away must not be found by the others' teardown
        systems.pop_back();
    }
}

// ---------------------------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------------------------

void Scene::Register(GameObject& object) {
    // A Ref copies the table, slot and generation set here, and one made from an object without a
    // table is empty. Registration therefore has to come before any hook can hand out a handle.
    object.scene = this;
    object.table = &table;
    object.slotIndex = table->Acquire(&object);
    object.slotGeneration = table->Generation(object.slotIndex);
}

void Scene::Register(Component& component) {
    component.scene = this;
    component.table = &table;
    component.slotIndex = table->Acquire(&component);
    component.slotGeneration = table->Generation(component.slotIndex);
}

GameObject& Scene::NewObject(std::string name, GameObject* parent) {
    // Adding to the object list could move its storage under the walk.
    if (objectWalkers > 0) {
        MisuseFatal("CreateObject or Copy while Scene::Objects() is being walked; collect what to create first");
    }
    if (parent && parent->walkers > 0) {
        MisuseFatal("an object was created under " + Describe(*parent) +
                    " while its children are being walked; create it after the loop");
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *owned;
    Register(object);
    object.objectIndex = objects.size();
    objects.push_back(std::move(owned));
    // A flag has the same index as its object; the two lists must grow and be compacted together.
    activeFlags.push_back(0);
    ++liveObjects;
    if (parent) {
        object.parent = parent;
        parent->AddChild(object);
        SetActiveInHierarchy(object, parent->activeInHierarchy);
    } else {
        SetActiveInHierarchy(object, true);
        ++hierarchyVersion;  // a new root
    }
    return object;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    if (parent && parent->scene != this) MisuseFatal("CreateObject under a parent of another scene");
    return NewObject(std::move(name), parent);
}

GameObject& Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), assets); }

void Scene::AttachComponent(GameObject& object, std::unique_ptr<Component> component, bool runHooks) {
    if (object.walkers > 0) {
        MisuseFatal("AddComponent on " + Describe(object) +
                    " while its components or children are being walked; add it after the loop");
    }
    if (object.IsDestroyPending()) {
        MisuseIgnored(&log, "AddComponent on " + Describe(object) + ", which is queued for destruction");
    }
    Component& c = *component;
    c.owner = &object;
    Register(c);
    object.components.push_back(std::move(component));
    // Copies pass false: their Ref fields still point at the originals at this moment, and
    // Activate runs the hooks once the tree is complete.
    if (runHooks && object.activeInHierarchy) {
        c.created = true;
        c.OnCreate();
        // Everything is tested again, since OnCreate may have disabled the component or
        // deactivated the object, or switched the object off and on, in which case Activate has
        // already made it live.
        if (c.enabled && object.activeInHierarchy && !c.live) EnableComponent(c);
    }
}

void Scene::SetObjectActive(GameObject& object, bool value) {
    if (&object == assets || &object == staging) return;
    if (object.activeSelf == value) return;
    object.activeSelf = value;
    // Under an inactive parent only activeSelf changes; the value takes effect when the parent is
    // activated and Activate comes down to this object.
    const bool parentActive = object.parent ? object.parent->activeInHierarchy : true;
    if (value && parentActive && !object.activeInHierarchy) Activate(object);
    if (!value && object.activeInHierarchy) Deactivate(object);
}

void Scene::Activate(GameObject& object) {
    if (!object.activeSelf || object.activeInHierarchy) return;
    // Set before any hook runs, so that a nested Activate on the same object returns at once.
    SetActiveInHierarchy(object, true);
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        if (!object.activeInHierarchy) return;  // a hook deactivated it again
        Component& c = *object.components[i];
        // A component queued for removal before it was created gets no OnCreate, and since
        // `created` stays false, no OnDestroy either.
        if (c.destroyPending && !c.created) continue;
        if (!c.created) {
            c.created = true;
            c.OnCreate();
        }
        if (c.enabled && !c.live && object.activeInHierarchy) EnableComponent(c);
    }
    object.LiveChildren();  // holes closed first: a hook that reads the children cannot shift them
    // The size is read on each turn and null entries are skipped, because a hook may add or remove
    // children during the walk.
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        if (!object.activeInHierarchy) return;
        if (GameObject* child = object.children[i]) Activate(*child);
    }
}

void Scene::Deactivate(GameObject& object) {
    if (!object.activeInHierarchy) return;
    // Cleared before the disable hooks: a component that one of them enables is then only marked
    // by SetComponentEnabled and does not go live on an object that is switching off.
    SetActiveInHierarchy(object, false);
    routines.StopAllOn(object);
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.live) DisableComponent(c);
    }
    object.LiveChildren();
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        if (GameObject* child = object.children[i]) Deactivate(*child);
    }
}

void Scene::SetObjectParent(GameObject& object, GameObject* newParent, bool keepWorldPlacement) {
    if (newParent == object.parent) return;
    if (&object == assets || &object == staging) {
        MisuseIgnored(&log, "the asset container cannot be reparented");
        return;
    }
    // A parent from the object's own tree would close a loop, and walks up or down the tree would
    // not end.
    if (newParent && object.IsSelfOrDescendant(*newParent)) {
        MisuseIgnored(&log, "SetParent would put " + Describe(object) + " under itself");
        return;
    }
    if ((object.parent && object.parent->walkers > 0) || (newParent && newParent->walkers > 0)) {
        MisuseFatal("SetParent on " + Describe(object) +
                    " while its old or new parent's children are being walked; collect them first, then reparent");
    }
    Transform& t = object.transform;
    // Read before the parent changes, since world values depend on the chain of parents.
    const glm::vec3 worldPos = t.Position();
    const glm::quat worldRot = t.Rotation();
    const glm::vec3 worldScale = t.LossyScale();

    if (object.parent) object.parent->RemoveChild(object);
    object.parent = newParent;
    if (newParent) newParent->AddChild(object);

    if (keepWorldPlacement) {
        if (newParent) {
            const Transform& pt = newParent->transform;
            t.localPosition = glm::vec3(pt.WorldToLocal() * glm::vec4(worldPos, 1.0f));
            t.localRotation = glm::normalize(glm::inverse(pt.Rotation()) * worldRot);
            const glm::vec3 ps = pt.LossyScale();
            // World scale 6 under a parent of scale 2 gives local scale 3. An axis on which the
            // parent's scale is 0 gets 0 instead of a division by zero.
            t.localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                     ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            t.localPosition = worldPos;
            t.localRotation = worldRot;
            t.localScale = worldScale;
        }
    }
    t.MarkWorldChanged();

    // Activity follows the new parent only now, when links and placement are set, so the hooks it
    // runs see the object where it ends up.
    const bool shouldBeActive = object.activeSelf && (newParent ? newParent->activeInHierarchy : true);
    if (shouldBeActive && !object.activeInHierarchy) Activate(object);
    if (!shouldBeActive && object.activeInHierarchy) Deactivate(object);
}

void Scene::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent) root = root->parent;
    if (root != &object) log.Warning("KeepAcrossLoads on " + Describe(object) + " keeps its whole tree from root " + Describe(*root));
    // RunSceneLoad looks at roots alone, so the flag has to be on the root to count.
    root->keepAcrossLoads = true;
}

// Only stores the builder. RunSceneLoad runs it near the end of a Tick, and a second call before
// then replaces the first.
void Scene::LoadScene(std::function<void(Scene&)> build) { pendingLoad = std::move(build); }

std::size_t Scene::NextActive(std::size_t from) const {
    const std::size_t count = activeFlags.size();
    // Callers pass the last index plus one, which may equal the count. With flags 0 1 0 1,
    // starting from 2 gives 3, and starting from 4 gives 4, the value for none left.
    if (from >= count) return count;
    const void* at = std::memchr(activeFlags.data() + from, 1, count - from);
    return at ? static_cast<std::size_t>(static_cast<const uint8_t*>(at) - activeFlags.data()) : count;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    if (tag.empty()) return nullptr;
    // The object is read without a null test because DestroyObjectNow clears the flag of each
    // place it empties.
    for (std::size_t i = NextActive(0); i < objects.size(); i = NextActive(i + 1)) {
        if (objects[i]->tag == tag) return objects[i].get();
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    for (std::size_t i = NextActive(0); i < objects.size(); i = NextActive(i + 1)) {
        if (objects[i]->name == name) return objects[i].get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Components: enable, disable, hook lists
// ---------------------------------------------------------------------------------------------

void Scene::SetComponentEnabled(Component& c, bool value) {
    if (c.enabled == value) return;
    c.enabled = value;
    // Without a created component on an active object only the wish is recorded; Activate or
    // AttachComponent reads it later.
    if (!c.created || !c.owner->activeInHierarchy) return;
    if (value && !c.live) EnableComponent(c);
    if (!value && c.live) DisableComponent(c);
}

void Scene::EnableComponent(Component& c) {
    // Set before the hook, so that a disable from inside OnEnable is carried out and seen by the
    // test below.
    c.live = true;
    c.OnEnable();
    if (!c.live) return;  // OnEnable disabled it again
    // A component that has had its OnStart goes straight back to the hook lists. A new one waits
    // in the queue, and startQueued keeps it from entering twice when it is disabled and enabled
    // again before RunStarts.
    if (c.started) {
        AddToHookLists(c);
    } else if (!c.startQueued) {
        c.startQueued = true;
        c.startSlot = static_cast<uint32_t>(pendingStart.size());
        pendingStart.push_back(&c);
    }
}

void Scene::DisableComponent(Component& c) {
    // Cleared before OnDisable, so that disabling it again from inside the hook does nothing.
    c.live = false;
    RemoveFromHookLists(c);
    c.OnDisable();
}

void Scene::AddToHookLists(Component& c) {
    const uint32_t mask = c.HookMask();
    // The position in this array is the number of the list in hookLists and of the entry in
    // hookIndex.
    const uint32_t bits[3] = {kHookPhysicsStep, kHookFrame, kHookLateFrame};
    for (int k = 0; k < 3; ++k) {
        // An index of -1 means not listed. Skipping a listed component keeps it from being called
        // twice in one walk.
        if (!(mask & bits[k]) || c.hookIndex[k] >= 0) continue;
        c.hookIndex[k] = static_cast<int32_t>(hookLists[k].size());
        hookLists[k].push_back(&c);
    }
}

void Scene::RemoveFromHookLists(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.hookIndex[k] < 0) continue;
        // Nulled, not erased: erasing would shift later entries, and a walk in progress would miss
        // one while the stored indexes went wrong.
        hookLists[k][static_cast<std::size_t>(c.hookIndex[k])] = nullptr;
        c.hookIndex[k] = -1;
        hookListDirty[k] = true;
    }
}

void Scene::CompactHookList(int k) {
    // During a walk the dirty mark stays set, so a later call still closes the gaps.
    if (!hookListDirty[k] || hookListWalkers[k] > 0) return;
    auto& list = hookLists[k];
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Component* c = list[i]) {
            // In a list of A, null, C, the component C moves from 2 to 1 and its stored index
            // moves with it; RemoveFromHookLists would otherwise null another component's entry.
            c->hookIndex[k] = static_cast<int32_t>(out);
            list[out++] = c;
        }
    }
    list.resize(out);
    hookListDirty[k] = false;
}

void Scene::RunHookList(int k, void (Component::*hook)()) {
    auto& list = hookLists[k];
    // Fixed before the first call: what a hook adds lands behind `count` and is first called in a
    // later walk, while what it removes is null before its turn. The list may grow meanwhile,
    // which is why it is indexed and not iterated.
    const std::size_t count = list.size();
    ++hookListWalkers[k];
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) (c->*hook)();
    }
    --hookListWalkers[k];
    CompactHookList(k);
}

void Scene::ForgetPendingStart(Component& c) {
    if (!c.startQueued) return;
    // The queue holds plain pointers, so the entry must be emptied before the component is freed.
    pendingStart[c.startSlot] = nullptr;
    c.startQueued = false;
}

void Scene::RunStarts() {
    // The size is read on each turn, so components that go live inside an OnStart are started in
    // this same pass.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        if (!c) continue;
        pendingStart[i] = nullptr;
        c->startQueued = false;
        // One that was disabled while it waited leaves the queue unstarted, and its next
        // EnableComponent queues it again.
        if (c->started || !c->live) continue;
        c->started = true;
        c->OnStart();
        // OnStart may have disabled it. If it was disabled and enabled again there, it is already
        // listed and this adds nothing.
        if (c->live) AddToHookLists(*c);
    }
    pendingStart.clear();
}

// ---------------------------------------------------------------------------------------------
// Copies
// ---------------------------------------------------------------------------------------------

// Points the Ref fields of copied components at the copies of their targets. Each original
// copied in this round carries a note of its copy, so a reference costs its own look-up alone.
class CopyRemapper : public RefVisitor {
public:
    CopyRemapper(const SlotTable* table, uint64_t round) : table(table), round(round) {}
    void Visit(RefBase& ref) override {
        // Leaves empty handles and those of another scene's table as they are.
        if (ref.table.get() != table) return;
        // Only a live handle names the original now in its slot; a dead one stays as it is.
        const SceneObject* target = ref.Target();
        // A target outside the copied tree has no note from this round, so the copy keeps pointing
        // at the same object as the original does.
        if (!target || target->copyRound != round) return;
        ref = RefBase(target->lastCopy);
    }

private:
    const SlotTable* table;
    uint64_t round;
};

void Scene::NoteCopy(const SceneObject& original, SceneObject& copy) {
    // The round number makes clearing unnecessary: notes left by an earlier copy no longer match
    // and are not followed.
    original.copyRound = copyRound;
    original.lastCopy = &copy;
}

GameObject& Scene::CopyTree(const GameObject& source, GameObject* parent) {
    GameObject& copy = NewObject(source.name, parent);
    copy.tag = source.tag;
    copy.layer = source.layer;
    copy.activeSelf = source.activeSelf;
    // Kept inactive even when the source is active; SetObjectParent activates the root at the end
    // of Copy, and activation spreads from there.
    SetActiveInHierarchy(copy, false);
    // A new transform already carries a fresh stamp: nothing has read it before these values.
    copy.transform.localPosition = source.transform.localPosition;
    copy.transform.localRotation = source.transform.localRotation;
    copy.transform.localScale = source.transform.localScale;
    NoteCopy(source, copy);
    const GameObject::ChildList& children = source.LiveChildren();
    copy.components.reserve(source.components.size());
    copy.children.reserve(children.size());
    for (const auto& c : source.components) {
        std::unique_ptr<Component> clone = c->Clone();
        NoteCopy(*c, *clone);
        // Gathered for Copy, which can visit the references only when the whole tree has its
        // notes.
        copiedComponents.push_back(clone.get());
        AttachComponent(copy, std::move(clone), false);
    }
    for (const GameObject* child : children) CopyTree(*child, &copy);
    return copy;
}

GameObject& Scene::Copy(const GameObject& original, GameObject* parent) {
    if (original.scene != this) MisuseFatal("Copy of an object from another scene");
    ++copyRound;
    copiedComponents.clear();
    // Building under `staging` also keeps the source tree unchanged while it is walked, so an
    // object can be copied under itself without the copy being copied in turn.
    GameObject& root = CopyTree(original, staging);
    // The references of the copied components, in the order they were copied.
    CopyRemapper remapper(table.get(), copyRound);
    // Runs after the whole tree is copied, since a component may refer to an object that is copied
    // after it.
    for (Component* c : copiedComponents) c->VisitRefs(remapper);
    copiedComponents.clear();
    // Without a parent the copy takes the original's world placement. With one it keeps the local
    // values, and so stands to its new parent as the original stands to its own.
    if (!parent) {
        root.transform.localPosition = original.transform.Position();
        root.transform.localRotation = original.transform.Rotation();
        root.transform.localScale = original.transform.LossyScale();
    }
    SetObjectParent(root, parent, false);  // leaves the staging area; activates when it lands active
    return root;
}

GameObject& Scene::Copy(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    GameObject& root = Copy(original, parent);
    root.transform.SetPositionAndRotation(position, rotation);
    return root;
}

// ---------------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
    if (tearingDown) return;
    if (&object == assets || &object == staging) {
        MisuseIgnored(&log, "the asset container cannot be destroyed");
        return;
    }
    if (object.destroyPending) {
        MisuseIgnored(&log, "Destroy(" + Describe(object) +
                                ") called twice; it is already queued for the end of this frame. "
                                "Check IsDestroyPending() or keep one owner of the object");
        return;
    }
    object.destroyPending = true;
    // Queued as a handle, not a pointer: when a parent in the same batch is removed first, the
    // handle is dead and FlushDestroyed skips the entry. The flag tells it which type to cast to.
    pendingDestroy.push_back(PendingRemoval{Ref<SceneObject>(static_cast<SceneObject*>(&object)), true});
}

void Scene::Destroy(Component& component) {
    if (tearingDown) return;
    if (component.destroyPending) {
        MisuseIgnored(&log, "Destroy of a " + std::string(component.TypeName()) + " on " +
                                Describe(*component.owner) +
                                " called twice; it is already queued for the end of this frame");
        return;
    }
    component.destroyPending = true;
    pendingDestroy.push_back(PendingRemoval{Ref<SceneObject>(static_cast<SceneObject*>(&component)), false});
}

void Scene::Destroy(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    if (!o) {
        MisuseIgnored(&log, object.IsEmpty() ? "Destroy of an empty Ref<GameObject>"
                                             : "Destroy of a Ref<GameObject> whose object is already gone; "
                                               "test the handle first (if (ref) ...)");
        return;
    }
    Destroy(*o);
}

void Scene::FreeGraveyardSlice() {
    const std::size_t backlog = graveyard.size() - graveyardFreed;
    if (backlog == 0) return;
    // At least kFreedPerFrame objects go, and a share of the backlog when that is more, so a large
    // backlog shrinks faster; the outer limit keeps the slice within what is left.
    const std::size_t slice = std::min(backlog, std::max(kFreedPerFrame, backlog / kGraveyardFrames));
    for (std::size_t i = 0; i < slice; ++i) graveyard[graveyardFreed++].reset();
    if (graveyardFreed == graveyard.size()) {
        graveyard.clear();  // keeps its capacity
        graveyardFreed = 0;
    } else if (graveyardFreed * 2 >= graveyard.size()) {
        // Removals every frame never let it run empty: the freed front goes, so that the list
        // stays as long as what waits.
        graveyard.erase(graveyard.begin(), graveyard.begin() + static_cast<std::ptrdiff_t>(graveyardFreed));
        // With 50 of 100 entries freed, the 50 still waiting now begin at 0. Erasing only from the
        // halfway point on means that no more entries are moved than were freed.
        graveyardFreed = 0;
    }
}

void Scene::FlushDestroyed() {
    // What earlier frames removed is freed first, a slice a frame, so that a frame that removes
    // a whole level does not also pay for handing all of its memory back.
    FreeGraveyardSlice();
    // Disable and destroy hooks may queue more removals; the loop takes them in this same flush.
    while (!pendingDestroy.empty()) {
        // Swapped out so that hooks add to an empty queue and not to the batch being walked.
        destroyBatch.swap(pendingDestroy);
        // One scratch list for the trees of the batch (hooks only queue more, they never nest).
        std::vector<GameObject*> tree = std::move(removalTree);
        for (PendingRemoval& removal : destroyBatch) {
            SceneObject* target = removal.target.Get();
            if (!target) continue;  // already removed with its parent
            if (removal.isObject) {
                DestroyObjectNow(*static_cast<GameObject*>(target), tree);
            } else {
                DestroyComponentNow(*static_cast<Component*>(target));
            }
        }
        removalTree = std::move(tree);
        destroyBatch.clear();
    }
    // Once per flush: the holes left in the object list and the hook lists are closed.
    if (objectsNeedCompact && objectWalkers == 0) {
        // Objects before the first hole keep their places and are not read.
        std::size_t out = firstObjectHole;
        for (std::size_t i = firstObjectHole; i < objects.size(); ++i) {
            if (!objects[i]) continue;
            // Index, flag and pointer move as one. With a stale index DestroyObjectNow would take
            // a different object out of the list.
            objects[i]->objectIndex = out;
            activeFlags[out] = activeFlags[i];
            if (out != i) objects[out] = std::move(objects[i]);
            ++out;
        }
        objects.resize(out);
        activeFlags.resize(out);
        // The largest value stands for no hole, so the next removal's std::min takes its own
        // index.
        firstObjectHole = std::numeric_limits<std::size_t>::max();
        objectsNeedCompact = false;
    }
    for (int k = 0; k < 3; ++k) CompactHookList(k);
}

namespace {
// Puts each parent ahead of its children, the order in which DestroyObjectNow runs the hooks.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (int i = 0; i < root.ChildCount(); ++i) CollectTree(root.Child(i), out);
}
}  // namespace

void Scene::DestroyObjectNow(GameObject& object, std::vector<GameObject*>& tree) {
    if (objectWalkers > 0) MisuseFatal("an object was removed while Scene::Objects() is being walked");
    if (object.parent && object.parent->walkers > 0) {
        MisuseFatal(Describe(object) + " was removed while its parent's children are being walked");
    }
    tree.clear();
    CollectTree(object, tree);
    // Remembered so that a change of shape made by the hooks below can be told from an unchanged
    // tree.
    const uint64_t shapeBeforeHooks = hierarchyVersion;
    // Disable hooks of the whole tree, parent first, then destroy hooks, then removal.
    for (GameObject* o : tree) {
        if (o->activeInHierarchy) {
            SetActiveInHierarchy(*o, false);
            routines.StopAllOn(*o);
            for (std::size_t i = 0; i < o->components.size(); ++i) {
                if (o->components[i]->live) DisableComponent(*o->components[i]);
            }
        }
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.created) {
                // Cleared before the call, so that OnDestroy cannot run twice for one component.
                c.created = false;
                c.OnDestroy();
            }
        }
    }
    // Hooks may have added or moved objects; remove the tree as it stands now (collected again
    // only when some tree changed shape meanwhile).
    if (hierarchyVersion != shapeBeforeHooks) {
        tree.clear();
        CollectTree(object, tree);
    }
    // Only the top of the tree is unlinked; the links inside it go away together with its objects.
    if (object.parent) {
        object.parent->RemoveChild(object);
        object.parent = nullptr;
    } else {
        ++hierarchyVersion;  // a root went away
    }
    // Each object knows its place in the list: removal costs the size of the tree only. The
    // memory goes to the graveyard, freed over the next frames (FreeGraveyardSlice).
    for (GameObject* o : tree) {
        // Done once more because the hooks may have started routines since the first stop.
        routines.StopAllOn(*o);
        for (auto& c : o->components) {
            // The start queue, the hook lists and the slot table all point at the component, so it
            // leaves all three before its memory is handed on.
            ForgetPendingStart(*c);
            RemoveFromHookLists(*c);
            table->Release(c->slotIndex);
        }
        table->Release(o->slotIndex);
        activeFlags[o->objectIndex] = 0;
        firstObjectHole = std::min(firstObjectHole, o->objectIndex);
        graveyard.push_back(std::move(objects[o->objectIndex]));
        objectsNeedCompact = true;
        --liveObjects;
    }
}

void Scene::DestroyComponentNow(Component& c) {
    GameObject& o = *c.owner;
    if (c.live) DisableComponent(c);
    routines.StopAllOf(c);
    if (c.created) {
        c.created = false;
        c.OnDestroy();
    }
    // Follows the hooks, since either of them may have enabled the component again and so put it
    // back in the queue or the lists.
    ForgetPendingStart(c);
    RemoveFromHookLists(c);
    table->Release(c.slotIndex);
    auto it = std::find_if(o.components.begin(), o.components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    // A single component is freed right here; only whole objects pass through the graveyard.
    if (it != o.components.end()) o.components.erase(it);
}

void Scene::RunSceneLoad() {
    if (!pendingLoad) return;
    // Taken out before it runs, so that a LoadScene call made while building is kept for the next
    // frame.
    auto build = std::move(pendingLoad);
    pendingLoad = nullptr;
    std::vector<GameObject*> roots;
    for (const auto& o : objects) {
        if (o && !o->parent && !o->keepAcrossLoads && !o->destroyPending) roots.push_back(o.get());
    }
    for (GameObject* r : roots) Destroy(*r);
    // The old trees leave before the builder runs, so its look-ups by name or tag cannot find
    // them.
    FlushDestroyed();
    build(*this);
}

// ---------------------------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------------------------

void Scene::RunPhysicsSteps() {
    physicsAccumulator += time.frameTime;
    const double step = time.physicsStep;
    if (step <= 0.0) return;
    const float frameTime = time.frameTime;
    int steps = 0;
    // The small allowance counts a step that rounding left a hair short. With a step of 0.02, a
    // frame of 0.05 runs two steps and carries about 0.01 over.
    while (physicsAccumulator + 1e-9 >= step && steps < time.maxPhysicsStepsPerFrame) {
        physicsAccumulator -= step;
        ++steps;
        // Hooks that read frameTime during a physics step see the step length; the frame's own
        // value is put back after each step.
        time.frameTime = time.physicsStep;
        RunHookList(kListPhysics, &Component::OnPhysicsStep);
        for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnPhysicsStep(*this, time.physicsStep);
        time.frameTime = frameTime;
    }
    // Past the cap the remaining time is dropped so that a long stall cannot snowball.
    if (physicsAccumulator >= step) physicsAccumulator = 0.0;
    // The allowance can leave a tiny negative rest, which is set to zero.
    if (physicsAccumulator < 0.0) physicsAccumulator = 0.0;
}

void Scene::Tick(float frameSeconds) {
    if (!(frameSeconds >= 0.0f)) frameSeconds = 0.0f;  // also catches NaN
    clock->AdvanceFrame(frameSeconds);
    ++time.frameCount;
    time.unscaledFrameTime = frameSeconds;
    // A negative or NaN scale counts as 0, so scaled time stops but does not run backwards.
    const float scale = time.timeScale > 0.0f ? time.timeScale : 0.0f;
    // The cap comes before the scale: a frame of 0.5 with a maximum of 0.1 and a scale of 2 gives
    // 0.2.
    time.frameTime = std::min(frameSeconds, time.maxFrameTime) * scale;
    time.sinceStart += time.frameTime;
    time.realSinceStart = clock->Now() - clockStart;

    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnFrameBegin(*this);  // 1
    // Ahead of the physics and frame hooks, so that a component has had OnStart before its first
    // call. One enabled later in the frame waits for the next Tick.
    RunStarts();                                                                        // 2
    RunPhysicsSteps();                                                                  // 3
    RunHookList(kListFrame, &Component::OnFrame);                                       // 4
    routines.ResumeFramePhase();
    RunHookList(kListLate, &Component::OnLateFrame);                                    // 5
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnRender(*this);       // 6
    routines.ResumeEndOfFramePhase();                                                   // 7
    FlushDestroyed();                                                                   // 8
    // Placed after the hooks and routines of the frame, so none of them sees the scene replaced
    // halfway through.
    RunSceneLoad();
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnFrameEnd(*this);
}

void Scene::Suspend() {
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->OnSuspend(*this);
}

void Scene::RequestDebugPause() {
    if constexpr (kDevelopmentBuild) {
        debugPaused = true;
        log.Info("debug pause requested");
    } else {
        log.Debug("debug pause requested (ignored outside development builds)");
    }
}

}  // namespace pindrow
