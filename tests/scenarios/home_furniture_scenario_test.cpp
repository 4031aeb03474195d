// The player's home through the real main scene: a new player's three rooms with their plain first
// pieces, a returning player who owns every piece and sees only the newest of each chain, a piece bought
// during play popping up with sparkles and settling into one mesh, the bedside items put back after the
// alarm, and the shop's viewpoints framing each whole room above the shop panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/furniture_model_kit.h"
#include "content/home_zones.h"
#include "core/game_manager.h"
#include "data/furniture_data.h"
#include "data/save_load_manager.h"
#include "furniture/spawnable_furniture.h"
#include "furniture/spawned_furniture_manager.h"
#include "furniture/table_items_manager.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/scene/object_template.h"
#include "progression/ab_manager.h"
#include "progression/persistent_instances.h"
#include "progression/player_stats.h"
#include "support/main_scene_fixture.h"

using namespace Platform;
using namespace Velmora;

namespace {

const DateTime START = *DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0);  // even seconds: the idle group

// Each placeholder of the home and the id it stands for.
const struct {
    const char* path;
    const char* id;
} PLACEHOLDERS[] = {{"Room/Chair", "office_chair_spot"},
                    {"Room/Plant", "office_plant_spot"},
                    {"Room/Lamp", "office_lamp_spot"},
                    {"Room/Shelf", "office_shelf_spot"},
                    {"Room/Bedroom/Mattress", "bed_spot"},
                    {"Room/Bedroom/Curtains", "bedroom_curtain_spot"},
                    {"Room/LivingRoom/BeanBag", "sofa_spot"}};

// The renderers that draw under root this frame.
std::vector<MeshRenderer*> Drawing(const GameObject& root) {
    std::vector<MeshRenderer*> all;
    root.GetComponentsInChildren<MeshRenderer>(all);
    std::vector<MeshRenderer*> drawing;
    for (MeshRenderer* r : all) {
        if (r->Enabled() && r->gameObject().ActiveInHierarchy()) drawing.push_back(r);
    }
    return drawing;
}

// A piece that has settled draws its opaque parts as one merged mesh (see-through water stays apart).
bool DrawsAsOneMesh(const GameObject& piece) {
    int opaque = 0;
    for (const MeshRenderer* r : Drawing(piece)) {
        if (r->material->renderMode != RenderMode::Opaque) continue;
        if (r->gameObject().Name() != "Static Batch") return false;
        ++opaque;
    }
    return opaque == 1;
}

const Furniture& Piece(const std::string& uuid) {
    for (const Furniture& f : GameManager::GetAllFurniture()) {
        if (f.uuid == uuid) return f;
    }
    ADD_FAILURE() << "no piece " << uuid;
    return GameManager::GetAllFurniture().front();
}

class HomeFurnitureScenario : public Testing::MainSceneFixture {
protected:
    // A level-8 player who owns every piece of the catalogue, set before the scenes are built.
    void Started() override {
        if (!ownEverything) return;
        Engine::Current().Store().SetInt(SaveLoadManager::STAT_LEVEL, 8);
        Velmora::CreatePersistentInstances();
        for (const Furniture& f : GameManager::GetAllFurniture()) {
            PlayerStats::Instance().UnlockFurniture(f);
            PlayerStats::Instance().EquipFurniture(f);
        }
    }
    void Own(const std::string& uuid) {
        PlayerStats::Instance().UnlockFurniture(Piece(uuid));
        PlayerStats::Instance().EquipFurniture(Piece(uuid));
    }

    bool ownEverything = false;
};

