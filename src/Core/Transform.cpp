// Transform.
#include "Core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace KestrinEngine {

// Scripts and engine code change the transform through setters that end in Change, which stores
// one part and marks the cached matrix stale. GetMatrix pays for the rebuild on the next read, so
// several setters in a row cost one rebuild. The flag starts false, so the identity given to
// matrix_ here is never handed out.
Transform::Transform(GameObject* owner, const glm::vec3& translation, float rotation, const glm::vec2& scale)
    : Component(owner)
    , translation_(translation)
    , rotation_(rotation)
    , scale_(scale)
    , matrix_(1.0f)
{
}

Transform::~Transform() = default;

glm::mat4 Transform::GetMatrix()
{
    if (matrixValid_)
        return matrix_;
    // glm multiplies each step on the right, so a point is scaled first, then rotated, then moved.
    // With scale (2, 1), a quarter turn and translation (5, 0, 0), the point (1, 0) becomes (2,
    // 0), then (0, 2), then (5, 2).
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), translation_);
    matrix = glm::rotate(matrix, rotation_, glm::vec3(0.0f, 0.0f, 1.0f));
    matrix = glm::scale(matrix, glm::vec3(scale_.x, scale_.y, 1.0f));
    matrix_ = matrix;
    matrixValid_ = true;
    return matrix_;
}

void Transform::SetTranslation(const glm::vec3& translation)
{
    Change(translation_, translation);
}

void Transform::SetX(float x)
{
    Change(translation_.x, x);
}

void Transform::SetY(float y)
{
    Change(translation_.y, y);
}

void Transform::SetZ(float z)
{
    Change(translation_.z, z);
}

glm::vec3 Transform::Translate(const glm::vec3& offset)
{
    return Change(translation_, translation_ + offset);
}

void Transform::SetRotation(const float& rotation)
{
    Change(rotation_, rotation);
}

float Transform::Rotate(const float& angle)
{
    // Reading the old angle and storing the sum happen under one lock, so two Rotate calls cannot
    // both add to the same old value.
    std::lock_guard<std::mutex> lock(rotationLock_);
    return Change(rotation_, rotation_ + angle);
}

void Transform::SetScale(const glm::vec2& scale)
{
    std::lock_guard<std::mutex> lock(scaleLock_);
    Change(scale_, scale);
}

void Transform::SetScaleX(float x)
{
    Change(scale_.x, x);
}

void Transform::SetScaleY(float y)
{
    Change(scale_.y, y);
}

glm::vec2& Transform::ScaleBy(const glm::vec2& amount)
{
    std::lock_guard<std::mutex> lock(scaleLock_);
    return Change(scale_, scale_ + amount);
}

void Transform::CopyFrom(const Transform& other)
{
    translation_ = other.translation_;
    rotation_ = other.rotation_;
    {
        std::lock_guard<std::mutex> lock(scaleLock_);
        scale_ = other.scale_;
    }
    matrixValid_ = false;
}

void Transform::Register(ComponentRegistration<Transform>& registration)
{
    registration.Member<VariableKind::Vec3>("translation_", &Transform::translation_);
    registration.Member<VariableKind::Float>("rotation_", &Transform::rotation_);
    registration.Member<VariableKind::Vec2>("scale_", &Transform::scale_);
}

} // namespace KestrinEngine
