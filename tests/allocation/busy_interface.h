/*
 * One call builds the whole canvas, and the row count sets its load: each row adds a panel and a
 * label under the column, while the button and the scroll view are made once. Nodes are created
 * through one helper, which hands back the rect to be placed.
 */
#pragma once
// An interface that is on screen every frame without changing: panels, a layout column, labels,
// a button and a scroll view. Shared by the allocation check and the interface benchmark.
#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace BusyInterface {

// The cast holds because the object is created with a RectTransform as its transform.
inline Platform::RectTransform& Element(const std::string& name, Platform::Transform& parent) {
    return static_cast<Platform::RectTransform&>(Platform::GameObject::CreateWith<Platform::RectTransform>(name, &parent).transform());
}

inline void Build(int rows) {
    using namespace Platform;
    GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>();
    RectTransform& column = Element("Column", canvasObject.transform());
    column.Stretch(40, 200, 40, 200);
    column.gameObject().AddComponent<VerticalLayoutGroup>().spacing = 12;
    for (int i = 0; i < rows; ++i) {
        // The row's rect is not placed here; that is left to the column's layout group.
        RectTransform& row = Element("Row" + std::to_string(i), column);
        Image& panel = row.gameObject().AddComponent<Image>();
        panel.SetCornerRadius(24);
        RectTransform& label = Element("Label", row);
        label.Stretch(20, 0, 20, 0);
        label.gameObject().AddComponent<Text>().SetText("Row <color=#3DBE5A>" + std::to_string(i) + "</color>");
    }
    // The button and the scroll view hang from the canvas, not the column, so the layout group
    // does not arrange them.
    RectTransform& buttonRect = Element("Button", canvasObject.transform());
    buttonRect.Place({0.5f, 0}, {400, 120}, {0, 100});
    buttonRect.gameObject().AddComponent<Image>();
    buttonRect.gameObject().AddComponent<Button>();
    RectTransform& view = Element("Scroll", canvasObject.transform());
    view.Place({0.5f, 1}, {600, 300}, {0, -200});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = Element("Content", view);
    // The content is 900 high in a view of 300, which leaves 600 to scroll.
    content.Place({0.5f, 1}, {600, 900}, {0, 0}, {0.5f, 1});
    content.gameObject().AddComponent<Image>();
    scroll.content = content;
}

}  // namespace BusyInterface