TEST_F(HomeFurnitureScenario, ANewPlayersHomeHasItsPlaceholdersAndDrawsEachRoomAsOneMesh) {
    Launch(START);
    app->Step(2);
    SpawnedFurnitureManager& placer = SpawnedFurnitureManager::Instance();
    EXPECT_EQ(GameManager::Instance().spawnedFurnitureManager.Get(), &placer);
    EXPECT_TRUE(placer.FurnishedRoom());
    EXPECT_TRUE(placer.spawnedFurniture.empty());
    ASSERT_TRUE(placer.replaceableFurniture.has_value());
    for (const auto& spot : PLACEHOLDERS) {
        EXPECT_TRUE(Shown(spot.path)) << spot.path;
        const auto found = placer.replaceableFurniture->find(spot.id);
        ASSERT_NE(found, placer.replaceableFurniture->end()) << spot.id;
        EXPECT_EQ(found->second.Get(), &Find(spot.path)) << spot.id;
    }
    // Every placeholder the catalogue names stands in the home.
    for (const Furniture& f : GameManager::GetAllFurniture()) {
        if (!f.replaceableFurnitureID.empty()) EXPECT_EQ(placer.replaceableFurniture->count(f.replaceableFurnitureID), 1u);
    }

    // The idle frame stays cheap: each placeholder and bedside item draws as itself, so it can be hidden or
    // knocked over, and everything else in the home is one merged mesh per room (the office's with the
    // grounds), so the rooms out of view cost nothing.
    GameObject& home = Find(Content::HOME);
    std::vector<const GameObject*> live;
    for (const auto& spot : PLACEHOLDERS) live.push_back(&Find(spot.path));
    live.push_back(&Find(Content::BEDSIDE_ITEMS));
    int merged = 0;
    for (const MeshRenderer* r : Drawing(home)) {
        const bool ofLive = std::any_of(live.begin(), live.end(), [&](const GameObject* g) {
            return r->transform().IsChildOf(g->transform());
        });
        if (ofLive) continue;
        EXPECT_EQ(r->gameObject().Name(), "Static Batch") << r->gameObject().Name() << " draws apart";
        ++merged;
    }
    EXPECT_EQ(merged, 3);
    for (const char* side : {Content::BEDROOM, Content::LIVING_ROOM}) {
        EXPECT_NE(home.transform().Find(std::string(side) + "/Static Batch"), nullptr) << side << " has its own mesh";
    }
    for (const auto& spot : PLACEHOLDERS) EXPECT_TRUE(DrawsAsOneMesh(Find(spot.path))) << spot.path;

    // One camera record per zone.
    const std::vector<FurnitureZoneCameraData>& zones = GameManager::Instance().zoneInfo;
    ASSERT_EQ(zones.size(), 3u);
    for (FurnitureZone zone : {FurnitureZone::Office, FurnitureZone::Bedroom, FurnitureZone::LivingRoom}) {
        EXPECT_EQ(std::count_if(zones.begin(), zones.end(), [&](const auto& z) { return z.zone == zone; }), 1);
    }
    for (const FurnitureZoneCameraData& z : zones) {
        EXPECT_NE(z.camTransform.Get(), nullptr);
        EXPECT_NE(z.camTransform2.Get(), nullptr);
    }
}

TEST_F(HomeFurnitureScenario, AHomeWithEveryPieceShowsTheNewestOfEachChainEachAsOneMesh) {
    ownEverything = true;
    Launch(START);
    app->Step(2);
    const SpawnedFurnitureManager& placer = SpawnedFurnitureManager::Instance();
    const ABVariables& group = ABManager::Instance().CurrentABVars();
    int shown = 0, replaced = 0;
    for (const Furniture& piece : GameManager::GetAllFurniture()) {
        SCOPED_TRACE(piece.uuid);
        const bool upgraded = std::any_of(GameManager::GetAllFurniture().begin(), GameManager::GetAllFurniture().end(),
                                          [&](const Furniture& other) { return other.ReplaceFurniture(group) == &piece; });
        GameObject* object = placer.SpawnedObject(piece.uuid);
        if (upgraded) {
            EXPECT_EQ(object, nullptr);
            ++replaced;
            continue;
        }
        ASSERT_NE(object, nullptr);
        ++shown;
        EXPECT_TRUE(object->ActiveInHierarchy());
        const auto model = Resources::Load<Content::FurnitureModelPlace>(piece.visualRepresentation);
        ASSERT_NE(model, nullptr);
        EXPECT_LT((object->transform().Position() - model->GetData().base).Magnitude(), 1e-4f);
        EXPECT_TRUE(DrawsAsOneMesh(*object));
    }
    EXPECT_GT(replaced, 0) << "the catalogue's upgrades replace older pieces";
    EXPECT_EQ(shown + replaced, static_cast<int>(GameManager::GetAllFurniture().size()));
    for (const auto& spot : PLACEHOLDERS) EXPECT_FALSE(Shown(spot.path)) << spot.path;
}

