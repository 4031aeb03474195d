#pragma once
// A small lit room with an interface panel, shown until the game's own scenes exist: it exercises
// the renderer (lit primitives, a light, a glowing lamp), and the interface (rounded panels with a
// shadow, a fill bar, rich text with the money sprite, icons and a button that counts its taps).

namespace Velmora::Content {

// Names of the demo's interface elements, for tests and tools.
constexpr const char* DEMO_BUTTON = "DemoCanvas/Panel/WorkButton";
constexpr const char* DEMO_BUTTON_LABEL = "DemoCanvas/Panel/WorkButton/Label";
constexpr const char* DEMO_FILL_BAR = "DemoCanvas/Panel/FocusBar";
constexpr const char* DEMO_FILL = "DemoCanvas/Panel/FocusBar/Fill";
constexpr const char* DEMO_TITLE = "DemoCanvas/Title";
constexpr float DEMO_FILL_AMOUNT = 0.65f;

void BuildDemoScene();

}  // namespace Velmora::Content
