/*
 * Sets up the income labels that float over the work area. One part registers a template that can
 * build a single label; the other places a container that follows the work area on the canvas and
 * gives its EarningMoneyUI that template to spawn from. The template has to be registered before
 * it is loaded by name, so the panel's builder does the registering itself.
 */
#include "content/money_earn_view.h"

#include <memory>

#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "kit/world_label.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/earning_money_ui.h"
#include "ui/money_earn_element.h"
#include "util/view_check.h"

namespace Velmora::Content {

using namespace Kit;

namespace {
using namespace Platform;

struct MoneyLabelLook {
    Vector2 pill{250.0f, 92.0f};
    // Larger than the pill's height of 92, so the coin stands out 8 above and below it.
    float coin = 108.0f;
    float burst = 200.0f;
    float fontSize = 56.0f;
    // Tap income: the accent, so the player tells their own work from the tasks' pay.
    Color manualColor = Palette::ACCENT;
};

// With a radius of half the height the panel becomes a circle or a pill. Touches pass through it.
Image& Round(GameObject& go, Color color, float radius) {
    Image& image = Panel(go, color, radius);
    image.raycastTarget = false;
    return image;
}

void BuildMoneyLabel(GameObject& root, const MoneyLabelLook& look) {
    MoneyEarnElement& element = root.AddComponent<MoneyEarnElement>();
    element.manualColor = look.manualColor;
    MoneyEarnElementView parts;
    // The root may have a plain transform instead of a rectangle; there is a size to set only when
    // it has one.
    if (auto* rect = dynamic_cast<RectTransform*>(&root.transform())) {
        rect->SetSizeDelta(look.pill);
    }
    // One group over the whole label keeps it from taking touches, so labels rising in front of
    // the desk do not swallow taps meant for it.
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    parts.canvasGroup = group;

    // Created before the label, so the burst is drawn behind it.
    GameObject& circle = UIObject("Circle", root.transform());
    Rect(circle).Place({0.5f, 0.5f}, {look.burst, look.burst});
    Round(circle, Color(1.0f, 1.0f, 1.0f, 0.55f), look.burst * 0.5f);
    parts.circle = circle.transform();

    // Holds the pill, coin and amount, so they move and scale as one, apart from the burst.
    GameObject& label = UIObject("Label", root.transform());
    Rect(label).Place({0.5f, 0.5f}, look.pill);
    parts.moneyEarnElement = label.transform();

    GameObject& shadow = UIObject("Shadow", label.transform());
    Rect(shadow).Stretch(-4, -12, -4, 0);
    Panel(shadow, Palette::SHADOW, look.pill.y * 0.5f, 16).raycastTarget = false;
    GameObject& bg = UIObject("BG", label.transform());
    Rect(bg).Stretch();
    parts.bg = Round(bg, Palette::MONEY, look.pill.y * 0.5f);

    // The coin bulges from the pill's left end in the pill's colour, with the money glyph on it.
    GameObject& coin = UIObject("MoneyIcon", label.transform());
    // The centre lies 108 * 0.3 = 32.4 inside the pill's left end; with a radius of 54 the coin
    // reaches 21.6 beyond it.
    Rect(coin).Place({0.0f, 0.5f}, {look.coin, look.coin}, {look.coin * 0.3f, 0.0f});
    parts.moneyIcon = Round(coin, Palette::MONEY, look.coin * 0.5f);
    GameObject& glyph = UIObject("Glyph", coin.transform());
    Rect(glyph).Stretch();
    Text& glyphText = Label(glyph, IconGlyph("money"), 52.0f, Palette::TEXT_LIGHT);
    glyphText.SetFont(Font::Icons());
    glyphText.raycastTarget = false;

    GameObject& amount = UIObject("Amount", label.transform());
    // The text area starts at 108 * 0.75 = 81, close to the coin's right edge at 86.4, so the
    // amount is centred in the space beside the coin.
    Rect(amount).Stretch(look.coin * 0.75f, 0, 18, 0);
    Text& text = Label(amount, "$0", look.fontSize, Palette::TEXT_LIGHT, TextAnchor::MiddleCenter, true);
    text.raycastTarget = false;
    parts.text = text;

    BindOrAbort(element, parts);
}

}  // namespace

void RegisterMoneyEarnElementTemplate() {
    Resources::Register(std::make_shared<Template<MoneyLabelLook>>(MoneyEarnElement::TEMPLATE_NAME,
                                                                   MoneyLabelLook{}, BuildMoneyLabel));
}

EarningMoneyUI& BuildEarningMoneyUI(Transform& canvas, GameObject& workArea) {
    RegisterMoneyEarnElementTemplate();
    ConstructionScope scope;
    GameObject& root = UIObject(EARNING_MONEY, canvas);
    // A point on the canvas: the labels spread around it and rise from it.
    Rect(root).Place({0.0f, 0.0f}, {0.0f, 0.0f}, {-1000.0f, -1000.0f});
    WorldLabel& follow = root.AddComponent<WorldLabel>();
    follow.target = workArea;
    // The top of the desk, under the monitor.
    follow.worldOffset = Vector3(0.0f, -0.1f, 0.0f);
    EarningMoneyUI& ui = root.AddComponent<EarningMoneyUI>();
    // Set before the scope closes, because the component makes its labels from this template when
    // it starts.
    ui.uiPrefab = Resources::Load(MoneyEarnElement::TEMPLATE_NAME);
    BindOrAbort(ui, EarningMoneyUIView{.spawnContainer = root.transform()});
    return ui;
}

}  // namespace Velmora::Content
