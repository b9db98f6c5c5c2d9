// GameObject: tree operations, copying, searches and the slot table.
#include "Core/GameObject.h"

#include "Core/ComponentDescriptor.h"
#include "Core/EventListener.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Platform/Lua/LifetimeRegistry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace KestrinEngine {

// Keeps a tree in which each parent owns and deletes its children, and gives each object a table
// of owned components with one slot per type id. Removal has two phases: Delete only marks a
// subtree, and a later DestroyMarked on an ancestor sends Destruction and frees what is marked.
// Searches for the closest object look among siblings and share one loop that takes a filter.
// Script components are reached by name through functions that SetScriptComponentAccess must
// install first.
std::int32_t nextObjectId = 0;

namespace {

GameObject::ScriptComponentAccess scriptAccess{}; // installed once at start-up

// Children with exactly these names are spared by MarkChildrenForDestruction.
bool IsToolObjectName(const std::string& name)
{
    return name == "ToolObject" || name == "MouseDebug";
}

} // namespace

namespace Detail {

// A dependency whose name has no descriptor counts as unmet, the same as one whose slot is empty.
bool DependencyMet(const ComponentDependency* dependency, const GameObject* object)
{
    const ComponentDescriptor* type = FindComponentDescriptor(dependency->name);
    return type && object->GetComponentById(type->typeId()) != nullptr;
}

} // namespace Detail

GameObject::GameObject(const std::string& name) : name_(name), id_(nextObjectId++)
{
    // Script handles to this object check that it still exists (see LifetimeRegistry).
    Lua::LifetimeRegistry::Begin(this);
    AddComponent<Transform>();
    markedForDestruction_ = false;
    serialize_ = true;
}

GameObject::~GameObject()
{
    // Children are deleted before this object's components, so their destructors can still reach
    // the parent's components. Objects freed this way get no Destruction event; DestroyMarked is
    // what sends it.
    const std::size_t count = children_.size();
    for (std::size_t i = 0; i < count; ++i)
        delete children_[i];
    children_.clear();
    DestroyComponents();
    // Last, so that scripts destroyed with the components can still use their Owner.
    Lua::LifetimeRegistry::End(this);
}

bool GameObject::IsDependedOn(std::string_view typeName) const
{
    // Only types present on this object count: for each filled slot the linked list of its
    // requirements is walked until one names the type.
    for (const ComponentDescriptor& type : ComponentDescriptors()) {
        if (!GetComponentById(type.typeId()))
            continue;
        for (const ComponentDependency* node = type.requirements(); node; node = node->next)
            if (node->name == typeName)
                return true;
    }
    return false;
}

GameObject& GameObject::CopyFrom(const GameObject& source)
{
    // Each registered type copies its own component. The id, the parent and the children are not
    // assigned here, so the object keeps its identity and its place in the tree.
    for (const ComponentDescriptor& type : ComponentDescriptors())
        type.copy(*this, source);
    if (&source != this)
        name_ = source.name_;
    serialize_ = source.serialize_;
    return *this;
}

GameObject* GameObject::AddChild(GameObject* child)
{
    if (!child) {
        LogMessage("AddChild was given no object", Warning);
        return nullptr;
    }
    // Walks from this object up to the root. Accepting an ancestor as a child would close a loop,
    // and the recursive Delete and destructor would then never end.
    for (const GameObject* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            LogMessage("Object \"" + child->name_ + "\" cannot become a child of itself or of its own descendant",
                       Warning);
            return nullptr;
        }
    }
    {
        std::lock_guard<std::mutex> lock(parentLock_);
        // Out of the old parent's list first, or the child would be owned, and deleted, twice.
        if (child->parent_)
            child->parent_->RemoveChild(child);
        // An object without a parent is the space of its children; deeper objects pass on their
        // own. Under a root R, child A gets R, and a child added to A gets R as well.
        child->space_ = parent_ ? space_ : this;
        child->parent_ = this;
    }
    std::lock_guard<std::mutex> lock(childrenLock_);
    children_.push_back(child);
    return child;
}

