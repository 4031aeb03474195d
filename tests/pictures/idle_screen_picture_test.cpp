// The idle game as a player sees it, drawn by the desktop backend into an off-screen window: the room
// with its counter and needs, the coffee minigame mid-pour, the result screen and the offline popup.
// Each picture is saved for people to look at, and checked where the layout puts its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/ad_screens_view.h"
#include "content/idle_earnings_view.h"
#include "content/idle_screen.h"
#include "content/money_counter_view.h"
#include "content/needs_panel_view.h"
#include "content/level_up_screen_view.h"
#include "content/promotion_popup_view.h"
#include "content/revenue_bar_view.h"
#include "core/promotion_rule.h"
#include "kit/palette.h"
#include "content/scenes.h"
#include "minigames/framework/win_lose_view.h"
#include "progression/ab_manager.h"
#include "core/game_manager.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "minigames/home/coffee/coffee_machine_button.h"
#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/coffee_template.h"
#include "needs/needs_manager.h"
#include "platform/app/desktop_app.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/render/image_file.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"
#include "platform/text/culture.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/offscreen_window.h"
#include "support/screen_rects.h"
#include "ui/promotion_available_canvas.h"
#include "ui/revenue_level_bar_ui.h"

using namespace Platform;
using namespace Velmora;

namespace {

using Velmora::Testing::ScreenRectOf;

int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

const std::string OVERLAY = std::string(Content::OVERLAY_CANVAS) + "/";

class IdleScreenPictureTest : public ::testing::Test {
protected:
    void SetUp() override { OpenWindow(540, 960); }
    // A fresh game in a window of the given size (a phone's portrait by default).
    void OpenWindow(int windowWidth, int windowHeight) {
        app.reset();
        // A player of the idle group.
        app = Testing::OpenOffscreenWindow(windowWidth, windowHeight, "TESTE_CONTROL");
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
    }
    void TearDown() override {
        app.reset();
    }

    void StartGame() {
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(3);  // the first scene forwards to the main one, whose needs row comes a frame later
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode);
    }

    void TapAt(Vector2 point) {
        app->GetEngine().Input().PressTouch(0, point);
        app->Step(1);
        app->GetEngine().Input().ReleaseTouch(0);
        app->Step(2);
    }
    void Seconds(float seconds) { app->Step(static_cast<int>(seconds * 60.0f)); }

    // Draws the frame, saves it for people to look at, and reads it back (rows from the bottom up).
    void Capture(const std::string& name) {
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name;
        ASSERT_TRUE(app->CaptureScreenshot(path));
        ASSERT_TRUE(ReadPng(path, width, height, pixels));
    }
    Color32 At(Vector2 p) const {
        const int px = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int py = std::clamp(static_cast<int>(p.y), 0, height - 1);
        return pixels[static_cast<size_t>(py * width + px)];
    }
    // How many clearly different colours a coarse grid of the picture holds: a blank or broken frame
    // has a handful.
    size_t Colours() const {
        std::set<int> seen;
        for (int y = 0; y < height; y += 8) {
            for (int x = 0; x < width; x += 8) {
                const Color32 c = pixels[static_cast<size_t>(y * width + x)];
                seen.insert((c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16);
            }
        }
        return seen.size();
    }
    // How many pixels round the picture's edge (every fourth) show the room camera's empty sky.
    int SkyOnTheEdge() const {
        const Color32 sky = ToColor32(Palette::SKY);
        int empty = 0;
        const auto look = [&](int x, int y) {
            if (Difference(pixels[static_cast<size_t>(y * width + x)], sky) < 6) ++empty;
        };
        for (int x = 0; x < width; x += 4) {
            look(x, 0);
            look(x, height - 1);
        }
        for (int y = 0; y < height; y += 4) {
            look(0, y);
            look(width - 1, y);
        }
        return empty;
    }
    // The columns where light pixels (text on a dark ground) start and end in the band of rows of rect
    // (screen units, rows from the bottom up), and how many were found.
    struct LightSpan {
        int from = 0, to = 0, count = 0;
    };
    LightSpan LightPixelsIn(const Rect& band) const {
        LightSpan span{width, -1, 0};
        const int y0 = std::clamp(static_cast<int>(band.YMin()), 0, height - 1);
        const int y1 = std::clamp(static_cast<int>(band.YMax()), 0, height - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color32 c = pixels[static_cast<size_t>(y * width + x)];
                if (c.r + c.g + c.b > 600) {
                    span.from = std::min(span.from, x);
                    span.to = std::max(span.to, x);
                    ++span.count;
                }
            }
        }
        return span;
    }
    // The coffee for a tired player, finished with the top grade, and its result screen fully open.
    void OpenResultWithThreeStars() {
        ASSERT_NO_FATAL_FAILURE(StartGame());
        NeedsManager::Instance().GetNeedResources().front().SetValue(0.4f);
        GameManager::Instance().GoToMinigame(0);
        Seconds(1.5f);
        Minigame* game = GameManager::Instance().activeMiniGame.Get();
        ASSERT_NE(game, nullptr);
        game->overrideSuccessAmount = 3;
        game->OnMinigameComplete(false);
        Seconds(6.0f);
    }

