// A phone turned on its side and a desktop window dragged to another shape: the idle screen, started
// on a portrait phone, must lay out after each change exactly as a start at the new size lays it
// out. Each step is compared with a fresh run of the game started at that size and run for as many
// frames, so animations are at the same point in both and every difference is the resize's.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "support/idle_play_fixture.h"

namespace Velmora::Testing {
namespace {

using Platform::Rect;
using Platform::Vector2;

struct ScreenSize {
    int width, height;
};

// Everything about the screen that a player could see change.
struct Snapshot {
    std::map<std::string, float> canvasScales;  // each root canvas by name
    std::map<std::string, Rect> rects;          // every active interface element, by path and sibling index
    std::vector<Platform::UIVertex> vertices;   // the interface as drawn
    float cameraAspect = 0.0f;
    Vector2 desk;  // where the desk is drawn
};

void Collect(const Platform::Transform& t, const std::string& key, Snapshot& into) {
    if (const auto* rect = dynamic_cast<const Platform::RectTransform*>(&t)) into.rects[key] = rect->WorldRect();
    for (int i = 0; i < t.ChildCount(); ++i) {
        const Platform::Transform& child = *t.GetChild(i);
        if (!child.gameObject().ActiveInHierarchy()) continue;
        Collect(child, key + "/" + child.gameObject().Name() + "[" + std::to_string(i) + "]", into);
    }
}

// Layout arithmetic runs through other scales on the way, so the last bits may differ; a tenth of
// a pixel is far below anything seen and far below the smallest error a stale size would cause.
constexpr float TOLERANCE = 0.1f;

void ExpectSame(const Snapshot& resized, const Snapshot& fresh) {
    EXPECT_EQ(resized.canvasScales.size(), fresh.canvasScales.size());
    for (const auto& [name, scale] : fresh.canvasScales) {
        const auto found = resized.canvasScales.find(name);
        ASSERT_NE(found, resized.canvasScales.end()) << name;
        EXPECT_NEAR(found->second, scale, 1e-5f) << name;
    }
    EXPECT_NEAR(resized.cameraAspect, fresh.cameraAspect, 1e-5f);
    EXPECT_NEAR(resized.desk.x, fresh.desk.x, TOLERANCE);
    EXPECT_NEAR(resized.desk.y, fresh.desk.y, TOLERANCE);

    EXPECT_EQ(resized.rects.size(), fresh.rects.size());
    int wrong = 0;
    for (const auto& [key, rect] : fresh.rects) {
        const auto found = resized.rects.find(key);
        if (found == resized.rects.end()) {
            ADD_FAILURE() << key << " is not shown after the resize";
            continue;
        }
        const Rect& r = found->second;
        const bool same = std::fabs(r.XMin() - rect.XMin()) <= TOLERANCE &&
                          std::fabs(r.YMin() - rect.YMin()) <= TOLERANCE &&
                          std::fabs(r.width - rect.width) <= TOLERANCE &&
                          std::fabs(r.height - rect.height) <= TOLERANCE;
        // The first few are enough to see what went wrong.
        if (!same && ++wrong <= 5) {
            ADD_FAILURE() << key << ": (" << r.XMin() << ", " << r.YMin() << ", " << r.width << " x " << r.height
                          << ") after the resize, (" << rect.XMin() << ", " << rect.YMin() << ", " << rect.width
                          << " x " << rect.height << ") at a fresh start";
        }
    }
    EXPECT_EQ(wrong, 0) << "elements placed differently from a fresh start";

    // Text is laid out for the pixel size it is drawn at, so the glyphs are checked as drawn too.
    ASSERT_EQ(resized.vertices.size(), fresh.vertices.size());
    int moved = 0;
    for (size_t i = 0; i < fresh.vertices.size(); ++i) {
        const Platform::UIVertex& a = resized.vertices[i];
        const Platform::UIVertex& b = fresh.vertices[i];
        if (std::fabs(a.position.x - b.position.x) > TOLERANCE || std::fabs(a.position.y - b.position.y) > TOLERANCE ||
            std::fabs(a.rect.z - b.rect.z) > TOLERANCE || std::fabs(a.rect.w - b.rect.w) > TOLERANCE) {
            ++moved;
        }
    }
    EXPECT_EQ(moved, 0) << "of " << fresh.vertices.size() << " interface vertices drawn elsewhere";
}

class ScreenResizeScenario : public IdlePlayFixture {
protected:
    // Frames run after each change before the screen is looked at.
    static constexpr int SETTLE_FRAMES = 2;
    // Launch's frame and the three LaunchIdlePlayer waits for the needs row.
    static constexpr int LAUNCH_FRAMES = 4;

