// Transform: places an object in the world. A position whose z is the drawing depth, a rotation about the
// z axis in radians and a 2D scale that is the object's size in world units. Flat: a parent's transform is
// never combined into it. The object-to-world matrix T * R * S is cached until a field changes.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <mutex>

namespace KestrinEngine {

class Transform : public Component {
public:
    explicit Transform(GameObject* owner, const glm::vec3& translation = glm::vec3(0.0f), float rotation = 0.0f,
                       const glm::vec2& scale = glm::vec2(1.0f));
    ~Transform() override;

    // The object-to-world matrix; rebuilt only after a change.
    glm::mat4 GetMatrix();

    glm::vec3 GetTranslation() const { return translation_; }
    void SetTranslation(const glm::vec3& translation);
    void SetX(float x);
    void SetY(float y);
    void SetZ(float z);
    // Adds the offset; returns the new translation.
    glm::vec3 Translate(const glm::vec3& offset);

    float GetRotation() const { return rotation_; }
    void SetRotation(const float& rotation);
    // Adds the angle (radians, never wrapped); returns the new rotation.
    float Rotate(const float& angle);

    const glm::vec2& GetScale() const { return scale_; }
    void SetScale(const glm::vec2& scale);
    void SetScaleX(float x);
    void SetScaleY(float y);
    // Adds the amount to the scale (an addition, not a multiplication); returns the scale.
    glm::vec2& ScaleBy(const glm::vec2& amount);

    // Copies translation, rotation and scale.
    void CopyFrom(const Transform& other);

    // Marks the cached matrix stale; for code that writes the fields directly.
    void InvalidateMatrix() { matrixValid_ = false; }

    static void Register(ComponentRegistration<Transform>& registration);
    // Registers the Lua class Transform, derived from Component (wrap_Transform.cpp).
    static void BindLua(lua_State* L);

    glm::vec3 translation_;
    float rotation_;
    glm::vec2 scale_;

private:
    // Stores one part of the transform and marks the matrix for rebuilding; answers the part.
    template <typename T>
    T& Change(T& part, const T& value)
    {
        part = value;
        matrixValid_ = false;
        return part;
    }

    std::mutex rotationLock_;
    std::mutex scaleLock_;
    glm::mat4 matrix_;
    bool matrixValid_ = false;
};

} // namespace KestrinEngine
