/*
 * Assembles the look of two money sources and hands each finished set of parts to the game
 * component that runs it. The popup is built from back to front as backdrop, glow, shadow and
 * panel, with references gathered in a view struct along the way. The tap area is fitted onto an
 * object that exists already. Both builders add the component first and bind its view last,
 * through BindOrAbort, so a new part must be created and stored before that call.
 */
#include "content/idle_earnings_view.h"

#include <cmath>
#include <memory>

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "core/idle_earnings.h"
#include "util/view_check.h"
#include "data/idle_screen_data.h"
#include "core/tap_to_earn.h"
#include "platform/app/engine.h"
#include "platform/physics/collider_shapes.h"
#include "platform/render/particle_burst.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

// Not applied here: the backdrop starts out clear and this colour goes to the popup's
// bgImageColor.
constexpr Color DIM{0.12f, 0.07f, 0.03f, 0.72f};
constexpr Color GLOW{1.0f, 0.80f, 0.50f, 0.5f};
// In canvas units, over twice the panel's 860 by 760, so the light shows all round it.
constexpr float GLOW_SIZE = 1900.0f;

// A round, soft light: white, opaque in the middle and fading smoothly to nothing at the edge. Tinted by
// the raw image, it glows behind the panel.
std::shared_ptr<Texture> Glow() {
    constexpr int SIZE = 128;
    auto texture = std::make_shared<Texture>(SIZE, SIZE, Color32{255, 255, 255, 0});
    texture->name = "PopupGlow";
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Distance from the texture's centre to the pixel's centre, as a share of the half
            // width. The corner pixel gives hypot(63.5, 63.5) / 64, about 1.4, which the clamp
            // below turns into 1 and so into alpha 0.
            const float d = std::hypot(x + 0.5f - SIZE * 0.5f, y + 0.5f - SIZE * 0.5f) / (SIZE * 0.5f);
            const float t = std::fmin(d, 1.0f);
            const float fall = 1.0f - t * t * (3.0f - 2.0f * t);  // smoothstep, reversed
            // Squaring the falloff pulls the light in towards the middle: halfway out, t = 0.5
            // gives fall = 0.5 and an alpha of 63, not 127.
            texture->SetPixel(x, y, Color32{255, 255, 255, static_cast<uint8_t>(fall * fall * 255.0f)});
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace

// The component sits on the root while the visible parts sit in the container below it, so the
// popup can be hidden without switching off the object that carries its behaviour.
IdleEarnings& BuildIdleEarnings(Transform& canvas) {
    ConstructionScope scope;
    GameObject& root = UIObject(IDLE_EARNINGS, canvas);
    Rect(root).Stretch();
    IdleEarnings& popup = root.AddComponent<IdleEarnings>();
    IdleEarningsView parts;
    popup.bgImageColor = DIM;

    GameObject& container = UIObject(IDLE_EARNINGS_CONTAINER, root.transform());
    Rect(container).Stretch();
    parts.container = container;

    // Covers the screen, so the room cannot be tapped behind the popup.
    GameObject& backdrop = UIObject("Backdrop", container.transform());
    Rect(backdrop).Stretch();
    Image& backdropImage = backdrop.AddComponent<Image>();
    // Invisible but still an image over the full canvas. Its raycastTarget is left alone, unlike
    // the glow's, because this is the part that has to catch the taps.
    backdropImage.SetColor(Color::Clear());
    parts.bgImage = backdropImage;

    // A warm light behind the panel, over the dim. Square in the canvas's units, so it stays round on
    // every window shape.
    GameObject& glow = UIObject("Glow", container.transform());
    Rect(glow).Place({0.5f, 0.5f}, {GLOW_SIZE, GLOW_SIZE});
    RawImage& glowImage = glow.AddComponent<RawImage>();
    glowImage.SetTexture(Glow());
    glowImage.SetColor(GLOW);
    // The glow reaches far beyond the panel, so it must not take part in hit tests.
    glowImage.raycastTarget = false;
    // The popup knows this light as scrollingMoney, so whatever it does to that part happens to
    // the glow.
    parts.scrollingMoney = glowImage;

    GameObject& shadow = UIObject("PanelShadow", container.transform());
    // The panel's own size, moved down by 18 units so that it shows below the lower edge. Resize
    // the two together.
    Rect(shadow).Place({0.5f, 0.5f}, {860.0f, 760.0f}, {0.0f, -18.0f});
    Panel(shadow, Palette::SHADOW, 64.0f, 36.0f).raycastTarget = false;

    GameObject& panel = UIObject("Panel", container.transform());
    Rect(panel).Place({0.5f, 0.5f}, {860.0f, 760.0f});
    Panel(panel, Palette::PANEL, 64.0f);
    parts.panel = Rect(panel);

    GameObject& title = UIObject("Title", panel.transform());
    Rect(title).Place({0.5f, 1.0f}, {760.0f, 110.0f}, {0.0f, -90.0f});
    Label(title, "Welcome back!\n<size=60%>While you were away you earned</size>", 64.0f, Palette::TEXT_DARK,
          TextAnchor::MiddleCenter, true);

    // The amount sits on a green band with a shine sweeping over it; the band clips nothing, so the
    // shine is a narrow, faint stripe that stays inside it.
    GameObject& band = UIObject("MoneyBand", panel.transform());
    Rect(band).Place({0.5f, 0.5f}, {640.0f, 170.0f}, {0.0f, 60.0f});
    // The 85 is half the band's height of 170, just as the button below pairs 75 with a height of
    // 150. Change such a pair together.
    Panel(band, Palette::MONEY, 85.0f).raycastTarget = false;
    GameObject& shine = UIObject("Shine", band.transform());
    // Tilted by 15 degrees, the stripe is about 160 tall and 97 wide, so it fits the band's height
    // of 170. At its start of -200 it covers roughly -248 to -152, inside the band's left end at
    // -320.
    Rect(shine).Place({0.5f, 0.5f}, {60.0f, 150.0f}, {-200.0f, 0.0f});
    Panel(shine, Color(1.0f, 1.0f, 1.0f, 0.3f), 30.0f, 10.0f).raycastTarget = false;
    shine.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, -15.0f));
    parts.moneyEarnedShine = Rect(shine);

    GameObject& money = UIObject("MoneyText", panel.transform());
    // Same rectangle as the band, which centres the amount on it. It is a sibling created after
    // the band, so it lies over both the band and the shine.
    Rect(money).Place({0.5f, 0.5f}, {640.0f, 170.0f}, {0.0f, 60.0f});
    parts.moneyText = Label(money, "$0", 110.0f, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);

    GameObject& max = UIObject("MaxEarningsText", panel.transform());
    Rect(max).Place({0.5f, 0.5f}, {760.0f, 120.0f}, {0.0f, -110.0f});
    parts.maxEarningsText = Label(max, "", 40.0f, Palette::TEXT_DARK, TextAnchor::MiddleCenter, false);

    GameObject& buttonObject = UIObject("ContinueButton", panel.transform());
    Rect(buttonObject).Place({0.5f, 0.0f}, {560.0f, 150.0f}, {0.0f, 120.0f});
    Image& buttonImage = Panel(buttonObject, Palette::ACCENT, 75.0f);
    Button& button = buttonObject.AddComponent<Button>();
    button.targetGraphic = buttonImage;
    GameObject& buttonLabel = UIObject("Label", buttonObject.transform());
    Rect(buttonLabel).Stretch();
    Label(buttonLabel, "Continue", 60.0f, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    parts.continueButton = button;
    // Shown by the open animation once the panel has popped in.
    buttonObject.SetActive(false);

    // Hidden last, and only the container: the root stays active.
    container.SetActive(false);
    BindOrAbort(popup, parts);
    return popup;
}

