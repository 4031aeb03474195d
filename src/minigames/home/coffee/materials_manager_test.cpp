// The cup's display: layers stack in liquid order at their cumulative levels, empty ones hide, and
// only the top surface keeps its colour; the layer views turn those properties into shapes.
#include "minigames/home/coffee/materials_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/liquid_layer.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/primitive_object.h"
#include "platform/scene/game_object.h"

namespace Velmora::CoffeeMinigame {
namespace {

using Platform::Color;

// What UpdateMaterials writes for a liquid with a zero share; it lies below minValue, so the layer
// is not taken as visible.
constexpr float HIDDEN = -1.0f;

// Builds a cup with three cylinder layers by hand, without a running minigame, so each test can
// feed ratios straight to the manager or through the static event.
class MaterialsManagerTest : public ::testing::Test {
protected:
    MaterialsManagerTest() {
        Platform::Log::SetEcho(false);
        Platform::GameObject& cup = Platform::GameObject::Create("Cup");
        manager = &cup.AddComponent<MaterialsManager>();
        // The order of creation is the stacking order: index 0 is the bottom layer.
        for (int i = 0; i < 3; ++i) {
            Platform::GameObject& layer =
                Platform::CreatePrimitive(Platform::PrimitiveType::Cylinder, "Layer", &cup.transform());
            auto& renderer = *layer.GetComponent<Platform::MeshRenderer>();
            // Every layer starts with the same visible edge colour, so a cleared one can be told
            // from an untouched one.
            renderer.InstanceMaterial().SetColor("_edgeColor", EDGE);
            manager->liquidRenderers.push_back(renderer);
        }
    }

    // The array index doubles as the liquid's type, which keeps the list in the order the layers
    // were added in.
    static LiquidList Liquids(const float (&ratios)[3]) {
        LiquidList liquids;
        for (int i = 0; i < 3; ++i) {
            liquids.push_back(
                std::make_shared<Liquid>(ratios[i], Color::White(), static_cast<LiquidType>(i)));
        }
        return liquids;
    }
    const Platform::Material& Layer(size_t i) const { return *manager->liquidRenderers[i]->material; }

    static constexpr Color EDGE{0.4f, 0.3f, 0.2f, 1.0f};
    // Members are built before the constructor body runs, so the app exists by the time the cup is
    // created there.
    Platform::HeadlessApp app;
    MaterialsManager* manager = nullptr;
};

// Each case gives the three shares, the expected fill levels and which layers keep their edge
// colour. Layers above the highest filled one keep theirs too, since the top-down pass has not met
// a visible layer yet.
TEST_F(MaterialsManagerTest, LayersStackInLiquidOrderAndOnlyTheTopShowsItsSurface) {
    struct Case {
        float ratios[3];
        float fills[3];
        bool edgeKept[3];
    };
    // fill = 0.01 + 0.09 x the share poured up to and including the layer, clamped to a full cup.
    const Case cases[] = {
        {{0, 0, 0}, {HIDDEN, HIDDEN, HIDDEN}, {true, true, true}},
        {{0.2f, 0, 0}, {0.028f, HIDDEN, HIDDEN}, {true, true, true}},
        {{0, 0.4f, 0}, {HIDDEN, 0.046f, HIDDEN}, {false, true, true}},
        {{0, 0, 0.3f}, {HIDDEN, HIDDEN, 0.037f}, {false, false, true}},  // poured first, still on top
        {{0.2f, 0, 0.3f}, {0.028f, HIDDEN, 0.055f}, {false, false, true}},
        {{0.5f, 0.3f, 0.4f}, {0.055f, 0.082f, 0.1f}, {false, false, true}},
    };
    for (const Case& c : cases) {
        // UpdateMaterials clears edge colours but does not set them, so the colour is put back
        // before each case; otherwise one case would leak into the next.
        for (const auto& layer : manager->liquidRenderers)
            layer->InstanceMaterial().SetColor("_edgeColor", EDGE);
        manager->UpdateMaterials(Liquids(c.ratios));
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(Layer(i).GetFloat("_fillAmount"), c.fills[i], 1e-6f)
                << c.ratios[0] << c.ratios[1] << c.ratios[2];
            EXPECT_EQ(Layer(i).GetColor("_edgeColor"), c.edgeKept[i] ? EDGE : Color::Clear()) << i;
        }
    }
}

// The event is static, so the test can raise it without creating a minigame.
TEST_F(MaterialsManagerTest, FollowsTheMinigameWhileEnabled) {
    CoffeeMinigame::OnRatiosUpdated(Liquids({0.1f, 0, 0}));
    EXPECT_NEAR(Layer(0).GetFloat("_fillAmount"), 0.019f, 1e-6f);
    // Deactivating the object runs OnDisable, which drops the subscription. Had the manager still
    // listened, the share of 0.9 would have moved the level to 0.091.
    manager->gameObject().SetActive(false);
    CoffeeMinigame::OnRatiosUpdated(Liquids({0.9f, 0, 0}));
    EXPECT_NEAR(Layer(0).GetFloat("_fillAmount"), 0.019f, 1e-6f) << "not listening while disabled";
}

// Drives a single layer through its material's properties, without a MaterialsManager, and checks
// the body's height and position and the surface disc.
TEST(LiquidLayerTest, ALayerStandsAsHighAsItsFillAndShowsItsSurfaceOnlyWhenTinted) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    Platform::GameObject& cup = Platform::GameObject::Create("Cup");
    Platform::GameObject& body =
        Platform::CreatePrimitive(Platform::PrimitiveType::Cylinder, "Body", &cup.transform());
    Platform::GameObject& top =
        Platform::CreatePrimitive(Platform::PrimitiveType::Cylinder, "Top", &cup.transform());
    LiquidLayer& layer = body.AddComponent<LiquidLayer>();
    layer.floor = 0.1f;
    layer.fullHeight = 0.8f;
    layer.radius = 0.2f;
    layer.surface = top.GetComponent<Platform::MeshRenderer>();
    Platform::Material& material = body.GetComponent<Platform::MeshRenderer>()->InstanceMaterial();
    const Color coffee{0.36f, 0.22f, 0.13f, 1.0f};
    const Color foam{0.43f, 0.26f, 0.16f, 1.0f};
    material.SetColor("_fillColor", coffee);

