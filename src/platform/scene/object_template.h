#pragma once
// Templates: authored data plus a builder that makes a fresh object tree from it. The data can be read
// without spawning (a minigame's name, reward and unlock level, for example); spawning calls the
// builder inside a construction scope, so every component of the copy exists before any wakes.
// Named templates are registered once at start-up and loaded by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "platform/scene/game_object.h"

namespace Platform {

class ObjectTemplate {
public:
    explicit ObjectTemplate(std::string name) : name_(std::move(name)) {}
    virtual ~ObjectTemplate() = default;
    const std::string& Name() const { return name_; }

    // A new copy, named after the template, under the parent (or at the root of the active scene). Under
    // an interface element the copy's root is a rectangle.
    GameObject& Spawn(Transform* parent = nullptr) const;

protected:
    virtual void Build(GameObject& root) const = 0;

private:
    std::string name_;
};

template <class Data>
class Template final : public ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root, const Data& data)>;

    Template(std::string name, Data data, Builder builder)
        : ObjectTemplate(std::move(name)), data_(std::move(data)), builder_(std::move(builder)) {}

    const Data& GetData() const { return data_; }

protected:
    void Build(GameObject& root) const override {
        if (builder_) builder_(root, data_);
    }

private:
    Data data_;
    Builder builder_;
};

// The game's named templates.
class Resources {
public:
    static void Register(std::shared_ptr<const ObjectTemplate> objectTemplate);
    static std::shared_ptr<const ObjectTemplate> Load(std::string_view name);
    template <class Data>
    static std::shared_ptr<const Template<Data>> Load(std::string_view name) {
        return std::dynamic_pointer_cast<const Template<Data>>(Load(name));
    }
    static void Clear();
};

}  // namespace Platform
