/*
 * Builds the customer call minigame's whole object tree in code and hands it out as a template.
 * The template holds a copy of the shipped data; each build puts that data into a new
 * CustomerService component, sets up a small 3D studio with two figures and a webcam, then draws
 * the laptop that shows the webcam's picture. The studio must come first, because both screen
 * layouts are bound to its animators and backdrop. The minigame itself is bound last, when the
 * laptop has filled in the remaining parts of its view.
 */
#include "minigames/work/customer_service/customer_service_template.h"

#include <string>
#include <utility>

#include "figure/character_figures.h"
#include "kit/icon_glyphs.h"
#include "kit/palette.h"
#include "kit/props.h"
#include "kit/ui_kit.h"
#include "minigames/work/customer_service/customer_service.h"
#include "minigames/work/customer_service/customer_service_data.h"
#include "minigames/work/customer_service/response_button.h"
#include "minigames/work/customer_service/screen_manager.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/mask.h"
#include "platform/ui/raw_image.h"
#include "util/view_check.h"

namespace Velmora::CustomerServiceMinigame {

namespace {

using namespace Platform;
using namespace Kit;

// The desk under the laptop, the laptop's dark shell and its lit screen.
constexpr Color DESK{0.55f, 0.37f, 0.25f, 1.0f};
constexpr Color DESK_EDGE{0.47f, 0.31f, 0.21f, 1.0f};
constexpr Color SHELL{0.22f, 0.25f, 0.31f, 1.0f};
constexpr Color SHELL_EDGE{0.33f, 0.37f, 0.44f, 1.0f};
constexpr Color KEY{0.30f, 0.34f, 0.41f, 1.0f};
constexpr Color SCREEN_FACE{0.93f, 0.95f, 0.98f, 1.0f};
constexpr Color CALL_BLACK{0.10f, 0.12f, 0.16f, 1.0f};
constexpr Color DOT_EMPTY{0.78f, 0.81f, 0.87f, 1.0f};
constexpr Color BUBBLE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color CONNECTING{0.85f, 0.88f, 0.93f, 1.0f};
// Shared by the studio wall and the webcam's background, so a view past the wall's edge is cleared
// to the wall's colour.
constexpr Color BACKDROP_COLOR{0.40f, 0.56f, 0.74f, 1.0f};

// The studio stands well below the ground under the house, where no view of the game looks.
constexpr Vector3 STUDIO_PLACE{0.0f, -40.0f, 0.0f};

// What BuildLaptop needs from a finished layout. Both pointers refer to components held by the
// scene objects, so this struct owns nothing.
struct Layout {
    ScreenManager* screen = nullptr;
    RawImage* picture = nullptr;
};

// Progress is shown through the fill amount, not by resizing: the rect stays as wide as its track
// and starts empty.
Image& FilledBar(GameObject& go, Color color, float radius) {
    Image& image = Panel(go, color, radius);
    image.SetType(ImageType::Filled);
    image.SetFillMethod(ImageFillMethod::Horizontal);
    image.SetFillAmount(0.0f);
    return image;
}

// Builds the button's parts first and binds them last. The radius is half the height, so a button
// 135 high gets fully round ends. Only the face stays a raycast target; shadow, flash and label
// are switched off so they cannot catch a press meant for it.
ResponseButton& AnswerButton(const char* name, Transform& parent, int id, float y, Vector2 size) {
    GameObject& go = UIObject(name, parent);
    Rect(go).Place({0.5f, 0.5f}, size, {0, y});
    GameObject& shadow = UIObject("Shadow", go.transform());
    Rect(shadow).Stretch(-4, -14, -4, 2);
    Panel(shadow, Palette::SHADOW, size.y * 0.5f, 20).raycastTarget = false;
    Image& face = Panel(go, Palette::ACCENT, size.y * 0.5f);
    GameObject& flash = UIObject("Flash", go.transform());
    Rect(flash).Stretch();
    // Starts with zero alpha, so it cannot be seen until its colour is changed.
    Image& flashImage = Panel(flash, Color(1, 1, 1, 0), size.y * 0.5f);
    flashImage.raycastTarget = false;
    GameObject& label = UIObject("Label", go.transform());
    Rect(label).Stretch(40, 0, 40, 0);
    Text& text = Label(label, "", 40, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    text.SetWordWrap(true);
    text.raycastTarget = false;

    ResponseButton& button = go.AddComponent<ResponseButton>();
    // The id is the place of the answer in the problem's list, 0 or 1, so it must match the order
    // the data gives.
    button.id = id;
    button.targetScale = {1.06f, 1.06f, 1.06f};
    BindOrAbort(button, ResponseButtonView{.bodyText = text, .sourceImage = face, .flashImage = flashImage});
    return button;
}

// Anchored to the middle of the bottom edge. At 380 wide, two pills placed at -210 and 210 leave a
// gap of 40 between them.
Button& SmallPill(const char* name, Transform& parent, const std::string& caption, Vector2 position, Color color) {
    Button& button = PillButton(name, parent, caption, {0.5f, 0.0f}, {380, 120}, position, color);
    return button;
}

// One of the two screen layouts. The tall one shows the customer in a portrait picture with a speech
// bubble naming them; the square one puts the problem under a square picture.
Layout BuildScreen(const char* name, Transform& lid, bool tall, const std::vector<Ref<Animator>>& animators,
                   MeshRenderer& backdrop) {
    Layout layout;
    GameObject& screenObject = UIObject(name, lid);
    // The top inset of 200 clears the header on the lid, whose progress bar ends 165 + 30 = 195
    // below the lid's top. From a lid of 1000 by 1600 this leaves 920 by 1360 for the layout.
    Rect(screenObject).Stretch(40, 40, 40, 200);
    Transform& screen = screenObject.transform();

    // The call picture: dark while connecting, the webcam's picture growing out of its middle.
    GameObject& webcam = UIObject("Webcam", screen);
    // The heights below are tuned together. Square: picture from 20 to 720 below the top, dots 735
    // to 775, problem 790 to 990. Tall: picture 20 to 820, bubble 700 to 960, dots 970 to 1010.
    // The answers begin at 1360 - 350 = 1010 in both, so making one part taller means moving those
    // under it.
    const Vector2 pictureSize = tall ? Vector2(400, 800) : Vector2(700, 700);
    Rect(webcam).Place({0.5f, 1.0f}, pictureSize, {0, -20}, {0.5f, 1.0f});
    Panel(webcam, CALL_BLACK, 36);
    // The iris is a separate child of the dark panel, so it can be scaled while the panel keeps
    // its size and stays visible around it. The mask clips the picture to the iris.
    GameObject& iris = UIObject("Iris", webcam.transform());
    Rect(iris).Stretch();
    Panel(iris, CALL_BLACK, 36).raycastTarget = false;
    iris.AddComponent<Mask>();
    GameObject& pictureObject = UIObject("Picture", iris.transform());
    Rect(pictureObject).Stretch();
    RawImage& picture = pictureObject.AddComponent<RawImage>();
    picture.raycastTarget = false;
    // No texture is set here: Init makes the webcam's render texture, so only the place to show it
    // is kept.
    layout.picture = &picture;

    // A child of the panel and not of the iris, so the mask does not cut the text off while the
    // iris is small. The same holds for the reply emoji.
    GameObject& connecting = UIObject("Connecting", webcam.transform());
    Rect(connecting).Stretch(20, 0, 20, 0);
    Text& connectingText = Label(connecting, IconGlyph("video") + "  Connecting...", 52, CONNECTING,
                                 TextAnchor::MiddleCenter, true);

    // The reply emoji pops up in the picture's top corner.
    GameObject& reply = UIObject("ReplyEmoji", webcam.transform());
    Rect(reply).Place({1.0f, 1.0f}, {200, 200}, {-120, -120});
    // Empty and fully transparent at first, so nothing shows before a reply.
    Text& replyEmoji = Label(reply, "", 170, Color(0, 0, 0, 0), TextAnchor::MiddleCenter);

    // The problem: an emoji and the customer's words on a white card (a speech bubble when tall).
    GameObject& problem = UIObject("Problem", screen);
    // The tall layout's bubble overlaps the bottom of the picture, as if the customer said it.
    Rect(problem).Place({0.5f, 1.0f}, {900, tall ? 260.0f : 200.0f}, {0, tall ? -700.0f : -790.0f}, {0.5f, 1.0f});
    Panel(problem, BUBBLE, 40);
    // The emoji is drawn white, so it sits on an accent badge.
    GameObject& badge = UIObject("EmojiBadge", problem.transform());
    Rect(badge).Place({0.0f, 0.5f}, {140, 140}, {100, tall ? -20.0f : 0.0f});
    // A radius of 70 on a square of 140 gives a circle.
    Panel(badge, Palette::ACCENT, 70).raycastTarget = false;
    GameObject& emoji = UIObject("Emoji", badge.transform());
    Rect(emoji).Stretch();
    Text& emojiText = Label(emoji, "", 84, Color::White(), TextAnchor::MiddleCenter);
    GameObject& words = UIObject("Text", problem.transform());
    // The left inset of 190 keeps the words clear of the badge, which reaches 100 + 70 = 170. The
    // tall layout's larger top inset makes room for the customer's name.
    Rect(words).Stretch(190, 20, 30, tall ? 70.0f : 20.0f);
    Text& problemText = Label(words, "", 44, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);
    problemText.SetWordWrap(true);

    // Declared outside the block because the layout returns it after the block has ended.
    ScreenManager* manager = nullptr;
    {
        // The manager is added last, once every part it hides and shows exists.
        GameObject& answers = UIObject("Answers", screen);
        // Two buttons 135 high with centres 170 apart leave 35 between them and fit into the 330
        // of this area.
        Rect(answers).Place({0.5f, 0.0f}, {900, 330}, {0, 20}, {0.5f, 0.0f});
        ResponseButton& first = AnswerButton("Answer0", answers.transform(), 0, 85, {880, 135});
        ResponseButton& second = AnswerButton("Answer1", answers.transform(), 1, -85, {880, 135});

        // Both pills lie in the area the answers cover, from 20 to 350 above the bottom edge, so
        // showing them together with the answers would overlap.
        Button& continueButton =
            SmallPill(CONTINUE_BUTTON, screen, "Next call", {210, 60}, Palette::ACCENT);
        Button& endButton = SmallPill(END_BUTTON, screen, "End shift", {-210, 60}, Palette::TEXT_DARK);

        // These stay null in the square layout, which has neither a name nor a bubble; its manager
        // is bound with those two parts unset.
        Text* nameText = nullptr;
        Transform* bubble = nullptr;
        if (tall) {
            bubble = &problem.transform();
            GameObject& nameObject = UIObject("CustomerName", problem.transform());
            Rect(nameObject).Place({0.0f, 1.0f}, {600, 70}, {340, -45});
            nameText = &Label(nameObject, "", 40, Palette::ACCENT, TextAnchor::MiddleLeft, true);
        }

        // The progress dots sit under the picture.
        GameObject& dotRow = UIObject("Dots", screen);
        Rect(dotRow).Place({0.5f, 1.0f}, {600, 40}, {0, tall ? -970.0f : -735.0f}, {0.5f, 1.0f});
        // The group only positions the dots and leaves their size alone. Eight dots of 34 with
        // gaps of 24 take 272 + 168 = 440 of the row's 600.
        auto& row = dotRow.AddComponent<HorizontalLayoutGroup>();
        row.spacing = 24;
        row.childAlignment = TextAnchor::MiddleCenter;
        row.childControlWidth = false;
        row.childControlHeight = false;
        row.childForceExpandWidth = false;
        row.childForceExpandHeight = false;

        manager = &screenObject.AddComponent<ScreenManager>();
        manager->dotFilled = Palette::ACCENT;
        // A function instead of a finished object, so the manager can make as many dots as it
        // needs under the parent it passes. It captures nothing, so it stays valid after this
        // build function returns.
        manager->dotPrefab = [](Transform& parent) -> Image& {
            GameObject& dot = UIObject("Dot", parent);
            Rect(dot).SetSizeDelta({34, 34});
            Image& image = Panel(dot, DOT_EMPTY, 17);
            image.raycastTarget = false;
            return image;
        };
        // The names must follow the order in which ScreenManagerView declares them, as C++
        // requires for designated initializers. The two buttons are listed in the order of their
        // ids.
        ScreenManagerView parts{.emojiSlot = emojiText,
                                .responseEmojiSlot = replyEmoji,
                                .problemText = problemText,
                                .connectingText = connectingText,
                                .responseButtons = {Ref<ResponseButton>(first), Ref<ResponseButton>(second)},
                                .endButton = endButton,
                                .continueButton = continueButton,
                                .dotParent = dotRow.transform(),
                                .customerBackdrop = backdrop,
                                .customerAnims = animators,
                                .irisMask = iris.transform()};
        // Set only where they exist, so the square layout passes them on empty.
        if (nameText != nullptr) parts.customerName = *nameText;
        if (bubble != nullptr) parts.speechBubble = *bubble;
        BindOrAbort(*manager, parts);
    }
    layout.screen = manager;
    // Each layout wakes when Init chooses it; until then it waits switched off.
    screenObject.SetActive(false);
    return layout;
}

// Carries the studio's parts to the laptop and to the minigame's view. The plain pointers refer to
// objects under the minigame's root.
struct Studio {
    CharacterCustomization* male = nullptr;
    CharacterCustomization* female = nullptr;
    Camera* webcam = nullptr;
    MeshRenderer* backdrop = nullptr;
    std::vector<Ref<Animator>> animators;
};

// Everything hangs under one object, so the positions here are relative to the studio and moving
// STUDIO_PLACE moves the set, the figures and the webcam together.
Studio BuildStudio(Transform& root) {
    Studio studio;
    GameObject& place = GameObject::Create(STUDIO, &root);
    place.transform().SetLocalPosition(STUDIO_PLACE);
    Transform& t = place.transform();
    GameObject& wall = Prop(PrimitiveType::Box, "Backdrop", t, BACKDROP_COLOR, {0, 1.5f, -0.7f}, {4.0f, 3.0f, 0.1f});
    studio.backdrop = wall.GetComponent<MeshRenderer>();
    // This renderer is the backdrop handed to both screen layouts, so they work on one and the
    // same wall.
    studio.backdrop->InstanceMaterial().SetColor("_BaseColor", BACKDROP_COLOR);
    Prop(PrimitiveType::Box, "Shelf", t, Palette::WOOD, {0.75f, 1.55f, -0.55f}, {0.7f, 0.05f, 0.25f});
    Prop(PrimitiveType::Sphere, "ShelfPlant", t, Palette::PLANT, {0.62f, 1.7f, -0.55f}, {0.22f, 0.22f, 0.22f});
    Prop(PrimitiveType::Box, "Frame", t, Palette::WALL, {-0.8f, 1.75f, -0.63f}, {0.45f, 0.35f, 0.03f});
    Prop(PrimitiveType::Box, "FramePicture", t, Palette::SKY, {-0.8f, 1.75f, -0.645f}, {0.37f, 0.27f, 0.02f});

    // Both figures stand on the same spot and would run into each other if shown together, so each
    // is switched off once built. Whoever shows one must hide the other.
    for (CharacterBody body : {CharacterBody::Male, CharacterBody::Female}) {
        GameObject& figure = BuildCharacterFigure(body, &t);
        // Facing the webcam, which looks back along -z.
        figure.transform().SetLocalPosition({0, 0, 0});
        // Used without a null check, so BuildCharacterFigure must give every figure a
        // CharacterCustomization.
        auto* look = figure.GetComponent<CharacterCustomization>();
        // The list holds the animators of every detail level of both bodies, male first, so it
        // stays the same whichever customer is shown.
        for (const auto& animator : look->lodAnimators) studio.animators.push_back(animator);
        (body == CharacterBody::Male ? studio.male : studio.female) = look;
        figure.SetActive(false);
    }

    GameObject& eye = GameObject::Create("Webcam", &t);
    // Stands 1.5 in front of the figures and turns 180 degrees to face them. The wall's front lies
    // at -0.7 + 0.05 = -0.65, so it is 2.15 away from the webcam.
    eye.transform().SetLocalPosition({0, 1.45f, 1.5f});
    eye.transform().SetLocalEulerAngles({6, 180, 0});
    Camera& camera = eye.AddComponent<Camera>();
    // Must not count as the game's main view: its picture reaches the player through the raw
    // images on the laptop.
    camera.isMain = false;
    camera.fieldOfView = 36.0f;
    camera.backgroundColor = BACKDROP_COLOR;
    camera.depth = -10;
    studio.webcam = &camera;
    return studio;
}

// Draws from back to front, desk, laptop, then the lid's contents, and fills in the view's
// progress bar, screens and pictures. The figures and the webcam were already set by Build.
void BuildLaptop(Transform& canvas, CustomerServiceView& parts, const Studio& studio) {
    GameObject& desk = UIObject("Desk", canvas);
    Rect(desk).Stretch();
    Panel(desk, DESK, 0);
    GameObject& edge = UIObject("DeskEdge", desk.transform());
    // Far wider than the laptop's 1040, so the edge runs on past both of its sides.
    Rect(edge).Place({0.5f, 0.0f}, {6000, 40}, {0, 0}, {0.5f, 0.0f});
    Panel(edge, DESK_EDGE, 0);

    GameObject& laptop = UIObject("Laptop", canvas);
    Rect(laptop).Place({0.5f, 0.5f}, {1040, 1800}, {0, 0});

    GameObject& base = UIObject("Base", laptop.transform());
    Rect(base).Place({0.5f, 0.0f}, {1040, 170}, {0, 0}, {0.5f, 0.0f});
    Panel(base, SHELL_EDGE, 40);
    for (int row = 0; row < 2; ++row) {
        GameObject& keys = UIObject("Keys", base.transform());
        // The rows start 95 and 40 above the base's bottom, each 40 high, which leaves 15 between
        // them.
        Rect(keys).Place({0.5f, 0.0f}, {860, 40}, {0, 95.0f - 55.0f * static_cast<float>(row)}, {0.5f, 0.0f});
        Panel(keys, KEY, 12);
    }

    GameObject& lidObject = UIObject("Lid", laptop.transform());
    // The lid starts 180 up, 10 above the base's top at 170, and ends at 1780, within the laptop's
    // 1800.
    Rect(lidObject).Place({0.5f, 0.0f}, {1000, 1600}, {0, 180}, {0.5f, 0.0f});
    Panel(lidObject, SHELL, 50);
    Transform& lid = lidObject.transform();
    GameObject& face = UIObject("Face", lid);
    Rect(face).Stretch(24, 24, 24, 24);
    Panel(face, SCREEN_FACE, 32);

    // The header: what the call is, and the run's progress bar.
    GameObject& title = UIObject("Title", lid);
    Rect(title).Place({0.5f, 1.0f}, {900, 80}, {0, -70}, {0.5f, 1.0f});
    Label(title, IconGlyph("comments") + "  Customer calls", 50, Palette::TEXT_DARK, TextAnchor::MiddleLeft, true);
    GameObject& progress = UIObject("Progress", lid);
    Rect(progress).Place({0.5f, 1.0f}, {900, 30}, {0, -165}, {0.5f, 1.0f});
    GameObject& track = UIObject("Track", progress.transform());
    Rect(track).Stretch();
    Panel(track, Palette::TRACK, 15);
    // A child of the track and stretched over it, so a full bar covers the track exactly.
    GameObject& fill = UIObject("Fill", track.transform());
    Rect(fill).Stretch();
    parts.progressFill = FilledBar(fill, Palette::MONEY, 15);

    // Both layouts are always built, with the same animators and backdrop, and both come back
    // switched off.
    Layout square = BuildScreen("Screen1", lid, false, studio.animators, *studio.backdrop);
    Layout tall = BuildScreen("Screen2", lid, true, studio.animators, *studio.backdrop);
    parts.screen1 = square.screen->gameObject();
    parts.screen2 = tall.screen->gameObject();
    // Each picture must stay paired with its own screen: rt_Target lies in Screen1 and rt_Target2
    // in Screen2. Swapped, the webcam would be shown on the layout that is switched off.
    parts.rt_Target = *square.picture;
    parts.rt_Target2 = *tall.picture;
}

// Runs once for each minigame made from the template, on a root that the caller supplies. The
// definition and the data are set before the parts are bound, so the component has its settings by
// then.
void Build(GameObject& root, const MinigameDefinition& definition, const CustomerServiceData& data) {
    auto& minigame = root.AddComponent<CustomerService>();
    minigame.SetDefinition(definition);
    data.ApplyTo(minigame);

    Studio studio = BuildStudio(root.transform());
    // Only the studio's parts are known here; the rest stay empty until BuildLaptop sets them, so
    // binding any earlier would abort.
    CustomerServiceView parts{.femaleAvatar = *studio.female, .maleAvatar = *studio.male, .webcam = *studio.webcam};
    // Drawn over the room's interface; the result screen's overlay is drawn over it.
    Transform& canvas = ScreenCanvas(LAPTOP_CANVAS, &root.transform(), 5);
    BuildLaptop(canvas, parts, studio);
    BindOrAbort(minigame, parts);
}

}  // namespace

// Fetching the shipped data here makes a defective file stop the program when the template is
// made, not when a player starts a run.
std::shared_ptr<const MinigameTemplate> MakeCustomerServiceTemplate(const MinigameDefinition& definition) {
    // A copy, not a reference, which the build function then owns. It is only read there, so one
    // template can build any number of minigames from the same data.
    CustomerServiceData data = ShippedCustomerServiceData();
    return std::make_shared<MinigameTemplate>(
        definition.minigameName, definition,
        [data = std::move(data)](Platform::GameObject& root, const MinigameDefinition& def) {
            Build(root, def, data);
        });
}

}  // namespace Velmora::CustomerServiceMinigame
