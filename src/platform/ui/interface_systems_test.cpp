// A backend keeps its own interface systems; a test or tool that adds another pair on the same
// engine must still see one interface: the newest pair runs it while it lives, the older stands by,
// and what is drawn and what a tap reaches are what a single pair would give.
#include "platform/ui/interface_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable_test_scene.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;

namespace {

// Grows its object from nothing to full size over a few frames, as a bounce in does.
class GrowIn final : public Component {
public:
    void Update() override {
        if (frame_ == FRAMES) return;
        ++frame_;
        transform().SetLocalScale(Vector3::One() * (static_cast<float>(frame_) / FRAMES));
    }

private:
    static constexpr int FRAMES = 8;
    int frame_ = 0;
};

// The horizontal extent and the shape's half width of an image's vertices in the drawn list.
struct Drawn {
    float xMin = 0, xMax = 0, halfWidth = 0;
};

Drawn DrawnOf(const Graphic& graphic) {
    const UISystem* ui = UISystem::Instance();
    Drawn drawn;
    if (ui == nullptr) return drawn;
    size_t first = 0;
    for (const Graphic* g : ui->GraphicsInDrawOrder()) {
        const size_t count = g->Mesh().vertices.size();
        if (g == &graphic) {
            drawn.xMin = drawn.xMax = ui->DrawList().vertices[first].position.x;
            for (size_t i = first; i < first + count; ++i) {
                const UIVertex& v = ui->DrawList().vertices[i];
                drawn.xMin = std::min(drawn.xMin, v.position.x);
                drawn.xMax = std::max(drawn.xMax, v.position.x);
                drawn.halfWidth = std::max(drawn.halfWidth, v.rect.z);
            }
            return drawn;
        }
        first += count;
    }
    ADD_FAILURE() << "the graphic is not in the drawn list";
    return drawn;
}

}  // namespace

TEST(InterfaceSystems, AnElementGrownFromNothingIsDrawnFullSizeWhenASecondPairRuns) {
    UITest::Scene scene;  // the backend's interface system
    RectTransform& panel = UITest::AddElement("Panel", scene.Root(), {100, 300, 400, 120});
    panel.SetPivot({0.5f, 0.5f});
    panel.SetAnchoredPosition({300, 360});
    Image& card = panel.gameObject().AddComponent<Image>();
    card.SetCornerRadius(30);
    panel.SetLocalScale(Vector3::Zero());
    scene.app.Step();

    auto added = std::make_unique<InterfaceSystems>(scene.app.GetEngine());
    ASSERT_EQ(UISystem::Instance(), &added->ui);
    panel.gameObject().AddComponent<GrowIn>();
    scene.app.Step(12);
    ASSERT_EQ(panel.LocalScale(), Vector3::One());
    // 400 wide about its middle, x = 300.
    Drawn drawn = DrawnOf(card);
    EXPECT_NEAR(drawn.xMin, 100.0f, 1e-3f);
    EXPECT_NEAR(drawn.xMax, 500.0f, 1e-3f);
    EXPECT_NEAR(drawn.halfWidth, 200.0f, 1e-3f) << "the rounded shape fills the quad";

    // Once the added pair is gone the backend's takes over again, from where things stand.
    added.reset();
    ASSERT_EQ(UISystem::Instance(), &scene.ui);
    panel.SetLocalScale(Vector3::One() * 0.5f);
    scene.app.Step();
    drawn = DrawnOf(card);
    EXPECT_NEAR(drawn.xMin, 200.0f, 1e-3f);
    EXPECT_NEAR(drawn.xMax, 400.0f, 1e-3f);
    EXPECT_NEAR(drawn.halfWidth, 100.0f, 1e-3f);
}

class TwoInterfacePairs : public UiTestScene::InterfaceTest {};

TEST_F(TwoInterfacePairs, ATapClicksOnceAndReachesWhatIsShown) {
    GameObject& go = Element("Play", nullptr, Rect(300, 800, 480, 160));
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
    Subscription counting = button.onClick.Subscribe([&clicks] { ++clicks; });
    auto added = std::make_unique<InterfaceSystems>(app.GetEngine());
    app.Step();
    const Vector2 at = CenterOf(go);
    app.Script().Tap(at);
    app.Step(4);
    EXPECT_EQ(clicks, 1) << "one tap, one click";

    // A button made while the added pair runs is pressed through it, and again once it is gone.
    GameObject& later = Element("Later", nullptr, Rect(300, 400, 480, 160));
    Button& laterButton = later.AddComponent<Button>();
    int laterClicks = 0;
    Subscription countingLater = laterButton.onClick.Subscribe([&laterClicks] { ++laterClicks; });
    app.Step();
    app.Script().Tap(CenterOf(later));
    app.Step(4);
    EXPECT_EQ(laterClicks, 1);
    added.reset();
    app.Script().Tap(CenterOf(later));
    app.Step(4);
    EXPECT_EQ(laterClicks, 2);
    EXPECT_EQ(clicks, 1);
}
