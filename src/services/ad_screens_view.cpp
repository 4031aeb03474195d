/*
 * Builds the loading, error and placeholder ad screens in code and hands their parts to the
 * components that run them. BuildAdScreens makes a stretched root under the canvas and calls one
 * builder per component. Each builder lays out its objects, switches its screens off, then adds
 * the component to their parent and binds it. Object names double as lookup paths: the tests reach
 * elements by paths such as AdScreens/AdOverlay, so renaming an object breaks those lookups.
 */
#include "services/ad_screens_view.h"

#include <string>

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ad_overlay.h"
#include "util/view_check.h"
#include "services/placeholder_ad_screen.h"

namespace Velmora {

using namespace Kit;

namespace {
using namespace Platform;

// Icons of the icon font, by code point.
constexpr const char* ICON_SPINNER = "\xEF\x87\x8E";  // U+F1CE, a notched circle
constexpr const char* ICON_WARNING = "\xEF\x81\xB1";  // U+F071, a warning triangle
constexpr const char* ICON_CLOSE = "\xEF\x80\x8D";    // U+F00D, a cross
constexpr const char* ICON_TV = "\xEF\x89\xAC";       // U+F26C, a television
constexpr const char* ICON_GIFT = "\xEF\x81\xAB";     // U+F06B, a gift

// Partly transparent, so the game stays visible behind the loading and error cards, whereas the
// ad's backdrop below has full alpha and hides it.
constexpr Color DIM{0.10f, 0.07f, 0.05f, 0.62f};
constexpr Color AD_BACKDROP{0.07f, 0.07f, 0.09f, 1.0f};
constexpr Color AD_CARD{0.16f, 0.17f, 0.22f, 1.0f};
constexpr Color AD_BADGE{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color AD_TEXT_SOFT{0.80f, 0.80f, 0.86f, 1.0f};
constexpr Color WARNING{0.90f, 0.33f, 0.36f, 1.0f};

// Builds both screens as children of one overlay object, so that either can be switched off while
// the object that controls them stays active.
void BuildOverlay(Transform& root) {
    GameObject& overlayObject = UIObject("AdOverlay", root);
    Rect(overlayObject).Stretch();

    GameObject& loading = UIObject("LoadingScreen", overlayObject.transform());
    Rect(loading).Stretch();
    Panel(loading, DIM, 0);  // a full-screen dim that also keeps taps off the game below
    GameObject& loadingCard = Card("Panel", loading.transform(), {0.5f, 0.5f}, {620, 460}, {0, 0}, 56);
    // The spinner is an object of its own because AdOverlay rotates it every frame; the card and
    // its text must not turn with it.
    GameObject& spinner = UIObject("Spinner", loadingCard.transform());
    Rect(spinner).Place({0.5f, 0.5f}, {170, 170}, {0, 60});
    Label(spinner, ICON_SPINNER, 150, Palette::ACCENT);
    GameObject& loadingText = UIObject("Label", loadingCard.transform());
    Rect(loadingText).Place({0.5f, 0}, {560, 100}, {0, 90});
    Label(loadingText, "Loading ad...", 60, Palette::TEXT_DARK);
    // Starts hidden; ShowLoadingScreen switches it on.
    loading.SetActive(false);

    GameObject& error = UIObject("ErrorScreen", overlayObject.transform());
    Rect(error).Stretch();
    Panel(error, DIM, 0);
    GameObject& errorCard = Card("Panel", error.transform(), {0.5f, 0.5f}, {860, 760}, {0, 0}, 60);
    GameObject& icon = UIObject("Icon", errorCard.transform());
    // Place takes an anchor, a size and an offset. Here the anchor is the middle of the card's top
    // edge, so the negative y moves the icon down into the card; elements anchored at the bottom
    // use a positive y for the same reason.
    Rect(icon).Place({0.5f, 1}, {200, 170}, {0, -130});
    Label(icon, ICON_WARNING, 140, WARNING);
    GameObject& title = UIObject("Title", errorCard.transform());
    Rect(title).Place({0.5f, 1}, {780, 110}, {0, -280});
    Label(title, "Ad failed to load", 76, Palette::TEXT_DARK);
    GameObject& message = UIObject("Message", errorCard.transform());
    Rect(message).Place({0.5f, 1}, {740, 160}, {0, -420});
    Label(message, "No ad is available right now.\nPlease try again in a little while.", 48,
          Palette::TEXT_DARK);
    Button& close = PillButton("CloseButton", errorCard.transform(), "Close", {0.5f, 0}, {440, 140}, {0, 110},
                               Palette::ACCENT);
    error.SetActive(false);

    // The component sits on the parent, not on a screen it toggles. On an inactive object it would
    // get no updates and its close button would not be connected.
    AdOverlay& overlay = overlayObject.AddComponent<AdOverlay>();
    // These are the four parts that DescribeParts lists. A field left out here stays an empty Ref,
    // and Bind then returns false.
    BindOrAbort(overlay, AdOverlayView{.loadingScreen = loading,
                                       .errorScreen = error,
                                       .closeButton = close,
                                       .spinner = Rect(spinner)});
}

// Follows the overlay's pattern: the component goes on the outer object and only the inner Screen
// is switched on and off.
void BuildPlaceholderAd(Transform& root) {
    GameObject& adObject = UIObject("PlaceholderAd", root);
    Rect(adObject).Stretch();

    GameObject& screen = UIObject("Screen", adObject.transform());
    Rect(screen).Stretch();
    Panel(screen, AD_BACKDROP, 0);  // opaque and over everything: an ad owns the whole screen

    GameObject& badge = UIObject("Badge", screen.transform());
    Rect(badge).Place({0, 1}, {380, 84}, {230, -120});
    // The 42 is half the badge's height of 84, which rounds its ends fully; the 130-unit close
    // button uses 65 and the 36-unit progress bar 18 in the same way.
    Panel(badge, AD_BADGE, 42);
    GameObject& badgeText = UIObject("Label", badge.transform());
    Rect(badgeText).Stretch();
    Label(badgeText, "Advertisement", 46, Palette::TEXT_DARK);

    GameObject& closeObject = UIObject("CloseButton", screen.transform());
    Rect(closeObject).Place({1, 1}, {130, 130}, {-110, -120});
    Image& closeImage = Panel(closeObject, Color(1, 1, 1, 0.18f), 65);
    Button& close = closeObject.AddComponent<Button>();
    // This button is assembled by hand, so it has to be told which image is its graphic.
    close.targetGraphic = closeImage;
    GameObject& closeIcon = UIObject("Label", closeObject.transform());
    Rect(closeIcon).Stretch();
    Label(closeIcon, ICON_CLOSE, 64, Palette::TEXT_LIGHT);

    GameObject& card = Card("Card", screen.transform(), {0.5f, 0.5f}, {900, 980}, {0, 80}, 64, AD_CARD);
    GameObject& art = UIObject("Icon", card.transform());
    Rect(art).Place({0.5f, 1}, {320, 280}, {0, -230});
    Label(art, ICON_TV, 250, Palette::ACCENT);
    GameObject& title = UIObject("Title", card.transform());
    Rect(title).Place({0.5f, 1}, {820, 120}, {0, -470});
    Label(title, "Your ad could be here", 74, Palette::TEXT_LIGHT);
    GameObject& body = UIObject("Body", card.transform());
    Rect(body).Place({0.5f, 1}, {820, 220}, {0, -640});
    // The icon is a plain character pointer, which cannot be joined to a literal with a plus sign;
    // making it a std::string first allows that.
    Label(body,
          std::string(ICON_GIFT) + "  Watch to the end for your reward.\nClosing early means no reward.", 44,
          AD_TEXT_SOFT)
        .SetWordWrap(true);

    // Room for the two lines of the reward message; wrapping keeps any longer line inside the card's
    // width on every window shape.
    GameObject& countdown = UIObject("Countdown", screen.transform());
    Rect(countdown).Place({0.5f, 0}, {860, 170}, {0, 360});
    Text& countdownText = Label(countdown, "", 56, Palette::TEXT_LIGHT);
    countdownText.SetWordWrap(true);

    GameObject& track = UIObject("Progress", screen.transform());
    Rect(track).Place({0.5f, 0}, {860, 36}, {0, 230});
    // The bar only displays progress, so neither it nor its fill takes part in hit testing.
    Panel(track, Color(1, 1, 1, 0.16f), 18).raycastTarget = false;
    GameObject& fill = UIObject("Fill", track.transform());
    // The fill always spans the whole track, and progress is shown by how much of the image is
    // drawn: an amount of 0.5 would show 430 of the 860 units.
    Rect(fill).Stretch();
    Image& fillImage = Panel(fill, AD_BADGE, 18);
    fillImage.raycastTarget = false;
    fillImage.SetType(ImageType::Filled);
    fillImage.SetFillMethod(ImageFillMethod::Horizontal);
    fillImage.SetFillAmount(0.0f);
    // Hidden before the component is added, so the ad does not cover the game from the start.
    screen.SetActive(false);

    PlaceholderAdScreen& placeholder = adObject.AddComponent<PlaceholderAdScreen>();
    BindOrAbort(placeholder, PlaceholderAdScreenView{.screen = screen,
                                                     .closeButton = close,
                                                     .countdownLabel = countdownText,
                                                     .progressFill = fillImage});
}
}  // namespace

// The scope lasts until the function returns, so it covers both builders. AdOverlay depends on
// this: its OnEnable connects the close button only when Bind has run, and Bind comes after
// AddComponent.
GameObject& BuildAdScreens(Transform& canvas) {
    // The parts all exist before the two components wake and look for them.
    ConstructionScope building;
    GameObject& root = UIObject(AD_SCREENS, canvas);
    Rect(root).Stretch();
    BuildOverlay(root.transform());
    // This is only the starting order: AdOverlay moves itself to the end of its siblings each time
    // it shows a screen.
    BuildPlaceholderAd(root.transform());  // after the overlay: an ad shows over its loading screen
    return root;
}

}  // namespace Velmora
