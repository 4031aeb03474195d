/*
 * Keeps one pointer to the current device: construction claims it, and destruction clears it only
 * while it still points to the dying device.
 */
#include "platform/render/graphics_device.h"

#include "platform/log/log.h"

namespace Platform {
namespace {
GraphicsDevice* current = nullptr;
}  // namespace

GraphicsDevice::GraphicsDevice() {
    if (current != nullptr) Log::Warning("A second graphics device replaces the first one.");
    current = this;
}

GraphicsDevice::~GraphicsDevice() {
    if (current == this) current = nullptr;
}

GraphicsDevice* GraphicsDevice::Current() {
    return current;
}

}  // namespace Platform
