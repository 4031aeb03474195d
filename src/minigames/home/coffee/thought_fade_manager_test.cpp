// The thought bubble: hidden until the wanted drink is drawn, then puffs one by one, the mug, and the
// layers filled in liquid order to 0.1 x their cumulative share, even when one layer cannot fill.
#include "minigames/home/coffee/thought_fade_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "minigames/home/coffee/coffee_test_scene.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace Velmora::CoffeeMinigame {
namespace {

class ThoughtFadeManagerTest : public Testing::CoffeeTest {
protected:
    explicit ThoughtFadeManagerTest(float frameTime = 1.0f / 60.0f) : CoffeeTest(frameTime) {
        game = &Spawn();
        bubble = Find(THOUGHT_BUBBLE).GetComponent<ThoughtFadeManager>();
    }

    static float ImageAlpha(const Platform::Ref<Platform::MeshRenderer>& image) {
        return image->material->GetColor("_BaseColor").a;
    }
    const Platform::Material& Layer(size_t i) const { return *bubble->fillModels[i]->material; }
    Platform::Vector3 MugScale() const { return bubble->mugModel->transform().LocalScale(); }

    CoffeeMinigame* game = nullptr;
    ThoughtFadeManager* bubble = nullptr;
};

TEST_F(ThoughtFadeManagerTest, HiddenUntilTheDrinkIsDrawnThenPuffsMugAndLayersInTurn) {
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(bubble->images.size(), 4u);
    ASSERT_EQ(bubble->fillModels.size(), 3u);
    for (const auto& image : bubble->images) EXPECT_EQ(ImageAlpha(image), 0.0f);
    EXPECT_EQ(MugScale(), Platform::Vector3::Zero());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Layer(i).GetFloat("_fillAmount"), 0.0f);
        EXPECT_EQ(Layer(i).GetColor("_fillColor").a, 0.0f);
    }

    game->Init();
    app->RunSeconds(0.1);
    EXPECT_GT(ImageAlpha(bubble->images[0]), 0.0f) << "the first puff is fading in";
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(ImageAlpha(bubble->images[i]), 0.0f) << "the others wait their turn";
    app->RunSeconds(0.3);
    EXPECT_GT(ImageAlpha(bubble->images[1]), 0.0f);
    EXPECT_EQ(MugScale(), Platform::Vector3::Zero()) << "the mug comes after every puff";

    app->RunSeconds(2.0);
    for (const auto& image : bubble->images) EXPECT_GT(ImageAlpha(image), 0.99f);
    EXPECT_TRUE(Platform::ApproxEqual(MugScale(), Platform::Vector3::One(), 0.01f));
    float cumulative = 0.0f;
    for (size_t i = 0; i < 3; ++i) {
        cumulative += game->targetPattern[i]->ratio();
        EXPECT_FLOAT_EQ(Layer(i).GetFloat("_fillAmount"), 0.1f * cumulative) << i;
        EXPECT_GT(Layer(i).GetColor("_fillColor").a, 0.99f);
    }
    EXPECT_EQ(Layer(0).GetColor("_edgeColor"), Platform::Color::Clear()) << "covered by the creamer";
    EXPECT_EQ(Layer(1).GetColor("_edgeColor"), Platform::Color::Clear()) << "covered by the sweetener";
    EXPECT_GT(Layer(2).GetColor("_edgeColor").a, 0.99f) << "the top surface shows";
}

TEST_F(ThoughtFadeManagerTest, ALayerWithoutAFillLevelIsReportedAndSkipped) {
    // The creamer layer's material knows nothing of fill levels.
    bubble->fillModels[1]->material = std::make_shared<Platform::Material>(Platform::ShaderKind::Lit);
    game->Init();
    app->RunSeconds(3.0);
    EXPECT_TRUE(Platform::Log::Contains(
        Platform::LogLevel::Error,
        "A model in fillModels doesn't have a material attached that uses _fillAmount."));
    EXPECT_FALSE(Layer(1).HasProperty("_fillAmount"));
    EXPECT_FLOAT_EQ(Layer(0).GetFloat("_fillAmount"), 0.1f * game->targetPattern[0]->ratio());
    EXPECT_FLOAT_EQ(Layer(2).GetFloat("_fillAmount"), 0.1f)
        << "the layers after it still fill, to the full cup";
}

// Frame times that do not add up to the fade's length must still leave a solid drink: a layer short
// of opaque is drawn as glass, and the full-height top layer then hides the two below it.
class ThoughtFadeUnevenFramesTest : public ThoughtFadeManagerTest {
protected:
    ThoughtFadeUnevenFramesTest() : ThoughtFadeManagerTest(0.07f) {}
};

TEST_F(ThoughtFadeUnevenFramesTest, EveryPartEndsExactlyAtItsFullLook) {
    game->Init();
    app->RunSeconds(3.0);
    for (const auto& image : bubble->images) EXPECT_EQ(ImageAlpha(image), 1.0f);
    EXPECT_EQ(MugScale(), Platform::Vector3::One());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Layer(i).GetColor("_fillColor").a, 1.0f) << i;
        EXPECT_EQ(bubble->fillModels[i]->material->renderMode, Platform::RenderMode::Opaque) << i;
    }
}

}  // namespace
}  // namespace Velmora::CoffeeMinigame