// Add a collider before calling this if the tap area needs a particular size, since the box added
// here keeps its default dimensions.
TapToEarn& AddTapToEarn(GameObject& target) {
    ConstructionScope scope;
    if (target.GetComponent<Collider>() == nullptr) target.AddComponent<BoxCollider>();
    GameObject& burstObject = GameObject::Create(TAP_PARTICLES, &target.transform());
    ParticleBurst& burst = burstObject.AddComponent<ParticleBurst>();
    burst.coneAngle = 35.0f;
    burst.minSpeed = 2.5f;
    burst.maxSpeed = 4.0f;
    burst.startSize = 0.18f;
    burst.endSize = 0.06f;
    burst.startColor = Palette::MONEY;
    // The same colour at zero alpha, so a particle fades out without changing hue while it shrinks
    // to a third of its size.
    burst.endColor = Palette::MONEY.WithAlpha(0.0f);

    TapToEarn& tap = target.AddComponent<TapToEarn>();
    // The values are copied once, so a later change to the tuning does not reach a tap area that
    // is already built.
    const IdleScreenData& tuning = IdleScreenTuning();
    tap.increaseMinMoneyPerTapPerLevel = tuning.increaseMinMoneyPerTapPerLevel;
    tap.needReductionPerTap = tuning.tapNeedReduction;
    tap.particlesPerTap = tuning.tapParticleCount;
    BindOrAbort(tap, TapToEarnView{.particles = burst});
    return tap;
}

}  // namespace Velmora::Content
