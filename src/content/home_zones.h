#pragma once
// The player's home: three rooms side by side, open towards the camera like a doll's house, the
// bedroom left of the office and the living room left of the bedroom. (Right of the office lies the
// coffee corner, which a minigame places there.) Each is a furniture zone with its own
// camera viewpoints for the shop. This file builds the two rooms beside the office, the furniture
// placer the room objects are spawned under, and the zone viewpoints.
#include <vector>

#include "core/game_manager.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "furniture/sleep_surface.h"

namespace Velmora {
class SpawnedFurnitureManager;
}

namespace Velmora::Content {

// Where the rooms stand. Every room's inner floor runs between its side walls (ROOM_HALF_WIDTH either
// side of its centre) and from the open front up to the back wall.
constexpr float OFFICE_X = 0.0f;
constexpr float ROOM_HALF_WIDTH = 2.5f;
constexpr float ROOM_SPACING = 2 * ROOM_HALF_WIDTH + 0.4f;  // a room and the two layers of a shared wall
constexpr float BEDROOM_X = OFFICE_X - ROOM_SPACING;
constexpr float LIVING_ROOM_X = BEDROOM_X - ROOM_SPACING;
constexpr float BACK_WALL_Z = 2.9f;  // the inner face of every back wall
constexpr float WALL_THICKNESS = 0.1f;  // each room's own layer of a wall it shares
// High enough that the idle view, on the widest window, never sees past a wall's top.
constexpr float WALL_HEIGHT = 4.5f;
// Where the floors and side walls end towards the camera: behind the idle view's camera, out of its
// sight even on the widest window, so only the shop's viewpoints see the house as a cut-open doll's
// house standing on its lawn.
constexpr float HOME_FRONT_Z = -3.0f;

// Where the pieces that stand on the rooms' own furniture stand: the office desk's top, the bedroom's
// two nightstands (either side of the bed, the right one holding the bedside items) and the living
// room's coffee table.
constexpr float DESK_TOP = 1.05f;
constexpr float NIGHTSTAND_OFFSET = 1.42f;
constexpr float NIGHTSTAND_Z = BACK_WALL_Z - 0.33f;
constexpr float NIGHTSTAND_TOP = 0.625f;
constexpr Platform::Vector3 COFFEE_TABLE{LIVING_ROOM_X + 0.3f, 0.41f, 1.6f};

// Paths of the home's parts, for tests and tools.
constexpr const char* HOME = HOME_ROOT;
// The rooms beside the office, below the home.
constexpr const char* BEDROOM = "Bedroom";
constexpr const char* LIVING_ROOM = "LivingRoom";
constexpr const char* FURNITURE_PLACER = FURNITURE_ROOT;
constexpr const char* FURNITURE_SPARKLES = "Furniture/Sparkles";
constexpr const char* BEDSIDE_ITEMS = "Room/Bedroom/BedsideItems";

// The placer the room objects spawn under, with its pop-in sparkles. Made before any placeholder, so
// each placeholder finds it when it registers.
SpawnedFurnitureManager& BuildFurniturePlacer();

// The bedroom and the living room under home. Their placeholders (the mattress, the thin curtains, the
// bean bag) and the bedside items are added to live: they are hidden or moved at run time, so the
// room's static batch must leave them out.
void BuildBedroom(Platform::Transform& home, std::vector<const Platform::GameObject*>& live);
void BuildLivingRoom(Platform::Transform& home, std::vector<const Platform::GameObject*>& live);

// A room's floor between its side walls, from the open front to the back wall.
void RoomFloor(Platform::Transform& room, Platform::Color colour);
// A back wall across a room (its inner face on BACK_WALL_Z), capped on top.
void BackWall(Platform::Transform& room, float width, Platform::Color colour);
// One layer of a side wall, centred at x, from the open front to the back wall, capped on top and at
// its front end. A layer facing away from the sun gets a little light of its own, so the shop's views
// do not show it as a dark slab.
void SideWall(Platform::Transform& room, const char* name, float x, float thickness, Platform::Color colour,
              bool facesAwayFromSun);

// What the house stands on, seen from the shop's viewpoints in front of it: the foundation under the
// three floors and the lawn before them.
void BuildHomeGrounds(Platform::Transform& home);

// A placeholder a piece of furniture takes the place of: an object of its own under parent, registered
// under id when it wakes. Its parts are built under it by the caller, then Settle merges them.
Platform::GameObject& Placeholder(const char* name, const char* id, Platform::Transform& parent,
                                  std::vector<const Platform::GameObject*>& live);
// Merges a placeholder's parts into one mesh of its own (hidden with it).
void SettlePlaceholder(Platform::GameObject& placeholder);

// One camera record per zone: the shop's glide viewpoint, which frames the whole room in the part of a
// phone's screen above the shop panel, and the drop-in viewpoint for the wider field of view.
std::vector<FurnitureZoneCameraData> BuildZoneViews();

// The centre of a zone's floor along x.
float ZoneCentre(FurnitureZone zone);

}  // namespace Velmora::Content
