// Interface refresh: a canvas of 200 images, with nothing changed (the steady idle frame) and with
// one image changing colour, laid out freely or as a masked list under a layout group.
#include <benchmark/benchmark.h>

#include "allocation/counting_allocator.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/ui_system.h"

namespace {
using namespace Platform;

// CreateWith gives the object a RectTransform as its transform, which is what makes this
// static_cast valid.
RectTransform& Element(const char* name, Transform& parent) {
    return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).transform());
}

// `count` images, either in a grid on the canvas or as the rows of a masked column.
std::vector<Image*> BuildImages(int count, bool inList) {
    Canvas& canvas = GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
    canvas.gameObject().AddComponent<CanvasScaler>();
    Transform* parent = &canvas.transform();
    if (inList) {
        RectTransform& viewport = Element("Viewport", canvas.transform());
        viewport.Stretch(40, 200, 40, 200);
        // The viewport carries an Image of its own beside the Mask, so the list variant holds one
        // more graphic than `count`: 201 for 200 items.
        viewport.gameObject().AddComponent<Image>();
        viewport.gameObject().AddComponent<Mask>().showMaskGraphic = false;
        RectTransform& content = Element("Content", viewport);
        content.Stretch();
        auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
        column.spacing = 4;
        column.childControlHeight = false;
        column.childForceExpandHeight = false;
        parent = &content;
    }
    std::vector<Image*> images;
    for (int i = 0; i < count; ++i) {
        RectTransform& rect = Element("Item", *parent);
        // Ten cells to a row, 100 by 60 apart, leave gaps of 20 around the 80 by 40 images. Item
        // 37 gets offset (700, 180); the integer division before the cast is what gives whole
        // rows.
        rect.Place({0, 0}, {80, 40},
                   {static_cast<float>(i % 10) * 100.0f, static_cast<float>(i / 10) * 60.0f}, {0, 0});
        Image& image = rect.gameObject().AddComponent<Image>();
        image.SetCornerRadius(12);
        images.push_back(&image);
    }
    return images;
}

void Report(benchmark::State& state, int64_t rebuilt, uint64_t allocationsBefore, int64_t refreshes) {
    const auto n = static_cast<double>(refreshes);
    // Averages stay fractional, so a rare rebuild still shows: 3 rebuilds over 1,000 refreshes
    // report 0.003.
    state.counters["rebuilt_per_refresh"] = static_cast<double>(rebuilt) / n;
    state.counters["allocs_per_refresh"] =
        static_cast<double>(AllocationCounter::Count() - allocationsBefore) / n;
}

void BM_UIRefreshSteady(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessApp app;
    UISystem ui;
    BuildImages(static_cast<int>(state.range(0)), state.range(1) != 0);
    // The first build of the canvas happens here, ahead of the allocation baseline and the timed
    // loop, so neither includes it.
    ui.Refresh();
    ui.Refresh();
    const uint64_t before = AllocationCounter::Count();
    int64_t rebuilt = 0, refreshes = 0;
    for (auto _ : state) {
        ui.Refresh();
        rebuilt += ui.RebuiltGraphicCount();
        ++refreshes;
    }
    Report(state, rebuilt, before, refreshes);
    state.counters["vertices"] = static_cast<double>(ui.DrawList().vertices.size());
}
// The first argument is the number of images; the second picks the layout, 0 for the free grid and
// 1 for the masked list.
BENCHMARK(BM_UIRefreshSteady)->Args({200, 0})->Args({200, 1});

void BM_UIRefreshOneChange(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessApp app;
    UISystem ui;
    const std::vector<Image*> images = BuildImages(static_cast<int>(state.range(0)), state.range(1) != 0);
    ui.Refresh();
    const Color colours[2] = {Color::White(), Color::Red()};
    images[0]->SetColor(colours[1]);  // both colours seen once, so the steady loop reuses the mesh
    ui.Refresh();
    const uint64_t before = AllocationCounter::Count();
    int64_t rebuilt = 0, refreshes = 0;
    for (auto _ : state) {
        // Seven images and two colours share no factor, so each image gets the other colour on its
        // next turn: image 0 turns white at refresh 0, red at 7 and white at 14. With an even
        // number of images, each would be given the same colour every time, and later laps would
        // change nothing.
        images[static_cast<size_t>(refreshes % 7)]->SetColor(colours[refreshes % 2]);
        ui.Refresh();
        rebuilt += ui.RebuiltGraphicCount();
        ++refreshes;
    }
    Report(state, rebuilt, before, refreshes);
}
BENCHMARK(BM_UIRefreshOneChange)->Args({200, 0})->Args({200, 1});
}  // namespace
