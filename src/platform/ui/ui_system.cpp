#include "platform/ui/ui_system.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "platform/ui/font_atlas.h"

#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/changed_graphics.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"

namespace Platform {
namespace {
// Every live interface system, oldest first. Graphics keep one walk's places and there is one list of
// changed graphics, so only the newest runs the interface; the others stand by (see Refresh).
std::vector<UISystem*>& LiveSystems() {
    static std::vector<UISystem*> systems;
    return systems;
}

uint64_t DestroyRequests() { return Engine::Exists() ? Engine::Current().DestroyRequests() : 0; }

// Fitters reshape what groups measured and nested groups follow their parents: a few passes let a
// column of self-sizing rows settle in the frame it changed.
constexpr int MAX_LAYOUT_PASSES = 4;

struct GraphicEntry {
    Graphic* graphic = nullptr;
    int group = -1;  // innermost canvas group, -1 for none
    int clip = -1;   // innermost mask, -1 for none
    const Mask* ownMask = nullptr;
    // Where the last assembly put its vertices and indices in the draw list, so a graphic that
    // rebuilds into as many vertices can be written over in place.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    const Texture* texture = nullptr;
    bool drawn = false;
};

struct GroupEntry {
    const CanvasGroup* group = nullptr;
    int parent = -1;
    float alpha = 1.0f;  // effective, worked out every refresh
    // The graphics under the group, a run of the tree's list (the walk lists a subtree in one go).
    uint32_t firstGraphic = 0;
    uint32_t endGraphic = 0;
    float assembledAlpha = -1.0f;  // what its graphics were last all checked against
};

struct ClipEntry {
    const RectTransform* rect = nullptr;
    int parent = -1;
    Rect clip;  // screen pixels, worked out every refresh
    Rect assembledClip;  // what the draw list's batches were cut by
};

// A group or a fitter, in hierarchy order; a fitter sizes its rectangle before the group on the same
// object lays out inside it.
struct LayoutEntry {
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
};

// One canvas's tree, flattened in drawing order.
struct CanvasTree {
    Canvas* canvas = nullptr;
    std::vector<GraphicEntry> graphics;
    std::vector<GroupEntry> groups;
    std::vector<ClipEntry> clips;
    std::vector<LayoutEntry> layouts;
    // The graphics entries whose own mask decides whether they are drawn.
    std::vector<uint32_t> masked;
    float assembledScale = 0.0f;  // the canvas scale its graphics were last all checked against

