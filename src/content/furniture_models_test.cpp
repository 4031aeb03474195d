// The furniture's room objects against the shipped catalogues and the home they stand in: every piece
// either catalogue can spawn has a template; each template carries its pop-in with the model pivoted at
// the piece's base; and no piece pushes into a wall, the home's own furniture, a placeholder that stays
// beside it, or another piece that can stand in the room with it.
#include "content/furniture_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/furniture_model_kit.h"
#include "content/home_zones.h"
#include "data/furniture_data.h"
#include "furniture/replaceable_furniture.h"
#include "furniture/spawnable_furniture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object_template.h"
#include "support/main_scene_fixture.h"

using namespace Platform;
using namespace Velmora;
using namespace Velmora::Content;

namespace {

const DateTime START = *DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0);

// Every template name either catalogue spawns.
std::set<std::string> CatalogueTemplates() {
    std::set<std::string> names;
    const FurnitureCatalogues& catalogues = LoadedFurnitureCatalogues();
    for (const auto* catalogue : {&catalogues.furniture, &catalogues.furnitureCharSelect}) {
        for (const Furniture& f : *catalogue) {
            for (const std::string& name : {f.visualRepresentation, f.visualRepresentation2}) {
                if (!name.empty()) names.insert(name);
            }
        }
    }
    return names;
}

TEST(FurnitureModels, EveryRoomObjectEitherCatalogueNamesIsRegistered) {
    RegisterFurnitureModels();
    const std::set<std::string> named = CatalogueTemplates();
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named) {
        EXPECT_NE(Resources::Load<FurnitureModelPlace>(name), nullptr) << name << " has no room object";
    }
    // And nothing is modelled that no catalogue can place.
    for (const std::string& name : FurnitureModelNames()) {
        EXPECT_EQ(named.count(name), 1u) << name << " is in no catalogue";
    }
}

// A box in the world: centre, unit axes and half sizes along them.
struct Box {
    Vector3 centre;
    Vector3 axis[3];
    float half[3];
    std::string name;
};

// The boxes round every mesh drawn under root; the home's own are asked for without its placeholders'.
std::vector<Box> BoxesOf(const GameObject& root, bool withoutPlaceholders = false) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren<MeshRenderer>(renderers, true);
    std::vector<Box> boxes;
    for (const MeshRenderer* r : renderers) {
        const std::string& name = r->gameObject().Name();
        // A merged batch repeats its parts, whose own renderers are still here. Rugs lie flat under
        // whatever stands on them, and a piece against a wall hides the skirting board it stands over.
        if (r->mesh == nullptr || name == "Static Batch" || name == "Rug" || name.find("Skirting") != std::string::npos)
            continue;
        if (withoutPlaceholders && r->gameObject().GetComponentInParent<ReplaceableFurniture>() != nullptr) continue;
        const Bounds bounds = r->mesh->GetBounds();
        const Matrix4x4& m = r->transform().LocalToWorldMatrix();
        Box box;
        box.centre = m.MultiplyPoint3x4(bounds.center);
        box.name = name;
        const Vector3 units[] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
        for (int i = 0; i < 3; ++i) {
            const Vector3 a = m.MultiplyVector(units[i]);
            const float length = a.Magnitude();
            box.axis[i] = length > 1e-6f ? a / length : units[i];
            box.half[i] = bounds.extents[i] * length;
        }
        boxes.push_back(box);
    }
    return boxes;
}

// How far two boxes reach into each other along the axis that separates them best (negative when apart).
float Penetration(const Box& a, const Box& b) {
    std::vector<Vector3> axes;
    for (int i = 0; i < 3; ++i) {
        axes.push_back(a.axis[i]);
        axes.push_back(b.axis[i]);
        for (int j = 0; j < 3; ++j) {
            const Vector3 c = Vector3::Cross(a.axis[i], b.axis[j]);
            if (c.Magnitude() > 1e-4f) axes.push_back(c.Normalized());
        }
    }
    float least = 1e9f;
    for (const Vector3& l : axes) {
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::fabs(Vector3::Dot(a.axis[i], l));
            rb += b.half[i] * std::fabs(Vector3::Dot(b.axis[i], l));
        }
        least = std::min(least, ra + rb - std::fabs(Vector3::Dot(b.centre - a.centre, l)));
    }
    return least;
}

// Touching (a lamp on the desk, a shelf on the wall) is fine; a centimetre into something is not.
constexpr float TOLERANCE = 0.01f;

std::string FirstOverlap(const std::vector<Box>& a, const std::vector<Box>& b) {
    for (const Box& x : a) {
        for (const Box& y : b) {
            const float depth = Penetration(x, y);
            if (depth > TOLERANCE) return x.name + " into " + y.name + " by " + std::to_string(depth);
        }
    }
    return "";
}

class FurnitureModelsInTheHome : public Testing::MainSceneFixture {
protected:
    struct Piece {
        std::string name;
        GameObject* object = nullptr;
        std::vector<Box> boxes;
    };

    void SetUp() override {
        Launch(START);
        app->Step(2);
        for (const std::string& name : FurnitureModelNames()) {
            const auto model = Resources::Load<FurnitureModelPlace>(name);
            ASSERT_NE(model, nullptr) << name;
            Piece piece;
            piece.name = name;
            piece.object = &model->Spawn();
            pieces.push_back(piece);
        }
        app->Step(1);
        for (Piece& piece : pieces) piece.boxes = BoxesOf(*piece.object);
    }