    // Just inside the round left end of a pill button: its face, clear of its icon and label.
    static Vector2 FaceOf(const Rect& button) {
        return {button.XMin() + button.height * 0.15f, button.Center().y};
    }

    std::unique_ptr<DesktopApp> app;
    std::vector<Color32> pixels;
    int width = 0, height = 0;
};

TEST_F(IdleScreenPictureTest, TheRoomWithItsCounterNeedsAndDesk) {
    StartGame();
    Seconds(1.0f);
    Capture("idle_screen.png");
    ASSERT_EQ(width, 540);
    EXPECT_GT(Colours(), 40u);
    const Rect counter = ScreenRectOf(OVERLAY + Content::MONEY_COUNTER);
    EXPECT_LT(Difference(At({counter.XMin() + counter.width * 0.85f, counter.Center().y}),
                         ToColor32(Palette::PANEL)),
              24)
        << "the counter's light pill";
    const std::string focus = std::string(Content::IDLE_CANVAS) + "/" + Content::NEEDS_PANEL + "/focus";
    const Rect need = ScreenRectOf(focus);
    EXPECT_NE(need.width, 0.0f);
    EXPECT_GT(Difference(At(need.Center()), ToColor32(Palette::WALL)), 30) << "the need's icon over the wall";
}

// Upgrades the first task until its revenue meets the target; the last upgrade's check offers the
// promotion.
// The revenue bar is the top bar of idle groups without quests.
void JoinRevenueBarGroup(Engine& engine) {
    engine.Store().SetString(ABManager::GROUP_ID_KEY, "TESTA_1");
}

void EarnThePromotion() {
    PlayerStats& stats = PlayerStats::Instance();
    const std::string& task = stats.AllWorkTasks().front().uuid;
    for (int i = 0; i < 400 && !PromotionTargetMet(GameManager::Instance()); ++i) stats.UpgradeWorkTask(task);
    ASSERT_TRUE(PromotionTargetMet(GameManager::Instance()));
}

TEST_F(IdleScreenPictureTest, TheRevenueBarUnderTheCounterAboveTheNeeds) {
    JoinRevenueBarGroup(app->GetEngine());
    StartGame();
    Seconds(1.0f);
    Capture("revenue_bar.png");
    const std::string idle = std::string(Content::IDLE_CANVAS) + "/";
    const Rect bar = ScreenRectOf(idle + Content::REVENUE_BAR + "/Card");
    const Rect counter = ScreenRectOf(OVERLAY + Content::MONEY_COUNTER);
    const Rect needs = ScreenRectOf(idle + Content::NEEDS_PANEL + "/focus");
    ASSERT_TRUE(GameObject::FindByPath(idle + Content::REVENUE_BAR)->ActiveInHierarchy());
    EXPECT_FALSE(GameObject::FindByPath(idle + Content::XP_BAR)->ActiveInHierarchy());
    // Rows grow upwards on the screen: the counter above the bar, the bar above the needs.
    EXPECT_LE(bar.YMax(), counter.YMin()) << "the bar sits under the counter";
    EXPECT_GE(bar.YMin(), needs.YMax()) << "the needs row sits under the bar";
    EXPECT_LT(Difference(At({bar.XMin() + bar.width * 0.5f, bar.YMax() - 6.0f}), ToColor32(Palette::PANEL)), 24)
        << "the bar's light card";
}

TEST_F(IdleScreenPictureTest, ThePromotionPopupOnceTheTargetIsMet) {
    JoinRevenueBarGroup(app->GetEngine());
    StartGame();
    ASSERT_NO_FATAL_FAILURE(EarnThePromotion());
    Seconds(1.5f);
    Capture("promotion_popup.png");
    const Rect accept = ScreenRectOf(OVERLAY + Content::PROMOTION_POPUP_ACCEPT);
    EXPECT_LT(Difference(At(FaceOf(accept)), ToColor32(Palette::ACCENT)), 12) << "the accept button's face";
    const Rect later = ScreenRectOf(OVERLAY + Content::PROMOTION_POPUP_LATER);
    EXPECT_LT(later.YMax(), accept.YMin()) << "later sits under accept";
    TapAt(accept.Center());
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2) << "accept promotes";
}

