/*
 * Drives the overlay inside a headless game built by AdScreensScene: it shows screens through the
 * component, taps the real close button and reads the results from the scene and the service
 * recorder. Each test calls Build itself, so the mode can be set before the overlay exists.
 */
#include "services/ad_overlay.h"

#include <gtest/gtest.h>

#include "progression/ab_manager.h"
#include "platform/services/services.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_screens_test_scene.h"

using namespace Platform;
using namespace Velmora;

namespace {

class AdOverlayTest : public AdScreensScene {
protected:
    // Changes the record of the group currently in play, which is where CurrentABVars is expected
    // to read the mode from.
    static void SetChoresMode(bool chores) {
        ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresMode = chores;
    }
    void Build() {
        canvas = &MakeCanvas("MainCanvas");
        BuildAdScreens(canvas->transform());
        app->Step();
    }
};

TEST_F(AdOverlayTest, LoadingAndErrorScreensWorkInEitherGameMode) {
    for (bool chores : {false, true}) {
        SCOPED_TRACE(chores ? "chores mode" : "idle mode");
        SetChoresMode(chores);
        ASSERT_EQ(ABManager::Instance().CurrentABVars().choresMode, chores);
        // Built on the first pass only. The second pass switches the mode under the same overlay,
        // which must start with both screens hidden again because the first pass closed the error.
        if (canvas == nullptr) Build();
        AdOverlay* overlay = AdOverlay::Find();
        ASSERT_NE(overlay, nullptr);
        EXPECT_FALSE(overlay->LoadingShown());
        EXPECT_FALSE(overlay->ErrorShown());

        overlay->ShowLoadingScreen();
        app->Step();
        EXPECT_TRUE(overlay->LoadingShown());
        EXPECT_TRUE(Shown(AD_LOADING_SCREEN));

        ServiceRecorder& recorder = app->GetEngine().Services().Recorder();
        // The recorder keeps its entries across both passes, so the check is for one more than
        // before, not for a fixed number.
        const size_t before = recorder.Count("gameAnalytics", "design", "ShowedErrorScreen");
        overlay->ShowErrorScreen();
        EXPECT_EQ(recorder.Count("gameAnalytics", "design", "ShowedErrorScreen"), before + 1);
        EXPECT_EQ(recorder.Last("gameAnalytics", "design", "ShowedErrorScreen")->value, 0.0);
        EXPECT_FALSE(overlay->LoadingShown()) << "the error replaces the loading screen";
        EXPECT_TRUE(overlay->ErrorShown());
        app->Step();

        Tap(AD_ERROR_CLOSE_BUTTON);
        EXPECT_FALSE(overlay->ErrorShown());
    }
}

TEST_F(AdOverlayTest, TheLoadingSpinnerTurns) {
    Build();
    AdOverlay::Instance().ShowLoadingScreen();
    RectTransform& spinner =
        static_cast<RectTransform&>(At(AD_LOADING_SCREEN + std::string("/Panel/Spinner")).transform());
    const float before = spinner.LocalEulerAngles().z;
    // Four frames of 1/16 s make 0.25 s, or 75 degrees at 300 per second, too little to come round
    // to the starting angle.
    app->Step(4);
    EXPECT_NE(spinner.LocalEulerAngles().z, before);
}

TEST_F(AdOverlayTest, ASecondOverlayDestroysItsOwnObject) {
    Build();
    AdOverlay* first = AdOverlay::Find();
    GameObject& other = MakeCanvas("OtherCanvas");
    BuildAdScreens(other.transform());
    app->Step();
    // The first overlay holds the claim by the time the second one wakes and calls ClaimInstance,
    // so the later one has to give way.
    EXPECT_EQ(AdOverlay::Find(), first);
    EXPECT_EQ(other.Find("AdScreens/AdOverlay"), nullptr);
    EXPECT_NE(other.Find("AdScreens"), nullptr) << "only the overlay's own object goes";
    EXPECT_NE(canvas->Find("AdScreens/AdOverlay"), nullptr);
}

}  // namespace
