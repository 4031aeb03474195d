#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World values are derived
// on demand and cached until this transform or one of its ancestors changes.
#include <string_view>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/object.h"

namespace Platform {

class GameObject;

enum class Space { World, Self };

class Transform : public Object {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }
    // Whether this is an interface rectangle (RectTransform::From casts without a type search).
    bool IsRect() const { return isRect_; }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z)); }
    // World scale as far as a scale can describe it (exact without rotated, non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    // Turns the object so its up axis points along the direction (shortest turn).
    void SetUp(const Vector3& direction);
    void SetForward(const Vector3& direction);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return WorldToLocalMatrix().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const { return Quaternion::Inverse(Rotation()) * direction; }
    Vector3 TransformVector(const Vector3& vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());

    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the object keeps its place in the world, otherwise its
    // local values. Refuses (with a log line) to make an object its own ancestor.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()) - leftChildren_; }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a relative path of names, or nullptr.
    Transform* Find(std::string_view path) const;

protected:
    // Called after the local values or the parent changed (rectangle transforms re-lay out here).
    virtual void OnTransformChanged() {}
    void MarkWorldDirty();
    // The local values changed: the local matrix as well as this and every descendant's world one.
    void LocalChanged();
    // The children in sibling order, with a null where one has left: for walks that change no
    // parent, without closing the gaps first as indexed looks do.
    const std::vector<Transform*>& ChildSlots() const { return children_; }
    bool isRect_ = false;

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // Closes the holes left children_ by children that left, so indices count living children.
    void CloseChildGaps() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    // In sibling order. A child that leaves nulls its slot instead of shifting the rest (a long
    // list whose items are destroyed one by one stays linear); looks by index close the gaps first.
    mutable std::vector<Transform*> children_;
    mutable int leftChildren_ = 0;  // null slots in children_
    int siblingSlot_ = -1;          // this transform's slot in its parent's children_
    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();

    mutable Matrix4x4 localMatrix_ = Matrix4x4::Identity();
    mutable bool localDirty_ = true;
    mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
    mutable Quaternion worldRotation_ = Quaternion::Identity();
    mutable Vector3 lossyScale_ = Vector3::One();
    // Worked out when asked (interface walks never ask for the rotation), after the matrix.
    mutable bool rotationDirty_ = true;
    mutable bool scaleDirty_ = true;
    mutable bool worldDirty_ = true;  // when set, every descendant's is set too
};

// The same scale on every axis, as the interface's pops and pulses use.
inline void SetUniformScale(Transform& t, float s) {
    t.SetLocalScale(Vector3(s, s, s));
}

}  // namespace Platform