TEST_F(IdleScreenPictureTest, TheLevelUpScreenWithTheNewJob) {
    StartGame();
    PlayerStats::Instance().LevelUp();
    Seconds(2.0f);
    Capture("level_up_screen.png");
    const Rect next = ScreenRectOf(OVERLAY + Content::LEVELUP_CONTINUE);
    EXPECT_LT(Difference(At(FaceOf(next)), ToColor32(Palette::ACCENT)), 12) << "the continue button's face";
    int gold = 0;
    const Rect badge = ScreenRectOf(OVERLAY + Content::LEVELUP_LEVEL);
    for (float x = badge.XMin(); x < badge.XMax(); x += 2) {
        if (Difference(At({x, badge.YMin()}), Color32{255, 199, 51, 255}) < 40) ++gold;
    }
    EXPECT_GT(gold, 10) << "the gold level badge";
}

TEST_F(IdleScreenPictureTest, TheCoffeeMinigameMidPour) {
    StartGame();
    NeedsManager::Instance().GetNeedResources().front().SetValue(0.4f);
    GameManager::Instance().GoToMinigame(0);
    Seconds(1.5f);
    auto* coffee = dynamic_cast<CoffeeMinigame::CoffeeMinigame*>(GameManager::Instance().activeMiniGame.Get());
    ASSERT_NE(coffee, nullptr);
    GameObject* button = coffee->gameObject().Find(CoffeeMinigame::COFFEE_BUTTON);
    ASSERT_NE(button, nullptr);
    auto* machineButton = button->GetComponent<CoffeeMinigame::CoffeeMachineButton>();
    ASSERT_NE(machineButton, nullptr);
    machineButton->shouldPourCoffee = true;
    Seconds(4.0f);
    Capture("coffee_minigame.png");
    EXPECT_GT(Colours(), 40u);
    EXPECT_GT(coffee->currentPattern[0]->ratio(), 0.1f);
    // The room is out of sight: the idle hint and the needs row are hidden while the minigame runs.
    EXPECT_FALSE(GameObject::FindByPath(Content::TAP_HINT)->ActiveInHierarchy());
}

TEST_F(IdleScreenPictureTest, TheResultScreenWithThreeStars) {
    ASSERT_NO_FATAL_FAILURE(OpenResultWithThreeStars());
    Capture("result_screen.png");
    const Rect twice = ScreenRectOf(OVERLAY + Velmora::WIN_LOSE_DOUBLE);
    EXPECT_LT(Difference(At(FaceOf(twice)), ToColor32(Palette::ACCENT)), 12) << "the ad button's face";
    const Rect next = ScreenRectOf(OVERLAY + Velmora::WIN_LOSE_CONTINUE);
    EXPECT_GT(Difference(At(FaceOf(next)), ToColor32(Palette::ACCENT)), 60)
        << "continue is the quieter choice";
    const Rect stars = ScreenRectOf(OVERLAY + Velmora::WIN_LOSE_STARS);
    int gold = 0;
    for (float x = stars.XMin(); x < stars.XMax(); x += 2) {
        if (Difference(At({x, stars.Center().y}), Color32{255, 199, 51, 255}) < 40) ++gold;
    }
    EXPECT_GT(gold, 10) << "filled stars across the star row";

    // The card is solid: its plain face is the panel colour exactly wherever the minigame lies behind.
    const Rect panel = ScreenRectOf(OVERLAY + Velmora::WIN_LOSE_PANEL);
    const Color32 card = ToColor32(Palette::PANEL.WithAlpha(1.0f));
    for (const float share : {0.1f, 0.3f, 0.5f, 0.7f}) {
        const Vector2 p{panel.XMin() + panel.width * 0.04f, panel.YMin() + panel.height * share};
        EXPECT_LT(Difference(At(p), card), 3) << "the card's face at " << share << " of its height";
    }
    // The money pill is green with white figures on it.
    const Rect money = ScreenRectOf(OVERLAY + Velmora::WIN_LOSE_MONEY);
    EXPECT_LT(Difference(At(FaceOf(money)), ToColor32(Palette::MONEY)), 12) << "the money pill's face";
    int white = 0;
    for (float x = money.XMin(); x < money.XMax(); x += 1) {
        if (Difference(At({x, money.Center().y}), Color32{255, 255, 255, 255}) < 30) ++white;
    }
    EXPECT_GT(white, 12) << "white figures across the money pill";
}