void GameObject::RemoveChild(GameObject* child)
{
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            // The last child fills the gap, so the order can change: removing B from A, B, C, D
            // leaves A, D, C. The child is neither deleted nor told, and one that is not in the
            // list is ignored.
            children_[i] = children_.back();
            children_.pop_back();
            return;
        }
    }
}

void GameObject::SetParent(GameObject* parent)
{
    if (!parent) {
        LogMessage("Object \"" + name_ + "\" cannot be left without a parent; it stays where it is", Warning);
        return;
    }
    // AddChild takes this object out of its current parent's list first.
    if (!parent->AddChild(this))
        return;
    std::lock_guard<std::mutex> lock(parentLock_);
    parent_ = parent;
}

void GameObject::Delete()
{
    // Nothing is freed here, so the object and its components stay usable until DestroyMarked
    // reaches them.
    markedForDestruction_ = true;
    const std::size_t count = children_.size();
    for (std::size_t i = 0; i < count; ++i)
        children_[i]->Delete();
}

void GameObject::MarkChildrenForDestruction()
{
    // The name test covers direct children only. A spared child keeps its whole subtree unmarked,
    // while an object of such a name deeper under another child is marked with it.
    for (GameObject* child : children_) {
        if (IsToolObjectName(child->name_))
            continue;
        child->Delete();
    }
}

void GameObject::DestroyMarked()
{
    // The marked children leave the list in one pass that keeps the order of those that stay; each then, in
    // order, has its own marked children destroyed, receives Destruction and is deleted. Taking them out one
    // at a time would move the rest of the list each time, and a level switch would take time in the square
    // of the level's size. Handlers may mark or add children meanwhile: those are seen by the next round.
    for (;;) {
        // Unmarked children stay, but marked objects may lie below them. The loop goes by index
        // because handlers run inside it and may add to this list, which would invalidate
        // iterators.
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->markedForDestruction_)
                children_[i]->DestroyMarked();
        std::vector<GameObject*> doomed;
        {
            // The lock covers only the split of the list. It must be free again before handlers
            // run, since AddChild takes the same non-recursive mutex. With B and D marked, A, B,
            // C, D becomes A, C, and B, D are doomed.
            std::lock_guard<std::mutex> lock(childrenLock_);
            const auto kept = std::stable_partition(children_.begin(), children_.end(), [](const GameObject* child) {
                return !child->markedForDestruction_;
            });
            doomed.assign(kept, children_.end());
            children_.erase(kept, children_.end());
        }
        if (doomed.empty())
            return;
        for (GameObject* child : doomed) {
            child->DestroyMarked();
            Events::Destruction event{this};
            // The child has left the list but still points here as its parent. If a handler moves
            // it elsewhere, AddChild calls RemoveChild on this object, which finds nothing and
            // changes nothing.
            Events::SendEvent(child, event);
            // A handler may have given the child to another parent, which now owns it.
            if (child->parent_ == this)
                delete child;
        }
    }
}

void GameObject::DestroyComponents()
{
    // Event listeners go in a second pass, because component destructors disconnect from them and
    // need them alive. Slots emptied in the first pass are null by then, and deleting null does
    // nothing.
    for (Component*& slot : components_) {
        if (slot && !slot->IsEventListener()) {
            delete slot;
            slot = nullptr;
        }
    }
    for (Component*& slot : components_) {
        delete slot;
        slot = nullptr;
    }
}

GameObject* GameObject::FindChild(const std::string& name) const
{
    // Looks at direct children only; among equal names the first in the list wins.
    for (GameObject* child : children_)
        if (child->name_ == name)
            return child;
    return nullptr;
}

GameObject* GameObject::FindChildByID(std::int32_t id) const
{
    for (GameObject* child : children_)
        if (child->id_ == id)
            return child;
    return nullptr;
}