    void Clear() {
        graphics.clear();
        groups.clear();
        clips.clear();
        layouts.clear();
        masked.clear();
    }
};

// What the walk takes a component for, worked out once per type: a dynamic_cast compares type names
// up the class tree, which the walk would otherwise pay several times over for every component.
enum Role : uint8_t {
    CANVAS = 1 << 0,
    GROUP = 1 << 1,
    GRAPHIC = 1 << 2,
    MASK = 1 << 3,
    LAYOUT = 1 << 4,
    FITTER = 1 << 5,
};

uint8_t RolesOf(const Component& component) {
    static std::unordered_map<const std::type_info*, uint8_t> known;
    const auto [at, added] = known.try_emplace(&typeid(component), 0);
    if (added) {
        const Component* c = &component;
        uint8_t roles = 0;
        if (dynamic_cast<const Canvas*>(c) != nullptr) roles |= CANVAS;
        if (dynamic_cast<const CanvasGroup*>(c) != nullptr) roles |= GROUP;
        if (dynamic_cast<const Graphic*>(c) != nullptr) roles |= GRAPHIC;
        if (dynamic_cast<const Mask*>(c) != nullptr) roles |= MASK;
        if (dynamic_cast<const LayoutGroup*>(c) != nullptr) roles |= LAYOUT;
        if (dynamic_cast<const ContentSizeFitter*>(c) != nullptr) roles |= FITTER;
        at->second = roles;
    }
    return at->second;
}

template <class T>
bool Take(Component* component, uint8_t roles, Role role, T*& slot) {
    if (slot != nullptr || (roles & role) == 0) return false;
    slot = static_cast<T*>(component);
    return true;
}

// The object's canvas, as GetComponent<Canvas> finds it.
const Canvas* OwnCanvas(const GameObject& object) {
    for (const auto& owned : object.Components()) {
        if ((RolesOf(*owned) & CANVAS) != 0 && !owned->IsDestroyPending()) {
            return static_cast<const Canvas*>(owned.get());
        }
    }
    return nullptr;
}

void WalkTree(Transform& t, CanvasTree& tree, int group, int clip) {
    GameObject& object = t.gameObject();
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
    // A nested canvas switched off takes its subtree out of its root canvas's drawing and input.
    if (&t != &tree.canvas->transform()) {
        if (const Canvas* nested = OwnCanvas(object); nested != nullptr && !nested->Enabled()) return;
    }
    auto* rect = RectTransform::From(&t);
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    const size_t groupsBefore = tree.groups.size();
    const auto graphicsBefore = static_cast<uint32_t>(tree.graphics.size());
    for (const auto& owned : object.Components()) {
        Component* component = owned.get();
        const uint8_t roles = RolesOf(*component);
        if (roles == 0 || !component->IsActiveAndEnabled()) continue;
        if ((roles & GROUP) != 0) {
            tree.groups.push_back({static_cast<const CanvasGroup*>(component), group, 1.0f, graphicsBefore});
            group = static_cast<int>(tree.groups.size()) - 1;
            continue;
        }
        if (Take(component, roles, GRAPHIC, graphic) || Take(component, roles, MASK, mask) ||
            Take(component, roles, LAYOUT, layout)) {
            continue;
        }
        Take(component, roles, FITTER, fitter);
    }
    const size_t groupsHere = tree.groups.size();
    if (rect != nullptr) {
        if (fitter != nullptr || layout != nullptr) tree.layouts.push_back({fitter, layout});
        if (graphic != nullptr) {
            if (mask != nullptr) tree.masked.push_back(static_cast<uint32_t>(tree.graphics.size()));
            tree.graphics.push_back({graphic, group, clip, mask});
        }
        if (mask != nullptr) {
            tree.clips.push_back({rect, clip, Rect()});
            clip = static_cast<int>(tree.clips.size()) - 1;
        }
    }
    for (int i = 0; i < t.ChildCount(); ++i) WalkTree(*t.GetChild(i), tree, group, clip);
    for (size_t g = groupsBefore; g < groupsHere; ++g) {
        tree.groups[g].endGraphic = static_cast<uint32_t>(tree.graphics.size());
    }
}

void Append(UIDrawList& list, const UIMeshBuilder& mesh, const Texture* texture, const Rect* clip) {
    if (mesh.indices.empty()) return;
    const auto base = static_cast<uint32_t>(list.vertices.size());
    const auto firstIndex = static_cast<uint32_t>(list.indices.size());
    list.vertices.insert(list.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (const uint32_t index : mesh.indices) list.indices.push_back(base + index);
    const auto count = static_cast<uint32_t>(mesh.indices.size());
    const bool clipped = clip != nullptr;
    if (!list.batches.empty()) {
        UIDrawBatch& last = list.batches.back();
        // Untextured vertices read no texture, so they fit any batch, and a batch of only untextured
        // ones takes the first texture that comes.
        const bool fits = texture == nullptr || last.texture == nullptr || last.texture == texture;
        if (fits && last.clipped == clipped && (!clipped || last.clipRect == *clip)) {
            if (last.texture == nullptr) last.texture = texture;
            last.indexCount += count;
            return;
        }
    }
    UIDrawBatch batch;
    batch.texture = texture;
    batch.firstIndex = firstIndex;
    batch.indexCount = count;
    batch.clipped = clipped;
    if (clipped) batch.clipRect = *clip;
    list.batches.push_back(batch);
}
}  // namespace

struct UISystem::State {
    std::vector<Canvas*> canvases;        // this refresh, in drawing order
    std::vector<Canvas*> walkedCanvases;  // the canvases the trees were walked for
    std::vector<CanvasTree> trees;
    uint64_t walkedVersion = 0;
    bool assembled = false;  // the draw list holds every walked graphic at its recorded place
    uint64_t assembledDestroys = 0;  // the engine's destroy requests at the last whole assembly
    bool standingBy = false;  // a newer system ran the interface since this one last did
};

UISystem::UISystem() : state_(std::make_unique<State>()) { LiveSystems().push_back(this); }

UISystem::~UISystem() {
    std::vector<UISystem*>& live = LiveSystems();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (Engine::Exists()) Engine::Current().RemoveSystem(*this);
}

UISystem* UISystem::Instance() { return LiveSystems().empty() ? nullptr : LiveSystems().back(); }

void UISystem::Refresh() {
    State& s = *state_;
    if (Instance() != this) {
        // Two systems would each take the changed graphics the other needs and write their own walk
        // into every graphic, so the one drawn would keep stale vertices. This one hands out nothing
        // while it stands by: what it held may be destroyed before it runs again.
        s.standingBy = true;
        s.assembled = false;
        drawList_.Clear();
        graphics_.clear();
        rebuiltLastRefresh_ = 0;
        return;
    }
    Canvas::GetActiveCanvases(s.canvases);
    for (Canvas* canvas : s.canvases) canvas->FitToScreen();
    // Back from standing by, the graphics hold the other system's walk: walk and assemble afresh.
    if (s.standingBy || s.walkedVersion != Canvas::HierarchyVersion() || s.canvases != s.walkedCanvases) Walk();
    s.standingBy = false;
    RunLayout();
    // Baking a new glyph can grow or restart the shared atlas, which moves glyphs that labels earlier
    // in this pass already wrote: assemble once more so no frame shows stale texture coordinates.
    const uint64_t atlasGeneration = FontAtlas::Shared().Generation();
    Assemble();
    if (FontAtlas::Shared().Generation() != atlasGeneration) Assemble();
}

void UISystem::EndFrame() {
    if (Instance() != this) return;
    // Destroyed objects left the trees after this frame's refresh: walk again before anyone reads.
    if (state_->walkedVersion != Canvas::HierarchyVersion()) Refresh();
}

void UISystem::Walk() {
    State& s = *state_;
    if (s.trees.size() < s.canvases.size()) s.trees.resize(s.canvases.size());
    for (CanvasTree& tree : s.trees) {
        tree.Clear();
        tree.canvas = nullptr;
    }
    for (size_t i = 0; i < s.canvases.size(); ++i) {
        CanvasTree& tree = s.trees[i];
        tree.canvas = s.canvases[i];
        WalkTree(s.canvases[i]->transform(), tree, -1, -1);
        // Each graphic learns its entry, and its rectangle whom to tell when it moves.
        for (size_t e = 0; e < tree.graphics.size(); ++e) {
            Graphic& graphic = *tree.graphics[e].graphic;
            graphic.walkTree_ = static_cast<uint32_t>(i);
            graphic.walkEntry_ = static_cast<uint32_t>(e);
            RectTransform::From(&graphic.transform())->SetDrawnGraphic(&graphic);
        }
    }
    s.walkedCanvases = s.canvases;
    s.walkedVersion = Canvas::HierarchyVersion();
    s.assembled = false;
}

void UISystem::RunLayout() {
    State& s = *state_;
    for (int pass = 0; pass < MAX_LAYOUT_PASSES; ++pass) {
        bool changed = false;
        for (size_t t = 0; t < s.canvases.size(); ++t) {
            std::vector<LayoutEntry>& layouts = s.trees[t].layouts;
            // Innermost first: a group's needs are made of its children's.
            for (size_t i = layouts.size(); i-- > 0;) {
                if (layouts[i].group != nullptr && layouts[i].group->IsActiveAndEnabled()) {
                    layouts[i].group->CalculateLayoutInputs();
                }
            }
            for (const LayoutEntry& entry : layouts) {
                ContentSizeFitter* fitter = entry.fitter;
                LayoutGroup* group = entry.group;
                if (fitter != nullptr && fitter->IsActiveAndEnabled()) changed = fitter->SetLayout() || changed;
                if (group != nullptr && group->IsActiveAndEnabled()) changed = group->SetLayout() || changed;
            }
        }
        if (!changed) break;
    }
}

namespace {
void SettleGroupsAndClips(CanvasTree& tree) {
    // Parents come before their children in both lists, so one pass settles every entry.
    for (GroupEntry& entry : tree.groups) {
        const bool inherits = entry.parent >= 0 && !entry.group->ignoreParentGroups;
        const float above = inherits ? tree.groups[static_cast<size_t>(entry.parent)].alpha : 1.0f;
        entry.alpha = entry.group->alpha * above;
    }
    for (ClipEntry& entry : tree.clips) {
        entry.clip = entry.rect->WorldRect();
        if (entry.parent >= 0) {
            entry.clip = IntersectRects(entry.clip, tree.clips[static_cast<size_t>(entry.parent)].clip);
        }
    }
}

float GroupAlpha(const CanvasTree& tree, const GraphicEntry& entry) {
    return entry.group >= 0 ? tree.groups[static_cast<size_t>(entry.group)].alpha : 1.0f;
}

// Brings one graphic's vertices up to date where the draw list holds them. False when that cannot
// be done in place (it went inactive, or now has another number of vertices or another texture).
bool PatchEntry(const CanvasTree& tree, const GraphicEntry& entry, float scale, UIDrawList& list,
                int& rebuilt) {
    Graphic& graphic = *entry.graphic;
    if (!graphic.IsActiveAndEnabled()) return false;
    if (!entry.drawn) return true;
    const MeshUpdate update = graphic.UpdateMesh(GroupAlpha(tree, entry), scale);
    if (update == MeshUpdate::Kept) return true;
    ++rebuilt;
    const UIMeshBuilder& mesh = graphic.Mesh();
    if (mesh.vertices.size() != entry.vertexCount) return false;
    if (update == MeshUpdate::Built &&
        (mesh.indices.size() != entry.indexCount || graphic.MainTexture() != entry.texture)) {
        return false;
    }
    std::copy(mesh.vertices.begin(), mesh.vertices.end(), list.vertices.begin() + entry.firstVertex);
    // Moved vertices keep their triangles.
    if (update == MeshUpdate::Moved) return true;
    for (uint32_t k = 0; k < entry.indexCount; ++k) {
        list.indices[entry.firstIndex + k] = entry.firstVertex + mesh.indices[k];
    }
    return true;
}
}  // namespace

bool UISystem::PatchInPlace(int& rebuilt) {
    // Most frames change a few fills and labels and nothing of the list's shape: only the graphics
    // that may have changed are asked, and their vertices are written over where they lie, without
    // copying the rest of the interface again.
    State& s = *state_;
    if (!s.assembled) return false;
    // Something destroyed this frame is gone from the picture at once, though its walk entry stays
    // until the end of the frame.
    if (s.assembledDestroys != DestroyRequests()) return false;
    for (size_t t = 0; t < s.canvases.size(); ++t) {
        CanvasTree& tree = s.trees[t];
        SettleGroupsAndClips(tree);
        for (const ClipEntry& entry : tree.clips) {
            if (entry.clip != entry.assembledClip) return false;
        }
        for (const uint32_t e : tree.masked) {
            const GraphicEntry& entry = tree.graphics[e];
            if (entry.ownMask->showMaskGraphic != entry.drawn) return false;
        }
    }
    // A new canvas scale or group alpha reaches every graphic below it.
    for (size_t t = 0; t < s.canvases.size(); ++t) {
        CanvasTree& tree = s.trees[t];
        const float scale = tree.canvas->ScaleFactor();
        if (scale != tree.assembledScale) {
            for (const GraphicEntry& entry : tree.graphics) {
                if (!PatchEntry(tree, entry, scale, drawList_, rebuilt)) return false;
            }
            tree.assembledScale = scale;
            continue;
        }
        for (GroupEntry& group : tree.groups) {
            if (group.alpha == group.assembledAlpha) continue;
            for (uint32_t e = group.firstGraphic; e < group.endGraphic; ++e) {
                if (!PatchEntry(tree, tree.graphics[e], scale, drawList_, rebuilt)) return false;
            }
            group.assembledAlpha = group.alpha;
        }
    }
    // The count is read afresh: a rebuild that grows the glyph atlas lists the labels built before it.
    for (size_t i = 0; i < ChangedGraphics::Count(); ++i) {
        const Graphic* graphic = ChangedGraphics::Take(i);
        if (graphic == nullptr || graphic->walkTree_ >= s.canvases.size()) continue;
        const CanvasTree& tree = s.trees[graphic->walkTree_];
        if (graphic->walkEntry_ >= tree.graphics.size()) continue;
        const GraphicEntry& entry = tree.graphics[graphic->walkEntry_];
        // Not in this walk (under no active canvas, or left since): nothing of it is drawn.
        if (entry.graphic != graphic) continue;
        if (!PatchEntry(tree, entry, tree.canvas->ScaleFactor(), drawList_, rebuilt)) return false;
    }
    ChangedGraphics::Clear();
    return true;
}

void UISystem::Assemble() {
    int rebuilt = 0;
    if (PatchInPlace(rebuilt)) {
        rebuiltLastRefresh_ = rebuilt;
        return;
    }
    State& s = *state_;
    // Every graphic is asked below. One changed while that goes on (a label whose glyphs the atlas
    // moved) stays listed for the next pass.
    ChangedGraphics::Clear();
    s.assembledDestroys = DestroyRequests();
    drawList_.Clear();
    graphics_.clear();
    for (size_t t = 0; t < s.canvases.size(); ++t) {
        CanvasTree& tree = s.trees[t];
        const float scale = tree.canvas->ScaleFactor();
        SettleGroupsAndClips(tree);
        tree.assembledScale = scale;
        for (GroupEntry& group : tree.groups) group.assembledAlpha = group.alpha;
        for (ClipEntry& entry : tree.clips) entry.assembledClip = entry.clip;
        for (GraphicEntry& entry : tree.graphics) {
            Graphic& graphic = *entry.graphic;
            entry.drawn = false;
            entry.vertexCount = 0;
            entry.indexCount = 0;
            if (!graphic.IsActiveAndEnabled()) continue;  // destroyed this frame; gone from the next walk
            graphics_.push_back(&graphic);
            if (entry.ownMask != nullptr && !entry.ownMask->showMaskGraphic) continue;
            if (graphic.UpdateMesh(GroupAlpha(tree, entry), scale) != MeshUpdate::Kept) ++rebuilt;
            const Rect* clip = entry.clip >= 0 ? &tree.clips[static_cast<size_t>(entry.clip)].clip : nullptr;
            const UIMeshBuilder& mesh = graphic.Mesh();
            entry.drawn = true;
            entry.texture = graphic.MainTexture();
            entry.firstVertex = static_cast<uint32_t>(drawList_.vertices.size());
            entry.firstIndex = static_cast<uint32_t>(drawList_.indices.size());
            if (!mesh.indices.empty()) {
                entry.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
                entry.indexCount = static_cast<uint32_t>(mesh.indices.size());
            }
            Append(drawList_, mesh, entry.texture, clip);
        }
    }
    // A graphic gone inactive stays listed until the next walk, which a hierarchy change brings.
    s.assembled = true;
    rebuiltLastRefresh_ = rebuilt;
}

}  // namespace Platform