TEST_F(IdleScreenPictureTest, ThePlaceholderAdForDoubleRewards) {
    ASSERT_NO_FATAL_FAILURE(OpenResultWithThreeStars());
    TapAt(ScreenRectOf(OVERLAY + Velmora::WIN_LOSE_DOUBLE).Center());
    Seconds(2.0f);  // loaded and shown, the countdown running
    Capture("placeholder_ad.png");
    ASSERT_TRUE(GameObject::FindByPath(OVERLAY + Velmora::PLACEHOLDER_AD_SCREEN)->ActiveInHierarchy());
    EXPECT_GT(Colours(), 8u);
    const Rect close = ScreenRectOf(OVERLAY + Velmora::PLACEHOLDER_AD_CLOSE_BUTTON);
    EXPECT_GT(Difference(At(close.Center()), At({close.XMin() - 30, close.Center().y})), 20)
        << "the close button stands out from the ad behind it";
}

// Once watched, the ad's reward message is shown whole, inside the window, on a phone and on a wide
// window.
TEST_F(IdleScreenPictureTest, TheAdsRewardMessageFitsEveryWindow) {
    const struct {
        int width, height;
        const char* picture;
    } windows[] = {{540, 960, "placeholder_ad_reward.png"}, {1200, 900, "placeholder_ad_reward_wide.png"}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.picture);
        ASSERT_NO_FATAL_FAILURE(OpenWindow(window.width, window.height));
        ASSERT_NO_FATAL_FAILURE(OpenResultWithThreeStars());
        TapAt(ScreenRectOf(OVERLAY + Velmora::WIN_LOSE_DOUBLE).Center());
        Seconds(5.0f);  // loaded, shown and watched to the end
        Capture(window.picture);
        auto* countdown = GameObject::FindByPath(OVERLAY + Velmora::PLACEHOLDER_AD_COUNTDOWN)->GetComponent<Text>();
        ASSERT_NE(countdown, nullptr);
        ASSERT_NE(countdown->GetText().find("Reward earned"), std::string::npos);
        const Rect label = ScreenRectOf(OVERLAY + Velmora::PLACEHOLDER_AD_COUNTDOWN);
        const LightSpan text = LightPixelsIn(label);
        EXPECT_GT(text.count, 200) << "the message is drawn";
        EXPECT_GT(text.from, static_cast<int>(std::max(label.XMin(), 0.0f))) << "nothing cut at the left";
        EXPECT_LT(text.to, static_cast<int>(std::min(label.XMax(), static_cast<float>(width) - 1))) << "nor at the right";
        EXPECT_LT(label.XMax() - label.XMin(), static_cast<float>(width)) << "the label is narrower than the window";
    }
}

TEST_F(IdleScreenPictureTest, TheOfflinePopupAfterTwoHoursAway) {
    const DateTime twoHoursAgo = CurrentClock().Now().AddSeconds(-7200.0);
    app->GetEngine().Store().SetString(SaveLoadManager::TIME_SUSPENDED, FormatDateG(twoHoursAgo));
    StartGame();
    Seconds(2.0f);
    Capture("offline_popup.png");
    const std::string popup = OVERLAY + Content::IDLE_EARNINGS + "/";
    const Rect next = ScreenRectOf(popup + Content::IDLE_EARNINGS_CONTINUE);
    EXPECT_LT(Difference(At(FaceOf(next)), ToColor32(Palette::ACCENT)), 12) << "the continue button's face";
    const int32_t money = PlayerStats::Instance().Money();
    TapAt(next.Center());
    EXPECT_GT(PlayerStats::Instance().Money(), money) << "continue pays";
}

