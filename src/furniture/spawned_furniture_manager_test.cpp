/*
 * Runs the furniture placer in a headless app against the loaded catalogue, with simple one-part
 * templates standing in for the room objects. The tests cover furnishing at start, purchases made
 * while the room is running, a scene without placeholders and a missing template. Pieces owned
 * before BuildRoom go through the placer's Start on the first step, while those owned after that
 * step arrive through the equip event. The last test is separate and covers TableItemsManager.
 */
#include "furniture/spawned_furniture_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "data/furniture_data.h"
#include "furniture/replaceable_furniture.h"
#include "furniture/spawnable_furniture.h"
#include "furniture/table_items_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/particle_burst.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// A sixteenth of a second is exact in binary, so sixteen frames add up to exactly the one second
// of the pop-in.
constexpr float FRAME = 1.0f / 16.0f;
// Uneven and away from 1 on every axis, so a part reset to unit scale would not pass for one at
// its authored size.
const Vector3 PART_SCALE{0.5f, 2.0f, 0.5f};

struct PieceLook {};

// A room object of one part that pops in, standing where the catalogue's piece would.
void BuildPiece(GameObject& root, const PieceLook&) {
    GameObject& part = GameObject::Create("Part", &root.transform());
    part.transform().SetLocalScale(PART_SCALE);
    root.AddComponent<SpawnableFurniture>().animateScaleObjects.push_back(part.transform());
}

// An unknown uuid fails the test but still returns the first piece, because a reference has to
// refer to something; the catalogue must therefore not be empty.
const Furniture& Piece(const std::string& uuid) {
    for (const Furniture& f : LoadedFurnitureCatalogues().furniture) {
        if (f.uuid == uuid) return f;
    }
    ADD_FAILURE() << "no piece " << uuid;
    return LoadedFurnitureCatalogues().furniture.front();
}

class SpawnedFurnitureTest : public ::testing::Test {
protected:
    SpawnedFurnitureTest() {
        Log::SetEcho(false);
        Log::Clear();
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        // Pins the flag whichever group is current, so the expected pieces and upgrades do not
        // depend on it.
        ABManager::Instance().allGroups[ABManager::CurrentABGroup()].characterSelect = false;
        for (const Furniture& f : LoadedFurnitureCatalogues().furniture) {
            // Each template is registered under the name the placer will load, the piece's
            // visualRepresentation.
            Resources::Register(std::make_shared<Template<PieceLook>>(f.visualRepresentation, PieceLook{}, BuildPiece));
        }
    }
    // The templates are registered globally and would otherwise still be there for the next test.
    ~SpawnedFurnitureTest() override { Resources::Clear(); }

    // Goes around level, prerequisite and price. Equipping raises the event at once, so a running
    // placer has reacted by the time this returns.
    static void Own(const std::string& uuid) {
        PlayerStats::Instance().UnlockFurniture(Piece(uuid));
        PlayerStats::Instance().EquipFurniture(Piece(uuid));
    }

    // The room as a scene builds it: the placer first, then the placeholders, all awake together.
    void BuildRoom(bool withPlaceholders = true) {
        // Nothing wakes until the scope closes. That gives each placeholder its id before OnEnable
        // registers it, and the placer its sparkles before any piece pops in.
        ConstructionScope scope;
        GameObject& furniture = GameObject::Create("Furniture");
        placer = &furniture.AddComponent<SpawnedFurnitureManager>();
        GameObject& sparkles = GameObject::Create("Sparkles", &furniture.transform());
        placer->spawnParticles = sparkles.AddComponent<ParticleBurst>();
        if (!withPlaceholders) return;
        for (const char* id : {"office_chair_spot", "office_lamp_spot", "sofa_spot"}) {
            GameObject& spot = GameObject::Create(id);
            spot.AddComponent<ReplaceableFurniture>().id = id;
            placeholders[id] = spot;
        }
    }

    // False both for a piece that was never spawned and for one that was spawned and then hidden;
    // SpawnedObject tells the two apart.
    bool Shown(const std::string& uuid) const {
        GameObject* spawned = placer->SpawnedObject(uuid);
        return spawned != nullptr && spawned->ActiveInHierarchy();
    }
    bool PlaceholderShown(const std::string& id) { return placeholders[id]->ActiveInHierarchy(); }

    std::unique_ptr<HeadlessApp> app;
    SpawnedFurnitureManager* placer = nullptr;
    std::map<std::string, Ref<GameObject>> placeholders;
};

TEST_F(SpawnedFurnitureTest, AtStartAnOwnedChainOfThreeShowsOnlyItsLastPieceAndPlaceholdersHide) {
    // Owned in the order a player buys them, which is also the catalogue's.
    Own("chair_padded");
    Own("chair_ergonomic");
    Own("chair_executive");
    Own("desk_lamp");
    BuildRoom();
    // The first step runs the placer's Start, which furnishes the room.
    app->Step();

    EXPECT_TRUE(Shown("chair_executive"));
    EXPECT_TRUE(Shown("desk_lamp"));
    // A null object shows that the two older chairs were never spawned, not merely hidden; the
    // executive chair and the lamp make up the two entries.
    EXPECT_EQ(placer->SpawnedObject("chair_padded"), nullptr);
    EXPECT_EQ(placer->SpawnedObject("chair_ergonomic"), nullptr);
    EXPECT_EQ(placer->spawnedFurniture.size(), 2u);
    EXPECT_FALSE(PlaceholderShown("office_chair_spot"));
    EXPECT_FALSE(PlaceholderShown("office_lamp_spot"));
    // No sofa is owned, so nothing takes over this spot.
    EXPECT_TRUE(PlaceholderShown("sofa_spot"));
    // Placed at start, not popped in: already at full size.
    EXPECT_EQ(placer->SpawnedObject("desk_lamp")->transform().Find("Part")->LocalScale(), PART_SCALE);
}

