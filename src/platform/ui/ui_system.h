#pragma once
// Runs the interface once per frame, in the engine's interface stage: lays out canvases for the
// current screen, rebuilds the vertices of graphics that changed, and assembles the frame's draw list
// (all canvases, in drawing order). The renderer draws DrawList() over the 3D scene; the event system
// hit-tests GraphicsInDrawOrder() from the last (top-most) to the first.
//
// The walk over each canvas's tree is kept between frames and taken again only when
// Canvas::HierarchyVersion() moves on. When a frame changed the interface's shape (objects destroyed
// at its end among others), the system refreshes once more at the end of that frame, so what it
// hands out never points at a destroyed graphic. Between walks it asks only the graphics listed in
// ChangedGraphics, and those under a canvas or canvas group whose scale or alpha moved.
#include <memory>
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

    // The interface system that runs the interface, or null: the newest one alive. A backend keeps
    // one; another added on the same engine (a tool's, a test's) runs it while it lives, and the
    // older stands by, handing out an empty list, until it is the newest again.
    static UISystem* Instance();

    // Brings layout, vertices and the draw list up to date (the interface stage calls it; tests may
    // call it directly after changing the interface).
    void Refresh();

    const UIDrawList& DrawList() const { return drawList_; }
    const std::vector<Graphic*>& GraphicsInDrawOrder() const { return graphics_; }
    // Graphics whose vertices were rebuilt in the last refresh (0 when nothing changed).
    int RebuiltGraphicCount() const { return rebuiltLastRefresh_; }

    void Interface() override { Refresh(); }
    void EndFrame() override;

private:
    struct State;
    void Walk();
    void RunLayout();
    void Assemble();
    bool PatchInPlace(int& rebuilt);

    UIDrawList drawList_;
    std::vector<Graphic*> graphics_;
    int rebuiltLastRefresh_ = 0;
    std::unique_ptr<State> state_;
};

}  // namespace Platform