// On a wide window the popup's backdrop keeps its shape: the warm glow behind the panel is round, and
// lighter near the panel than out in the window's corners.
TEST_F(IdleScreenPictureTest, TheOfflinePopupOnAWideWindow) {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(1200, 900));
    const DateTime twoHoursAgo = CurrentClock().Now().AddSeconds(-7200.0);
    app->GetEngine().Store().SetString(SaveLoadManager::TIME_SUSPENDED, FormatDateG(twoHoursAgo));
    StartGame();
    Seconds(2.0f);
    Capture("offline_popup_wide.png");
    const std::string popup = OVERLAY + Content::IDLE_EARNINGS + "/";
    const Rect glow = ScreenRectOf(popup + Content::IDLE_EARNINGS_CONTAINER + "/Glow");
    EXPECT_NEAR(glow.width, glow.height, 1.0f) << "round on a wide window";
    const Rect panel = ScreenRectOf(popup + Content::IDLE_EARNINGS_CONTAINER + "/Panel");
    EXPECT_NEAR(glow.Center().x, panel.Center().x, 1.0f);
    const auto brightness = [&](Vector2 p) {
        const Color32 c = At(p);
        return c.r + c.g + c.b;
    };
    const float beside = panel.XMax() + glow.width * 0.04f;
    EXPECT_GT(brightness({beside, panel.Center().y}), brightness({static_cast<float>(width - 4), 4.0f}) + 30)
        << "the glow beside the panel";
    const Rect next = ScreenRectOf(popup + Content::IDLE_EARNINGS_CONTINUE);
    EXPECT_LT(Difference(At(FaceOf(next)), ToColor32(Palette::ACCENT)), 12) << "the continue button's face";
}

// The camera's view is fixed vertically, so a wider window sees further to the sides: the room and
// the coffee corner still fill it, with no empty sky at any edge.
TEST_F(IdleScreenPictureTest, TheRoomAndTheCoffeeCornerFillWideWindows) {
    const struct {
        int width, height;
        const char* room;
        const char* coffee;
    } windows[] = {{1200, 900, "idle_screen_1200x900.png", "coffee_minigame_1200x900.png"},
                   {1920, 900, "idle_screen_1920x900.png", "coffee_minigame_1920x900.png"}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.room);
        ASSERT_NO_FATAL_FAILURE(OpenWindow(window.width, window.height));
        ASSERT_NO_FATAL_FAILURE(StartGame());
        Seconds(1.0f);
        Capture(window.room);
        ASSERT_EQ(width, window.width);
        EXPECT_GT(Colours(), 40u);
        EXPECT_EQ(SkyOnTheEdge(), 0) << "the room";

        NeedsManager::Instance().GetNeedResources().front().SetValue(0.4f);
        GameManager::Instance().GoToMinigame(0);
        Seconds(2.0f);
        ASSERT_NE(GameManager::Instance().activeMiniGame.Get(), nullptr);
        Capture(window.coffee);
        EXPECT_GT(Colours(), 40u);
        EXPECT_EQ(SkyOnTheEdge(), 0) << "the coffee corner";
    }
}

}  // namespace

// The game started the way the app starts it: Open with the scenes, then Run. The start scene hands
// over at the end of its first frame and the needs row comes a frame after the room, yet the very
// first frame drawn and shown is the finished room.
TEST(IdleScreenStartTest, TheFirstFrameShownIsTheFinishedRoom) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetEcho(false);
    const std::string path = std::string(VELMORA_PICTURE_DIR) + "/first_frame.png";
    std::filesystem::remove(path);
    DesktopOptions options;
    options.frames = 1;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.screenshotPath = path;
    {
        DesktopApp app(options);
        EngineSettings settings;
        settings.store = OpenMemoryStore(std::make_shared<MemoryStoreDisk>());
        ASSERT_TRUE(app.Open(std::move(settings), [] {
            Engine::Current().Store().SetString(ABManager::GROUP_ID_KEY, "TESTE_CONTROL");  // the idle group
            Testing::MarkCharacterCreated(Engine::Current().Store());
            Content::RegisterScenes();
            SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        }));
        EXPECT_EQ(app.Run(), 1);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        int width = 0, height = 0;
        std::vector<Color32> pixels;
        ASSERT_TRUE(ReadPng(path, width, height, pixels));
        const auto at = [&](Vector2 p) {
            const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
            const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
            return pixels[static_cast<size_t>(y * width + x)];
        };
        const auto rectOf = [](const std::string& path) {
            GameObject* object = GameObject::FindByPath(path);
            EXPECT_NE(object, nullptr) << path;
            return object ? static_cast<RectTransform&>(object->transform()).WorldRect() : Rect();
        };
        const Rect counter = rectOf(OVERLAY + Content::MONEY_COUNTER);
        EXPECT_LT(Difference(at({counter.XMin() + counter.width * 0.85f, counter.Center().y}),
                             ToColor32(Palette::PANEL)),
                  24)
            << "the counter's light pill";
        const Rect need = rectOf(std::string(Content::IDLE_CANVAS) + "/" + Content::NEEDS_PANEL + "/focus");
        EXPECT_NE(need.width, 0.0f);
        EXPECT_GT(Difference(at(need.Center()), ToColor32(Palette::WALL)), 30)
            << "the need's icon over the wall";
    }
}