    Snapshot Take() const {
        Snapshot s;
        std::vector<Platform::Canvas*> canvases;
        Platform::Canvas::GetActiveCanvases(canvases);
        for (Platform::Canvas* canvas : canvases) {
            const std::string name = canvas->gameObject().Name();
            s.canvasScales[name] = canvas->ScaleFactor();
            Collect(canvas->transform(), name, s);
        }
        s.vertices = interface->ui.DrawList().vertices;
        s.cameraAspect = Platform::Camera::Main()->Aspect();
        s.desk = OnScreen(Find(Content::WORK_AREA));
        return s;
    }

    void StartAt(ScreenSize size) {
        disk = std::make_shared<Platform::MemoryStoreDisk>();
        screenWidth = size.width;
        screenHeight = size.height;
        LaunchIdlePlayer();
    }
    // From the focus need, until the camera has landed in the coffee corner.
    void OpenCoffee() {
        Tap(FocusEntry());
        ASSERT_EQ(GameManager::Instance().CurrentGameState(), GameState::ActiveTask);
        RunSeconds(1.5f);
    }

    // A new player's game started at this size and run to the given frame.
    Snapshot FreshStart(ScreenSize size, int frames) {
        StartAt(size);
        app->Step(frames - LAUNCH_FRAMES);
        return Take();
    }
};

TEST_F(ScreenResizeScenario, TurnedAndResizedIdleScreenMatchesAFreshStartAtEachSize) {
    const ScreenSize start{540, 960};
    // Turned on its side, a desktop window's shape, and back to the phone held upright.
    const ScreenSize steps[] = {{960, 540}, {1200, 900}, {540, 960}};

    ASSERT_NO_FATAL_FAILURE(StartAt(start));
    const Snapshot atStart = Take();

    std::vector<Snapshot> resized;
    int frames = LAUNCH_FRAMES;
    for (const ScreenSize& size : steps) {
        app->Resize(size.width, size.height);
        app->Step(SETTLE_FRAMES);
        frames += SETTLE_FRAMES;
        resized.push_back(Take());
    }

    // The portrait layout matches the reference width and the wide ones its height, so a turned
    // phone must change the interface's scale, not just its canvas rectangle.
    EXPECT_NEAR(atStart.canvasScales.at(Content::IDLE_CANVAS), 540.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(resized[0].canvasScales.at(Content::IDLE_CANVAS), 540.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(resized[1].canvasScales.at(Content::IDLE_CANVAS), 900.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(resized[0].cameraAspect, 960.0f / 540.0f, 1e-5f);

    frames = LAUNCH_FRAMES;
    for (size_t i = 0; i < std::size(steps); ++i) {
        frames += SETTLE_FRAMES;
        SCOPED_TRACE(testing::Message() << "after turning to " << steps[i].width << " x " << steps[i].height);
        ExpectSame(resized[i], FreshStart(steps[i], frames));
    }
}

// The minigame's own canvas and its corner of the room, built while the phone was upright.
TEST_F(ScreenResizeScenario, TurningDuringTheCoffeeMatchesOpeningItTurned) {
    const ScreenSize wide{960, 540};
    ASSERT_NO_FATAL_FAILURE(StartAt({540, 960}));
    ASSERT_NO_FATAL_FAILURE(OpenCoffee());
    app->Resize(wide.width, wide.height);
    app->Step(SETTLE_FRAMES);
    const Snapshot turned = Take();
    ASSERT_TRUE(turned.canvasScales.contains("CoffeeCanvas"));

    ASSERT_NO_FATAL_FAILURE(StartAt(wide));
    ASSERT_NO_FATAL_FAILURE(OpenCoffee());
    app->Step(SETTLE_FRAMES);
    ExpectSame(turned, Take());
}

}  // namespace
}  // namespace Velmora::Testing