    std::vector<Piece> pieces;
};

TEST_F(FurnitureModelsInTheHome, EachPieceStandsAtItsPlaceAndPopsUpFromItsBase) {
    ASSERT_FALSE(pieces.empty());
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        const FurnitureModelPlace& place = Resources::Load<FurnitureModelPlace>(piece.name)->GetData();
        EXPECT_LT((piece.object->transform().Position() - place.base).Magnitude(), 1e-4f);
        const auto* pop = piece.object->GetComponent<SpawnableFurniture>();
        ASSERT_NE(pop, nullptr);
        // The sparkles' point first, since they burst at the first part the pop-in reaches; then the model.
        ASSERT_EQ(pop->animateScaleObjects.size(), 2u);
        const Transform* sparkles = pop->animateScaleObjects[0].Get();
        const Transform* model = pop->animateScaleObjects[1].Get();
        ASSERT_NE(sparkles, nullptr);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->IsChildOf(piece.object->transform()));
        EXPECT_TRUE(sparkles->IsChildOf(piece.object->transform()));
        EXPECT_EQ(sparkles->ChildCount(), 0) << "scaling the point must change nothing drawn";
        ASSERT_FALSE(piece.boxes.empty());
        // Scaled about its base, a piece grows from what it stands on: nothing of it lies below its pivot,
        // its lowest part rests on it, and the pivot is under the piece, not beside it.
        Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (const Box& box : piece.boxes) {
            for (int corner = 0; corner < 8; ++corner) {
                Vector3 p = box.centre;
                for (int i = 0; i < 3; ++i) p += box.axis[i] * (((corner >> i) & 1) ? box.half[i] : -box.half[i]);
                low = Vector3::Min(low, p);
                high = Vector3::Max(high, p);
            }
        }
        const Vector3 pivot = model->Position();
        EXPECT_GT(low.y, pivot.y - 0.03f);
        EXPECT_LT(low.y, pivot.y + 0.06f);
        EXPECT_GE(pivot.x, low.x);
        EXPECT_LE(pivot.x, high.x);
        EXPECT_GE(pivot.z, low.z - 0.01f);
        EXPECT_LE(pivot.z, high.z + 0.01f);
        // The sparkles burst from inside the piece, above its base.
        const Vector3 burst = sparkles->Position();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GT(burst[i], low[i]);
            EXPECT_LT(burst[i], high[i]);
        }
        EXPECT_GT(burst.y, (low.y + high.y) * 0.5f);
    }
}

TEST_F(FurnitureModelsInTheHome, NoPiecePushesIntoTheHomeOrIntoAnotherPieceBesideIt) {
    // Which pieces share a place (an upgrade and what it replaces, never shown together) and which
    // placeholders each may cover (its own and those of the pieces it replaces).
    std::map<std::string, std::set<std::string>> samePlace, covers;
    const FurnitureCatalogues& catalogues = LoadedFurnitureCatalogues();
    for (const auto* catalogue : {&catalogues.furniture, &catalogues.furnitureCharSelect}) {
        for (const Furniture& f : *catalogue) {
            std::vector<const Furniture*> chain{&f};
            for (size_t i = 0; i < chain.size(); ++i) {
                for (const Furniture* older : {chain[i]->replaceFurniture, chain[i]->replaceFurniture_charSelect}) {
                    if (older != nullptr && std::find(chain.begin(), chain.end(), older) == chain.end()) chain.push_back(older);
                }
            }
            for (const std::string& name : {f.visualRepresentation, f.visualRepresentation2}) {
                if (name.empty()) continue;
                for (const Furniture* member : chain) {
                    if (!member->replaceableFurnitureID.empty()) covers[name].insert(member->replaceableFurnitureID);
                    for (const std::string& other : {member->visualRepresentation, member->visualRepresentation2}) {
                        if (other.empty() || other == name) continue;
                        samePlace[name].insert(other);
                        samePlace[other].insert(name);
                    }
                }
            }
        }
    }

    // The home's own parts, and each placeholder's apart.
    GameObject& home = Find("Room");
    std::vector<ReplaceableFurniture*> spots;
    home.GetComponentsInChildren<ReplaceableFurniture>(spots, true);
    ASSERT_FALSE(spots.empty());
    std::map<std::string, std::vector<Box>> placeholders;
    for (ReplaceableFurniture* spot : spots) placeholders[spot->id] = BoxesOf(spot->gameObject());
    const std::vector<Box> fixed = BoxesOf(home, true);
    ASSERT_GT(fixed.size(), 50u);

    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(FirstOverlap(piece.boxes, fixed), "") << "into the home";
        for (const auto& [id, parts] : placeholders) {
            if (covers[piece.name].count(id) == 1) continue;
            EXPECT_EQ(FirstOverlap(piece.boxes, parts), "") << "into the placeholder " << id;
        }
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (samePlace[piece.name].count(pieces[j].name) == 1) continue;
            EXPECT_EQ(FirstOverlap(piece.boxes, pieces[j].boxes), "") << "into " << pieces[j].name;
        }
    }
}

}  // namespace