TEST_F(HomeFurnitureScenario, ABoughtPiecePopsUpWithSparklesAndSettlesIntoOneMesh) {
    Launch(START);
    app->Step(2);
    SpawnedFurnitureManager& placer = SpawnedFurnitureManager::Instance();
    Own("chair_padded");
    app->Step(1);
    GameObject* padded = placer.SpawnedObject("chair_padded");
    ASSERT_NE(padded, nullptr);
    EXPECT_FALSE(Shown("Room/Chair")) << "the plain chair makes way";
    auto* pop = padded->GetComponent<SpawnableFurniture>();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->PoppingIn());
    const Transform& model = *pop->animateScaleObjects.at(1);
    EXPECT_LT(model.LocalScale().y, 0.5f) << "it starts small";
    app->Step(8);
    const ParticleBurst& sparkles = *Find(Content::FURNITURE_SPARKLES).GetComponent<ParticleBurst>();
    EXPECT_GT(sparkles.AliveCount(), 0);
    EXPECT_EQ(placer.spawnParticles.Get(), &sparkles);
    RunSeconds(1.2f);
    EXPECT_FALSE(pop->PoppingIn());
    EXPECT_FLOAT_EQ(model.LocalScale().y, 1.0f);
    EXPECT_TRUE(DrawsAsOneMesh(*padded));

    // Its upgrade takes its place.
    Own("chair_ergonomic");
    RunSeconds(1.2f);
    GameObject* ergonomic = placer.SpawnedObject("chair_ergonomic");
    ASSERT_NE(ergonomic, nullptr);
    EXPECT_TRUE(ergonomic->ActiveInHierarchy());
    EXPECT_FALSE(padded->ActiveInHierarchy());
    EXPECT_TRUE(DrawsAsOneMesh(*ergonomic));
}

TEST_F(HomeFurnitureScenario, TheBedsideItemsGoBackAfterTheAlarmKnocksThemAbout) {
    Launch(START);
    app->Step(2);
    TableItemsManager& items = TableItemsManager::Instance();
    ASSERT_EQ(items.trackedItems.size(), 3u);
    std::vector<Vector3> places;
    for (const auto& item : items.trackedItems) {
        ASSERT_NE(item.Get(), nullptr);
        EXPECT_TRUE(item->IsChildOf(Find(Content::BEDSIDE_ITEMS).transform()));
        EXPECT_FALSE(Drawing(item->gameObject()).empty()) << item->gameObject().Name() << " is drawn by itself";
        places.push_back(item->Position());
        item->SetPosition(item->Position() + Vector3(0.3f, -0.6f, 0.2f));
        item->SetEulerAngles({70, 20, 90});
    }
    items.ResetItems();
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_LT((items.trackedItems[i]->Position() - places[i]).Magnitude(), 1e-4f);
    }
}

TEST_F(HomeFurnitureScenario, EachZoneViewFramesItsWholeRoomAboveTheShopPanel) {
    Launch(START);
    app->Step(2);
    Camera& camera = *Camera::Main();
    const float width = static_cast<float>(screenWidth), height = static_cast<float>(screenHeight);
    for (const FurnitureZoneCameraData& zone : GameManager::Instance().zoneInfo) {
        const float centre = Content::ZoneCentre(zone.zone);
        for (bool dropIn : {false, true}) {
            SCOPED_TRACE(Content::ZoneCentre(zone.zone));
            const Transform& view = dropIn ? *zone.camTransform2 : *zone.camTransform;
            camera.transform().SetPosition(view.Position());
            camera.transform().SetRotation(view.Rotation());
            camera.fieldOfView = dropIn ? GameManager::FURNITURE_ZONE_DROP_IN_FOV : GameManager::FURNITURE_ZONE_FOV;
            // The room between its walls, from its front to its back wall and up past the windows.
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 p{centre + ((corner & 1) ? Content::ROOM_HALF_WIDTH : -Content::ROOM_HALF_WIDTH),
                                (corner & 2) ? 2.7f : 0.0f, (corner & 4) ? Content::BACK_WALL_Z : 0.0f};
                const Vector3 s = camera.WorldToScreenPoint(p);
                EXPECT_GE(s.x, 0.0f) << dropIn;
                EXPECT_LE(s.x, width) << dropIn;
                // The shop panel covers the lowest 450 of 1920.
                EXPECT_GE(s.y, height * 450.0f / 1920.0f) << dropIn;
                EXPECT_LE(s.y, height) << dropIn;
            }
        }
    }

    // The shop's move for this group, which has choresImprovements1: the drop-in to the second viewpoint.
    ASSERT_TRUE(ABManager::Instance().CurrentABVars().choresImprovements1);
    GameManager::Instance().MoveCameraToFurnitureZone(FurnitureZone::Bedroom);
    RunSeconds(1.5f);
    const auto bedroom = std::find_if(GameManager::Instance().zoneInfo.begin(), GameManager::Instance().zoneInfo.end(),
                                      [](const auto& z) { return z.zone == FurnitureZone::Bedroom; });
    EXPECT_LT((camera.transform().Position() - bedroom->camTransform2->Position()).Magnitude(), 1e-3f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, GameManager::FURNITURE_ZONE_DROP_IN_FOV);
}

}  // namespace
