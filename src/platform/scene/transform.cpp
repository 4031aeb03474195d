/*
 * Keeps a tree of transforms and works out world values from local ones on demand. Changes are
 * stored as local values; world setters first convert into the parent's space, then mark this
 * transform and its descendants dirty. A read rebuilds the matrix from the nearest clean ancestor
 * down, and that rebuild is what marks the cached rotation and scale stale. Child lists may hold
 * null slots where a child left, so code here either skips nulls or closes the gaps before using
 * an index.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace Platform {

Transform::Transform(GameObject& owner) : owner_(&owner) {}

Transform::~Transform() {
    // The engine detaches children before destroying a parent; guard anyway so no child keeps a
    // pointer to freed memory.
    for (Transform* child : children_) {
        if (child == nullptr) continue;
        child->parent_ = nullptr;
        child->siblingSlot_ = -1;
    }
    DetachFromParent();
}

void Transform::MarkWorldDirty() {
    // Stopping here relies on the descendants being dirty already; a read cleans the ancestors
    // before the transform itself, which keeps that true.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* child : children_) {
        if (child != nullptr) child->MarkWorldDirty();
    }
}

void Transform::LocalChanged() {
    // Set apart from the world flag, since MarkWorldDirty may return at once and must not make
    // descendants rebuild their local matrices.
    localDirty_ = true;
    MarkWorldDirty();
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    LocalChanged();
    OnTransformChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation.Normalized();
    LocalChanged();
    OnTransformChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    LocalChanged();
    OnTransformChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = rotation.Normalized();
    LocalChanged();
    OnTransformChanged();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (worldDirty_) {
        // A parent that moved leaves the local matrix as it was: only the product is new.
        if (localDirty_) {
            localMatrix_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
            localDirty_ = false;
        }
        // The call climbs until it meets a clean ancestor. The parent stands on the left, so the
        // local step applies first: a child at x 1 under an unrotated parent at x 10 with scale 2
        // lands at 12.
        localToWorld_ = parent_ != nullptr ? parent_->LocalToWorldMatrix() * localMatrix_ : localMatrix_;
        rotationDirty_ = true;
        scaleDirty_ = true;
        worldDirty_ = false;
    }
    return localToWorld_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::Position() const { return LocalToWorldMatrix().GetPosition(); }

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    // Called for its effect: a rebuild of the matrix is what sets rotationDirty_, so without it a
    // stale rotation could be returned.
    LocalToWorldMatrix();
    if (rotationDirty_) {
        worldRotation_ = parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    LocalToWorldMatrix();
    if (scaleDirty_) {
        // Multiplied axis by axis, ignoring the parents' rotation: 3 under a parent of 2 gives 6.
        lossyScale_ = parent_ != nullptr ? Vector3::Scale(localScale_, parent_->LossyScale()) : localScale_;
        scaleDirty_ = false;
    }
    return lossyScale_;
}

void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::Up(), direction));
}

void Transform::SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is turned but not scaled, so its length is in world units.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 forward = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    Transform& parent = *parent_;
    auto& siblings = parent.children_;
    siblings[static_cast<size_t>(siblingSlot_)] = nullptr;
    ++parent.leftChildren_;
    // A tree released leaf first empties each child list from its end, which leaves no gap.
    while (!siblings.empty() && siblings.back() == nullptr) {
        siblings.pop_back();
        --parent.leftChildren_;
    }
    // Waiting until holes outnumber the living spreads the cost. From A, B, C, losing A leaves one
    // hole beside two children and nothing moves; losing B makes two holes against one, and C
    // moves to slot 0.
    if (parent.leftChildren_ > parent.ChildCount()) parent.CloseChildGaps();
    parent_ = nullptr;
    siblingSlot_ = -1;
}

void Transform::CloseChildGaps() const {
    if (leftChildren_ == 0) return;
    size_t out = 0;
    for (Transform* child : children_) {
        if (child == nullptr) continue;
        child->siblingSlot_ = static_cast<int>(out);
        // out never runs ahead of the slot being read, so compacting in place overwrites nothing
        // still needed.
        children_[out++] = child;
    }
    children_.resize(out);
    leftChildren_ = 0;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent '" + owner_->Name() + "' under its own descendant '" + parent->owner_->Name() + "'.");
        return;
    }
    // Read before detaching, as these values depend on the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const SceneHandle oldScene = owner_->Scene();

    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        // Counts null slots too, so it is the real position that push_back fills.
        siblingSlot_ = static_cast<int>(parent_->children_.size());
        parent_->children_.push_back(this);
    }
    // A root keeps the scene it had while it was a child, so detaching never moves it elsewhere.
    if (parent_ == nullptr) owner_->scene_ = oldScene;

    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->Rotation()) * worldRotation).Normalized() : worldRotation;
        const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
        // A parent axis of zero cannot be undone, so the world scale is kept there as the local
        // one.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z));
    }
    worldDirty_ = false;  // force the walk: the cached flag may not cover the new ancestors
    LocalChanged();
    OnTransformChanged();
    owner_->PropagateActiveInHierarchy();
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform child index out of range on '" + owner_->Name() + "'.");
        return nullptr;
    }
    CloseChildGaps();
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    parent_->CloseChildGaps();
    return siblingSlot_;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    parent_->CloseChildGaps();
    auto& siblings = parent_->children_;
    siblings.erase(siblings.begin() + siblingSlot_);
    // Clamped after the removal, so index counts the remaining siblings: of three children, 5
    // becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    for (size_t i = 0; i < siblings.size(); ++i) siblings[i]->siblingSlot_ = static_cast<int>(i);
    parent_->OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// An empty path gives this transform itself. Among children of the same name the first in sibling
// order wins, and only direct children are searched at each step.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child != nullptr && child->owner_->Name() == name && !child->owner_->IsDestroyPending()) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace Platform