GameObject* GameObject::FindClosestObjectWhere(const std::function<bool(GameObject&)>& filter) const
{
    if (!parent_)
        return nullptr;
    const Transform* own = GetComponent<Transform>();
    if (!own)
        return nullptr;
    GameObject* best = nullptr;
    float bestMeasure = FLT_MAX;
    // Distance is compared as the square of x and y, leaving z out, so no root is needed: offsets
    // (3, 4) and (0, 6) give 25 and 36, and the first wins. On a tie the earlier sibling stays.
    // The filter runs only on candidates that have a Transform, and filters may rely on that.
    for (GameObject* candidate : parent_->children_) {
        if (candidate == this)
            continue;
        const Transform* transform = candidate->GetComponent<Transform>();
        if (!transform || !filter(*candidate))
            continue;
        const float dx = transform->translation_.x - own->translation_.x;
        const float dy = transform->translation_.y - own->translation_.y;
        const float measure = dx * dx + dy * dy;
        if (measure < bestMeasure) {
            bestMeasure = measure;
            best = candidate;
        }
    }
    return best;
}

GameObject* GameObject::FindClosestObject() const
{
    return FindClosestObjectWhere([](GameObject&) { return true; });
}

GameObject* GameObject::FindClosestObjectWithinZ(float zLimit) const
{
    // The 0 only avoids reading a missing Transform; the search returns null in that case anyway.
    // With z at 5 and a limit of 2, candidates from 3 to 7 pass, both ends included.
    const float z = GetComponent<Transform>() ? GetComponent<Transform>()->translation_.z : 0.0f;
    return FindClosestObjectWhere([&](GameObject& candidate) {
        return std::fabs(candidate.GetComponent<Transform>()->translation_.z - z) <= zLimit;
    });
}

GameObject* GameObject::FindClosestObjectWithLuaComponent(const std::string& scriptName) const
{
    return FindClosestObjectWhere([&](GameObject& candidate) { return !candidate.GetComponent(scriptName).IsNil(); });
}

void GameObject::SetScriptComponentAccess(const ScriptComponentAccess& access)
{
    scriptAccess = access;
}

Lua::LuaRef GameObject::AddComponent(const std::string& scriptName)
{
    assert(scriptAccess.add && "script components used before the start-up registrations");
    return scriptAccess.add(*this, scriptName);
}

Lua::LuaRef GameObject::GetComponent(const std::string& scriptName)
{
    assert(scriptAccess.get && "script components used before the start-up registrations");
    return scriptAccess.get(*this, scriptName);
}

void GameObject::RemoveComponent(const std::string& scriptName)
{
    assert(scriptAccess.remove && "script components used before the start-up registrations");
    scriptAccess.remove(*this, scriptName);
}

glm::vec3 GameObject::RotateVector(const glm::vec3& vector, float degrees) const
{
    // Rotates in the xy plane through length and angle; z passes unchanged. (1, 0) turned by 90
    // degrees gives x near 0 and y near 1, and the snap below makes x exactly 0. The snap is
    // absolute, so a vector shorter than 0.1 comes back with x and y both 0.
    const float length = std::sqrt(vector.x * vector.x + vector.y * vector.y);
    float angle = static_cast<float>(std::atan2(static_cast<double>(vector.y), static_cast<double>(vector.x))) *
                  180.0f / 3.14159f;
    angle += degrees;
    angle = angle * 3.14159f / 180.0f;
    float x = std::cos(angle) * length;
    float y = std::sin(angle) * length;
    if (x > -0.1f && x < 0.1f)
        x = 0.0f;
    if (y > -0.1f && y < 0.1f)
        y = 0.0f;
    return glm::vec3(x, y, vector.z);
}

void GameObject::SendAwake()
{
    // Reaches this object's own listener, not its children. That listener forgets its subscribers
    // after delivery, so a second call is heard only by those connected since.
    Events::Awake event;
    Events::SendEvent(this, event);
}

Component* GameObject::GetComponentById(int typeId) const
{
    CheckSlot(typeId);
    return components_[typeId];
}

void GameObject::StoreComponent(int typeId, Component* component)
{
    CheckSlot(typeId);
    Component* previous = nullptr;
    {
        // The old component is deleted after the lock is released, so its destructor does not run
        // while the slot table is locked. Storing the pointer already held deletes nothing, and
        // storing null empties the slot.
        std::lock_guard<std::mutex> lock(componentsLock_);
        previous = components_[typeId];
        components_[typeId] = component;
    }
    if (previous != component)
        delete previous;
}

void GameObject::RemoveComponentById(int typeId)
{
    StoreComponent(typeId, nullptr);
}

} // namespace KestrinEngine
