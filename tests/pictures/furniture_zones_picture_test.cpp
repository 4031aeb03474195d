// The home's three furniture zones as the shop's camera shows them, drawn by the desktop backend into
// an off-screen phone-sized window: each zone of a new player's home, and each zone of a home where
// every piece is owned. Every picture is saved for people to look at; the furnished ones are checked
// against the empty ones where each piece stands, so a piece that spawns out of sight, behind a wall or
// not at all is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/home_zones.h"
#include "content/idle_screen.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "data/furniture_data.h"
#include "data/save_load_manager.h"
#include "furniture/spawned_furniture_manager.h"
#include "platform/app/desktop_app.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"
#include "progression/ab_manager.h"
#include "progression/persistent_instances.h"
#include "progression/player_stats.h"
#include "support/offscreen_window.h"

using namespace Platform;
using namespace Velmora;

namespace {

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Picture {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    Color32 At(int x, int y) const {
        return pixels[static_cast<size_t>(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))];
    }
};

// Where a room object is drawn on the screen: the box round the corners of every mesh it draws.
struct ScreenBox {
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
};
ScreenBox ScreenBoxOf(GameObject& object, const Camera& camera) {
    ScreenBox box;
    std::vector<MeshRenderer*> renderers;
    object.GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers) {
        if (r->mesh == nullptr) continue;
        const Bounds b = r->mesh->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{(corner & 1) ? b.Max().x : b.Min().x, (corner & 2) ? b.Max().y : b.Min().y,
                                (corner & 4) ? b.Max().z : b.Min().z};
            const Vector3 p = camera.WorldToScreenPoint(r->transform().TransformPoint(local));
            box.xMin = std::min(box.xMin, p.x);
            box.xMax = std::max(box.xMax, p.x);
            box.yMin = std::min(box.yMin, p.y);
            box.yMax = std::max(box.yMax, p.y);
        }
    }
    return box;
}

std::string ZoneName(FurnitureZone zone) {
    switch (zone) {
        case FurnitureZone::Bedroom: return "bedroom";
        case FurnitureZone::LivingRoom: return "living_room";
        case FurnitureZone::Office: break;
    }
    return "office";
}

struct Window {
    int width, height;
    const char* suffix;  // of the pictures' names
};

constexpr FurnitureZone ZONES[] = {FurnitureZone::Office, FurnitureZone::Bedroom, FurnitureZone::LivingRoom};

class FurnitureZonesPictureTest : public ::testing::Test {
protected:
    void TearDown() override { app.reset(); }

    // A game at phone size; when furnished, a level-8 player who owns every piece of the catalogue.
    void Start(bool furnished, int windowWidth = 540, int windowHeight = 960) {
        app.reset();
        app = Testing::OpenOffscreenWindow(windowWidth, windowHeight, "TESTE_CONTROL");
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        if (furnished) {
            app->GetEngine().Store().SetInt(SaveLoadManager::STAT_LEVEL, 8);
            CreatePersistentInstances();
            for (const Furniture& piece : GameManager::GetAllFurniture()) {
                PlayerStats::Instance().UnlockFurniture(piece);
                PlayerStats::Instance().EquipFurniture(piece);
            }
        }
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(3);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        // The room alone: the shop's panel, not the idle screen's, will cover its lower part.
        for (const char* canvas : {Content::IDLE_CANVAS, Content::OVERLAY_CANVAS}) {
            if (GameObject* c = GameObject::FindByPath(canvas)) c->SetActive(false);
        }
    }

    // The camera at one of the zone's viewpoints: the glide's at its field of view of 60, or the
    // drop-in's at 80.
    void View(FurnitureZone zone, bool dropIn) {
        for (const FurnitureZoneCameraData& record : GameManager::Instance().zoneInfo) {
            if (record.zone != zone) continue;
            const Transform& view = dropIn ? *record.camTransform2 : *record.camTransform;
            Camera& camera = *Camera::Main();
            camera.transform().SetPosition(view.Position());
            camera.transform().SetRotation(view.Rotation());
            camera.fieldOfView = dropIn ? GameManager::FURNITURE_ZONE_DROP_IN_FOV : GameManager::FURNITURE_ZONE_FOV;
        }
        app->Step(2);
    }

    void CheckEveryZone(const Window& window);

    Picture Capture(const std::string& name) {
        Picture picture;
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name;
        EXPECT_TRUE(app->CaptureScreenshot(path));
        EXPECT_TRUE(ReadPng(path, picture.width, picture.height, picture.pixels));
        return picture;
    }

    std::unique_ptr<DesktopApp> app;
};

std::string PictureName(FurnitureZone zone, bool dropIn, const char* state, const Window& window) {
    return "zone_" + ZoneName(zone) + (dropIn ? "_drop_in_" : "_") + state + window.suffix + ".png";
}

