#pragma once
// Runs the interface once per frame, in the engine's interface stage: lays out canvases for the
// current screen, rebuilds the vertices of graphics that changed, and assembles the frame's draw list
// (all canvases, in drawing order). The renderer draws DrawList() over the 3D scene; the event system
// hit-tests GraphicsInDrawOrder() from the last (top-most) to the first.
#include <vector>

#include "platform/app/engine_system.h"
#include "platform/ui/ui_vertex.h"

namespace Platform {

class Graphic;

class UISystem final : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The one interface system of the running engine, or null.
    static UISystem* Instance();

    // Brings layout, vertices and the draw list up to date (the interface stage calls it; tests may
    // call it directly after changing the interface).
    void Refresh();

    const UIDrawList& DrawList() const { return drawList_; }
    const std::vector<Graphic*>& GraphicsInDrawOrder() const { return graphics_; }
    // Graphics whose vertices were rebuilt in the last refresh (0 when nothing changed).
    int RebuiltGraphicCount() const { return rebuiltLastRefresh_; }

    void Interface() override { Refresh(); }

private:
    UIDrawList drawList_;
    std::vector<Graphic*> graphics_;
    int rebuiltLastRefresh_ = 0;
    // Further private state is the implementation's.
    struct State;
    State* state_ = nullptr;
};

}  // namespace Platform