TEST_F(SpawnedFurnitureTest, ABoughtPiecePopsInWithSparklesAndItsUpgradeHidesIt) {
    BuildRoom();
    // Start has to finish with nothing owned, so that the sofa arrives as a purchase and pops in.
    app->Step();
    EXPECT_TRUE(placer->spawnedFurniture.empty());

    Own("sofa");
    // Fatal on failure, because the lines below use the spawned object without checking it.
    ASSERT_TRUE(Shown("sofa"));
    EXPECT_FALSE(PlaceholderShown("sofa_spot"));
    Transform& part = *placer->SpawnedObject("sofa")->transform().Find("Part");
    // Two frames make 0.125 seconds, enough to pass the 0.1 second sparkle interval once.
    app->Step(2);
    EXPECT_GT(part.LocalScale().y, 0.0f);
    EXPECT_GT(placer->spawnParticles->AliveCount(), 0);
    float tallest = 0.0f;
    // With the two frames above this makes eighteen, two more than the pop-in needs, so it has
    // ended when the loop does.
    for (int i = 0; i < 16; ++i) {
        app->Step();
        tallest = std::max(tallest, part.LocalScale().y);
    }
    // Overshoots, then settles on the authored size when the second is up.
    EXPECT_GT(tallest, PART_SCALE.y);
    EXPECT_FALSE(placer->SpawnedObject("sofa")->GetComponent<SpawnableFurniture>()->PoppingIn());
    EXPECT_EQ(part.LocalScale(), PART_SCALE);

    // The small set is spawned first and then hidden by the big one, so here the older piece has
    // an object that is inactive. At start it would have none.
    Own("tv_small");
    Own("tv_big");
    EXPECT_TRUE(Shown("tv_big"));
    EXPECT_FALSE(Shown("tv_small"));
    EXPECT_EQ(placer->dontSpawnList, (std::vector<std::string>{"tv_small"}));
}

TEST_F(SpawnedFurnitureTest, ASceneWithoutPlaceholdersPlacesNothing) {
    // The lamp is owned before the room exists and the sofa after its start, so both ways into the
    // room are shown to place nothing.
    Own("desk_lamp");
    BuildRoom(false);
    app->Step();
    Own("sofa");
    app->Step();
    EXPECT_TRUE(placer->spawnedFurniture.empty());
    EXPECT_FALSE(placer->FurnishedRoom());
    // A spawn attempt that found no template would have logged an error, so the count confirms
    // that none failed unnoticed.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(SpawnedFurnitureTest, APieceWithoutItsRoomObjectIsOwnedAndLogged) {
    // Removes the templates the fixture registered, so loading the sofa's room object finds
    // nothing.
    Resources::Clear();
    BuildRoom();
    app->Step();
    Own("sofa");
    // Ownership lives in PlayerStats and does not depend on the placer managing to show the piece.
    EXPECT_TRUE(PlayerStats::Instance().IsFurnitureEquipped(Piece("sofa")));
    EXPECT_EQ(placer->SpawnedObject("sofa"), nullptr);
    EXPECT_TRUE(Log::Contains("No room object \"sofa\" for furniture sofa"));
}

// Moves, scales and turns a tracked clock and expects ResetItems to restore all three. It also
// adds a second manager, whose object must be gone after one step while the first stays the
// instance.
TEST(TableItemsManager, PutsKnockedItemsBackAndASecondManagerRemovesItself) {
    Log::SetEcho(false);
    HeadlessApp app;
    GameObject& clock = GameObject::Create("AlarmClock");
    clock.transform().SetPosition({1, 2, 3});
    clock.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    clock.transform().SetEulerAngles({0, 30, 0});
    const Quaternion turned = clock.transform().Rotation();
    TableItemsManager* first = nullptr;
    {
        // The scope lets the clock join trackedItems before the manager wakes.
        ConstructionScope scope;
        GameObject& table = GameObject::Create("Table");
        first = &table.AddComponent<TableItemsManager>();
        first->trackedItems.push_back(clock.transform());
    }
    GameObject& other = GameObject::Create("OtherTable");
    other.AddComponent<TableItemsManager>();
    // A Ref reads as null once its object is destroyed, whereas the plain reference would be left
    // dangling.
    const Ref<GameObject> second(other);
    app.Step();
    EXPECT_EQ(TableItemsManager::Find(), first);
    EXPECT_EQ(second.Get(), nullptr);

    clock.transform().SetPosition({4, 0, 0});
    clock.transform().SetLocalScale({1, 1, 1});
    clock.transform().SetEulerAngles({80, 0, 10});
    first->ResetItems();
    EXPECT_EQ(clock.transform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(clock.transform().LocalScale(), Vector3(0.2f, 0.2f, 0.2f));
    // The dot product of two unit quaternions is 1 when they are the same rotation; the tolerance
    // allows for rounding in the conversion from angles.
    EXPECT_NEAR(Quaternion::Dot(clock.transform().Rotation(), turned), 1.0f, 1e-5f);
}

}  // namespace
