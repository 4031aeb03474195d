#include "platform/scene/single_instance.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace Platform {

bool InstanceRegistry::ClaimComponent(size_t kind, Component& component) {
    if (kind >= components_.size()) components_.resize(kind + 1);
    Ref<Component>& slot = components_[kind];
    Component* holder = slot.Get();
    if (holder != nullptr && holder != &component) return false;
    slot = Ref<Component>(component);
    return true;
}

void InstanceRegistry::Clear() {
    components_.clear();
    // Popped one at a time, so an object whose destructor looks another up still finds the older ones.
    while (!objects_.empty()) {
        OwnedPointer last = std::move(objects_.back().object);
        objects_.pop_back();
        last.reset();
    }
}

namespace detail {
size_t NextInstanceKind() {
    static size_t count = 0;
    return count++;
}

namespace {

std::string ReadableName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled != nullptr) {
        std::string name(demangled);
        std::free(demangled);
        return name;
    }
    std::free(demangled);
#endif
    return type.name();
}

}  // namespace

InstanceRegistry* CurrentInstances() {
    return Engine::Exists() ? &Engine::Current().Instances() : nullptr;
}

void MissingInstance(const std::type_info& type) {
    const std::string message =
        "No " + ReadableName(type) + " instance: the main scene's content creates it, before anything asks for it";
    Log::Error(message);
    // Said on the error stream as well: the log may not be echoed (tests), and this is the last word.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}

void DuplicateObject(const std::type_info& type) {
    Log::Error("A second " + ReadableName(type) + " instance was made; the first is kept");
}

void DestroyDuplicate(Component& component) { Destroy(component.gameObject()); }

}  // namespace detail
}  // namespace Platform