    struct Case {
        float fillAmount;
        Color edge;
        float level;  // share of the full height
        bool surfaceShown;
    };
    // The level is (fill - 0.01) / 0.09 held between 0 and 1: 0.055 gives 0.5, while 0.3 is past a
    // full cup and stays at 1. The last case has a level but a clear edge colour, so the body
    // shows without its surface.
    const Case cases[] = {
        {-1.0f, foam, 0.0f, false}, {0.01f, foam, 0.0f, false}, {0.055f, foam, 0.5f, true},
        {0.1f, foam, 1.0f, true},   {0.3f, foam, 1.0f, true},   {0.055f, Color::Clear(), 0.5f, false},
    };
    for (const Case& c : cases) {
        material.SetFloat("_fillAmount", c.fillAmount);
        material.SetColor("_edgeColor", c.edge);
        // The shape follows the properties after the frame's updates, so a frame has to pass
        // before it is checked.
        app.Step();
        EXPECT_FLOAT_EQ(LiquidLayer::LevelOf(c.fillAmount), c.level) << c.fillAmount;
        const auto* renderer = body.GetComponent<Platform::MeshRenderer>();
        EXPECT_EQ(renderer->Enabled(), c.level > 0.0f) << c.fillAmount;
        EXPECT_EQ(layer.surface->Enabled(), c.surfaceShown) << c.fillAmount;
        // A hidden body's scale and position do not matter, so the geometry checks are skipped.
        if (c.level == 0.0f) continue;
        // For level 0.5 the body is 0.4 high: y scale 0.2, centre at 0.1 + 0.2 = 0.3, top at 0.5.
        const float height = c.level * 0.8f;
        EXPECT_NEAR(body.transform().LocalScale().y, height * 0.5f, 1e-6f) << "the cylinder mesh is 2 high";
        EXPECT_NEAR(body.transform().LocalPosition().y, 0.1f + height * 0.5f, 1e-6f);
        EXPECT_EQ(renderer->material->color(), coffee);
        if (c.surfaceShown) {
            // The tolerance is wider than the body's, which leaves room for the disc to sit
            // slightly off the exact top.
            EXPECT_NEAR(top.transform().LocalPosition().y, 0.1f + height, 0.01f);
            EXPECT_EQ(layer.surface->material->color(), foam);
        }
    }
}

}  // namespace
}  // namespace Velmora::CoffeeMinigame
