// The snapshot of an object's subtree and bringing it back.
#include "EditorUI/Editing/ObjectSnapshot.h"

#include "Core/GameObject.h"
#include "Graphics/Sprite.h"

namespace KestrinEngine {

// The recursion keeps the hierarchy in children_: each child becomes a snapshot of its own and is
// not attached to copy_.
ObjectSnapshot::ObjectSnapshot(const GameObject& object) : copy_(std::make_unique<GameObject>(object.GetName()))
{
    copy_->CopyFrom(object);
    children_.reserve(object.GetChildren().size());
    for (const GameObject* child : object.GetChildren())
        children_.emplace_back(*child);
}

// These are defaulted here because destroying the unique_ptr needs the full GameObject type, which
// the header only declares.
ObjectSnapshot::~ObjectSnapshot() = default;
ObjectSnapshot::ObjectSnapshot(ObjectSnapshot&&) noexcept = default;
ObjectSnapshot& ObjectSnapshot::operator=(ObjectSnapshot&&) noexcept = default;

const std::string& ObjectSnapshot::Name() const
{
    return copy_->GetName();
}

int ObjectSnapshot::ObjectCount() const
{
    int count = 1;
    for (const ObjectSnapshot& child : children_)
        count += child.ObjectCount();
    return count;
}

// The snapshot is only read, so it can be restored again, and each call makes new objects.
GameObject* ObjectSnapshot::Restore(GameObject& parent, Graphics::Shader* minimalShader) const
{
    auto* made = new GameObject(copy_->GetName());
    parent.AddChild(made);
    made->CopyFrom(*copy_);
    if (Sprite* sprite = made->GetComponent<Sprite>(); sprite && minimalShader)
        sprite->SetShaderResource(minimalShader);
    made->SendAwake();
    // Going through children_ in its stored order gives the children their original order under
    // the new parent.
    for (const ObjectSnapshot& child : children_)
        child.Restore(*made, minimalShader);
    return made;
}

} // namespace KestrinEngine
