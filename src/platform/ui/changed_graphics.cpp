/*
 * Keeps the shared list of graphics to check for a rebuild. Each graphic remembers its own slot,
 * so listing it twice or dropping it needs no search. Slots are blanked, not erased, which keeps
 * the other indexes right until Clear.
 */
#include "platform/ui/changed_graphics.h"

#include "platform/ui/graphic.h"

namespace Platform {

std::vector<Graphic*>& ChangedGraphics::List() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

void ChangedGraphics::Add(Graphic& graphic) {
    if (graphic.changedSlot_ != Graphic::UNLISTED) return;
    graphic.changedSlot_ = List().size();
    List().push_back(&graphic);
}

void ChangedGraphics::Forget(Graphic& graphic) {
    if (graphic.changedSlot_ == Graphic::UNLISTED) return;
    List()[graphic.changedSlot_] = nullptr;
    graphic.changedSlot_ = Graphic::UNLISTED;
}

Graphic* ChangedGraphics::Take(size_t index) {
    Graphic* graphic = List()[index];
    if (graphic == nullptr) return nullptr;
    List()[index] = nullptr;
    graphic->changedSlot_ = Graphic::UNLISTED;
    return graphic;
}

void ChangedGraphics::Clear() {
    for (Graphic* graphic : List()) {
        // Without this reset, Add would take the graphic as still listed and ignore its later
        // changes.
        if (graphic != nullptr) graphic->changedSlot_ = Graphic::UNLISTED;
    }
    List().clear();
}

}  // namespace Platform
