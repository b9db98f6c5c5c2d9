// ObjectSnapshot: a copy of an object and of its whole subtree, kept outside every space, from which the
// editor can bring a deleted object back. Each copy is a plain GameObject that stands in no space, so its
// components subscribe to nothing that draws or updates; the snapshot owns and frees them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

class GameObject;
namespace Graphics {
class Shader;
}

class ObjectSnapshot {
public:
    // Copies the object's components, name and save flag, and those of each descendant, in child order.
    explicit ObjectSnapshot(const GameObject& object);
    ~ObjectSnapshot();
    ObjectSnapshot(ObjectSnapshot&&) noexcept;
    ObjectSnapshot& operator=(ObjectSnapshot&&) noexcept;

    const std::string& Name() const;
    // The number of objects held: the object and its descendants.
    int ObjectCount() const;

    // Makes the object again as the last child of `parent`, with its descendants below it, and returns it.
    // Each object is attached before its components are copied, so that they are made in the parent's space;
    // each sprite then draws with `minimalShader` (when given) and each object is woken, parents first.
    GameObject* Restore(GameObject& parent, Graphics::Shader* minimalShader) const;

private:
    std::unique_ptr<GameObject> copy_;
    std::vector<ObjectSnapshot> children_;
};

} // namespace KestrinEngine