// Both viewpoints of every zone, of a new player's home and of a home with every piece: each shown piece
// lies inside the picture above the shop panel and changes at least a quarter of the box it is drawn in;
// each replaced one shows nothing.
void FurnitureZonesPictureTest::CheckEveryZone(const Window& window) {
    Picture empty[3][2];
    ASSERT_NO_FATAL_FAILURE(Start(false, window.width, window.height));
    for (int z = 0; z < 3; ++z) {
        for (int dropIn = 0; dropIn < 2; ++dropIn) {
            View(ZONES[z], dropIn == 1);
            empty[z][dropIn] = Capture(PictureName(ZONES[z], dropIn == 1, "empty", window));
            ASSERT_EQ(empty[z][dropIn].width, window.width);
        }
    }

    ASSERT_NO_FATAL_FAILURE(Start(true, window.width, window.height));
    const SpawnedFurnitureManager& placer = SpawnedFurnitureManager::Instance();
    const ABVariables& group = ABManager::Instance().CurrentABVars();
    for (int z = 0; z < 3; ++z) {
        for (int dropIn = 0; dropIn < 2; ++dropIn) {
            const std::string name = PictureName(ZONES[z], dropIn == 1, "furnished", window);
            SCOPED_TRACE(name);
            View(ZONES[z], dropIn == 1);
            const Picture furnished = Capture(name);
            const Picture& before = empty[z][dropIn];
            const Camera& camera = *Camera::Main();
            int pieces = 0;
            for (const Furniture& piece : GameManager::GetAllFurniture()) {
                if (piece.furnitureZone != ZONES[z]) continue;
                GameObject* shown = placer.SpawnedObject(piece.uuid);
                bool replaced = false;
                for (const Furniture& other : GameManager::GetAllFurniture()) {
                    if (other.ReplaceFurniture(group) == &piece) replaced = true;
                }
                if (replaced) {
                    EXPECT_TRUE(shown == nullptr || !shown->ActiveInHierarchy()) << piece.uuid << " is replaced";
                    continue;
                }
                ASSERT_NE(shown, nullptr) << piece.uuid;
                ++pieces;
                const ScreenBox box = ScreenBoxOf(*shown, camera);
                // The shop panel covers the lowest 450 of 1920 of the screen's height.
                EXPECT_GE(box.xMin, 0.0f) << piece.uuid;
                EXPECT_LE(box.xMax, static_cast<float>(furnished.width)) << piece.uuid;
                EXPECT_GE(box.yMin, furnished.height * (450.0f / 1920.0f)) << piece.uuid;
                EXPECT_LE(box.yMax, static_cast<float>(furnished.height)) << piece.uuid;
                int changed = 0, total = 0;
                for (int y = static_cast<int>(box.yMin); y <= static_cast<int>(box.yMax); y += 2) {
                    for (int x = static_cast<int>(box.xMin); x <= static_cast<int>(box.xMax); x += 2) {
                        ++total;
                        if (Difference(furnished.At(x, y), before.At(x, y)) > 24) ++changed;
                    }
                }
                ASSERT_GT(total, 0) << piece.uuid;
                EXPECT_GT(changed * 4, total) << piece.uuid << " changes too little of where it stands";
            }
            EXPECT_GE(pieces, 6);
        }
    }
}

TEST_F(FurnitureZonesPictureTest, EveryOwnedPieceShowsInItsZoneAboveTheShopPanel) {
    CheckEveryZone({540, 960, ""});
}

// On a wide window the rooms beside the shown one and the garden fill the rest of the picture.
TEST_F(FurnitureZonesPictureTest, EveryOwnedPieceShowsInItsZoneOnAWideWindow) {
    CheckEveryZone({1200, 900, "_1200x900"});
}

// A piece bought while the shop looks at its zone pops up from the floor with gold sparkles, overshoots
// and settles at its size. The same purchase without sparkles, frame for frame, shows what they add.
TEST_F(FurnitureZonesPictureTest, ABoughtPiecePopsUpWithSparkles) {
    Picture growing, popping[2], settled[2];
    ScreenBox box;
    for (int withSparkles = 1; withSparkles >= 0; --withSparkles) {
        ASSERT_NO_FATAL_FAILURE(Start(false));
        View(FurnitureZone::LivingRoom, false);
        SpawnedFurnitureManager& placer = SpawnedFurnitureManager::Instance();
        if (withSparkles == 0) placer.spawnParticles = nullptr;
        const Furniture* sofa = nullptr;
        for (const Furniture& f : GameManager::GetAllFurniture()) {
            if (f.uuid == "sofa") sofa = &f;
        }
        ASSERT_NE(sofa, nullptr);
        PlayerStats::Instance().UnlockFurniture(*sofa);
        PlayerStats::Instance().EquipFurniture(*sofa);
        const std::string suffix = withSparkles == 1 ? "" : "_without_sparkles";
        app->Step(3);
        if (withSparkles == 1) growing = Capture("zone_living_room_pop_start.png");
        app->Step(21);
        popping[withSparkles] = Capture("zone_living_room_pop_in" + suffix + ".png");
        app->Step(100);
        settled[withSparkles] = Capture("zone_living_room_popped" + suffix + ".png");
        GameObject* piece = placer.SpawnedObject("sofa");
        ASSERT_NE(piece, nullptr);
        box = ScreenBoxOf(*piece, *Camera::Main());
    }
    const auto differing = [](const Picture& a, const Picture& b) {
        int count = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                if (Difference(a.At(x, y), b.At(x, y)) > 40) ++count;
            }
        }
        return count;
    };
    EXPECT_GT(differing(popping[1], popping[0]), 60) << "sparkles in the air";
    EXPECT_EQ(differing(settled[1], settled[0]), 0) << "and gone once the piece has settled";
    // Early in the pop the sofa is well short of its size, so the pictures differ where it stands.
    int changed = 0, total = 0;
    for (int y = static_cast<int>(box.yMin); y <= static_cast<int>(box.yMax); ++y) {
        for (int x = static_cast<int>(box.xMin); x <= static_cast<int>(box.xMax); ++x) {
            ++total;
            if (Difference(growing.At(x, y), settled[1].At(x, y)) > 24) ++changed;
        }
    }
    EXPECT_GT(changed * 5, total);
}

}  // namespace
