#include "content/chores_mode_view.h"

#include "content/checklist_view.h"
#include "content/furniture_shop_view.h"
#include "content/home_zones.h"
#include "content/needs_panel_view.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "minigames/home/alarm/alarm_template.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/checklist_ui.h"
#include "ui/chores_mode.h"
#include "ui/furniture_menu.h"
#include "ui/needs_ui_handler.h"
#include "util/view_check.h"

namespace Velmora::Content {

namespace {

using namespace Platform;
using namespace Kit;

// The day button and the furniture button side by side along the bottom, a phone's width on any
// window.
constexpr Vector2 START_BUTTON_SIZE{700.0f, 230.0f};
constexpr float FURNITURE_BUTTON_SIZE = 210.0f;
constexpr float BUTTON_GAP = 36.0f;
constexpr float BUTTONS_BOTTOM = 70.0f;
constexpr float START_LABEL_SIZE = 86.0f;
constexpr float BADGE_SIZE = 64.0f;
constexpr Vector2 SHOP_PANEL_SIZE{1000.0f, 1060.0f};
constexpr float SHOP_HEADER = 120.0f;
constexpr float CHECKLIST_TOP = -650.0f;
constexpr float CHECKLIST_MARGIN = 30.0f;

// The bed's viewpoint: in front of the bedroom and above it, looking down onto the bed so the sleeper
// shows above the day button.
constexpr Vector3 CAM_SLEEP_OFFSET{0.0f, 3.3f, -1.6f};
constexpr Vector3 CAM_SLEEP_ANGLES{42.0f, 0.0f, 0.0f};
constexpr Vector3 SLEEP_SPOT_ANGLES{0.0f, 180.0f, 0.0f};

Button& StartButton(Transform& buttons, Image*& face, Text*& label) {
    const float left = -(START_BUTTON_SIZE.x + BUTTON_GAP + FURNITURE_BUTTON_SIZE) * 0.5f;
    const Vector2 at{left + START_BUTTON_SIZE.x * 0.5f, BUTTONS_BOTTOM + START_BUTTON_SIZE.y * 0.5f};
    GameObject& shadow = UIObject("StartButtonShadow", buttons);
    Rect(shadow).Place({0.5f, 0.0f}, START_BUTTON_SIZE + Vector2(8.0f, 8.0f), at + Vector2(0.0f, -10.0f));
    Panel(shadow, Palette::SHADOW, START_BUTTON_SIZE.y * 0.5f, 24.0f).raycastTarget = false;

    GameObject& go = UIObject("StartButton", buttons);
    Rect(go).Place({0.5f, 0.0f}, START_BUTTON_SIZE, at);
    face = &Panel(go, Palette::ACCENT, START_BUTTON_SIZE.y * 0.5f);
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = *face;
    GameObject& text = UIObject("Label", go.transform());
    Rect(text).Stretch(40, 16, 40, 16);
    label = &Label(text, "", START_LABEL_SIZE, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    label->raycastTarget = false;
    // A long minigame name shrinks to fit the button rather than running past its ends.
    label->SetAutoSize(true);
    label->SetAutoSizeRange(40.0f, START_LABEL_SIZE);
    return button;
}

Button& FurnitureButton(Transform& buttons, Image*& badge) {
    const float left = -(START_BUTTON_SIZE.x + BUTTON_GAP + FURNITURE_BUTTON_SIZE) * 0.5f;
    const Vector2 at{left + START_BUTTON_SIZE.x + BUTTON_GAP + FURNITURE_BUTTON_SIZE * 0.5f,
                     BUTTONS_BOTTOM + START_BUTTON_SIZE.y * 0.5f};
    const Vector2 size{FURNITURE_BUTTON_SIZE, FURNITURE_BUTTON_SIZE};
    GameObject& shadow = UIObject("FurnitureButtonShadow", buttons);
    Rect(shadow).Place({0.5f, 0.0f}, size + Vector2(8.0f, 8.0f), at + Vector2(0.0f, -10.0f));
    Panel(shadow, Palette::SHADOW, size.x * 0.5f, 24.0f).raycastTarget = false;

    GameObject& go = UIObject("FurnitureButton", buttons);
    Rect(go).Place({0.5f, 0.0f}, size, at);
    Image& face = Panel(go, Palette::PANEL, size.x * 0.5f);
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = face;
    GameObject& icon = UIObject("Icon", go.transform());
    Rect(icon).Stretch(0, 60, 0, 0);
    Text& glyph = Label(icon, IconGlyph("home"), 84.0f, Palette::ACCENT);
    glyph.SetFont(Font::Icons());
    glyph.raycastTarget = false;
    GameObject& caption = UIObject("Caption", go.transform());
    Rect(caption).Place({0.5f, 0.0f}, {size.x, 50.0f}, {0.0f, 52.0f});
    LineLabel(caption, "Shop", 36.0f, Palette::TEXT_DARK, TextAnchor::MiddleCenter, true);

    GameObject& dot = UIObject("Badge", go.transform());
    Rect(dot).Place({1.0f, 1.0f}, {BADGE_SIZE, BADGE_SIZE}, {-BADGE_SIZE * 0.3f, -BADGE_SIZE * 0.3f});
    badge = &Panel(dot, Palette::WARNING, BADGE_SIZE * 0.5f);
    badge->raycastTarget = false;
    return button;
}

// The shop as a panel along the bottom, with its title and a round close button on its header.
FurnitureMenu& ShopPanel(Transform& canvas, GameObject*& panelOut, Button*& close) {
    GameObject& panel = UIObject("FurniturePanel", canvas);
    Rect(panel).Place({0.5f, 0.0f}, SHOP_PANEL_SIZE, {0.0f, 24.0f}, {0.5f, 0.0f});
    GameObject& shadow = UIObject("Shadow", panel.transform());
    Rect(shadow).Stretch(-4, -14, -4, 2);
    Panel(shadow, Palette::SHADOW, 48.0f, 30.0f).raycastTarget = false;
    GameObject& bg = UIObject("Background", panel.transform());
    Rect(bg).Stretch();
    // Takes the taps that miss the entries, so none reaches the room behind.
    Panel(bg, Palette::PANEL, 48.0f);

    GameObject& title = UIObject("Title", panel.transform());
    Rect(title).Place({0.0f, 1.0f}, {600.0f, SHOP_HEADER}, {40.0f, 0.0f}, {0.0f, 1.0f});
    Label(title, IconGlyph("home") + "  Furniture", 54.0f, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true)
        .raycastTarget = false;

    GameObject& closeObject = UIObject("CloseButton", panel.transform());
    Rect(closeObject).Place({1.0f, 1.0f}, {96.0f, 96.0f}, {-70.0f, -SHOP_HEADER * 0.5f});
    Image& closeFace = Panel(closeObject, Palette::TRACK, 48.0f);
    close = &closeObject.AddComponent<Button>();
    close->targetGraphic = closeFace;
    Text& cross = FillLabel("Glyph", closeObject.transform(), IconGlyph("times"), 50.0f, Palette::TEXT_DARK);
    cross.SetFont(Font::Icons());
    cross.raycastTarget = false;

    FurnitureMenu& shop = BuildFurnitureShop(panel.transform(), SHOP_HEADER);
    // The chores panel is the shop itself: its content is always the one shown.
    shop.gameObject().SetActive(true);
    panelOut = &panel;
    return shop;
}

void BedroomPlaces(Transform*& camSleep, Transform*& sleepSpot) {
    GameObject& holder = GameObject::Create("ChoresViews");
    const Vector3 bedroom{BEDROOM_X, 0.0f, 0.0f};
    GameObject& cam = GameObject::Create("CamSleep", &holder.transform());
    cam.transform().SetPosition(bedroom + CAM_SLEEP_OFFSET);
    cam.transform().SetEulerAngles(CAM_SLEEP_ANGLES);
    GameObject& spot = GameObject::Create("SleepSpot", &holder.transform());
    // The wake-up's sleeper lies on the same spot, so waking up starts where the night was.
    spot.transform().SetPosition(bedroom + AlarmMinigame::SLEEPER_AT);
    spot.transform().SetEulerAngles(SLEEP_SPOT_ANGLES);
    camSleep = &cam.transform();
    sleepSpot = &spot.transform();
}

}  // namespace

ChoresMode& BuildChoresScreen(Transform& idleCanvas) {
    ConstructionScope scope;
    Transform& canvas = ScreenCanvas(CHORES_CANVAS, nullptr, 1);

    GameObject& buttons = UIObject("Buttons", canvas);
    Rect(buttons).Stretch();
    Image* face = nullptr;
    Text* label = nullptr;
    Button& start = StartButton(buttons.transform(), face, label);
    Image* badge = nullptr;
    Button& furniture = FurnitureButton(buttons.transform(), badge);

    ChecklistUI& checklist = BuildChecklist(canvas);
    // Below the needs row, which this mode shows across the top under the experience bar, and down the
    // right: the sleeper lies on the bed's left half, nearest the phone, and stays in sight on a phone.
    RectTransform& list = Rect(checklist.gameObject());
    list.Place({1.0f, 1.0f}, list.SizeDelta(), {-(list.SizeDelta().x * 0.5f + CHECKLIST_MARGIN), CHECKLIST_TOP},
               {0.5f, 1.0f});
    GameObject* panel = nullptr;
    Button* close = nullptr;
    FurnitureMenu& shop = ShopPanel(canvas, panel, close);
    panel->SetActive(false);

    // Over every other canvas, the result screen and the money counter included.
    Transform& fadeCanvas = ScreenCanvas("SleepFadeCanvas", nullptr, 30);
    GameObject& black = UIObject("Black", fadeCanvas);
    Rect(black).Stretch();
    Image& fade = black.AddComponent<Image>();
    fade.SetColor(Color(0, 0, 0, 0));
    black.SetActive(false);

    Transform* camSleep = nullptr;
    Transform* sleepSpot = nullptr;
    BedroomPlaces(camSleep, sleepSpot);

    NeedsUIHandler* needs = nullptr;
    if (Transform* row = idleCanvas.Find(NEEDS_PANEL)) needs = row->gameObject().GetComponent<NeedsUIHandler>();

    ChoresMode& mode = canvas.gameObject().AddComponent<ChoresMode>();
    ChoresModeView view;
    view.startButton = start;
    view.furnitureUIButton = furniture;
    view.closeFurnitureMenuButton = *close;
    view.startButtonText = *label;
    view.furnitureMenuObject = *panel;
    view.buttonsObject = buttons;
    view.checklistObject = checklist.gameObject();
    if (needs != nullptr) view.needUI = *needs;
    view.furnitureMenu = shop;
    view.camSleep = *camSleep;
    view.sleepTransform = *sleepSpot;
    view.sleepFade = fade;
    view.startButtonImage = *face;
    view.furnitureBadge = *badge;
    BindOrAbort(mode, view);
    return mode;
}

}  // namespace Velmora::Content
