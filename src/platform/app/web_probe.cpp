// What the browser tests ask the running page (tests/web): where a named object is drawn, so a scripted
// finger can touch it as the player would, and what it shows. The native tests find objects by path
// and touch them where they are drawn; this is the same question asked from JavaScript, through
// Module.ccall. Read-only: nothing here changes the game. Only in the web build.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/screen.h"
#include "platform/math/rect.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics_probe.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {
namespace {

// The screen's pixels (origin bottom-left) to the canvas's CSS pixels (origin top-left).
struct CanvasScale {
    float x = 1.0f, y = 1.0f, height = 0.0f;

    static CanvasScale Now() {
        CanvasScale s;
        const float width = static_cast<float>(std::max(1, Screen::Width()));
        const float height = static_cast<float>(std::max(1, Screen::Height()));
        double cssWidth = 0.0, cssHeight = 0.0;
        if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
            cssWidth <= 0.0 || cssHeight <= 0.0) {
            cssWidth = width;
            cssHeight = height;
        }
        s.x = static_cast<float>(cssWidth) / width;
        s.y = static_cast<float>(cssHeight) / height;
        s.height = height;
        return s;
    }
    float X(float px) const { return px * x; }
    float Y(float py) const { return (height - py) * y; }
};

// A scene object's screen rectangle: the box a touch hits (its box collider) or else its renderer's
// box, seen by the main camera; only the point its transform is at when it has neither.
bool ProjectedRect(const GameObject& object, const Camera& camera, Rect& rect, Vector2& point) {
    const Vector3 at = camera.WorldToScreenPoint(object.transform().Position());
    point = {at.x, at.y};
    rect = Rect(at.x, at.y, 0.0f, 0.0f);
    bool inFront = at.z > 0.0f;
    Vector3 corners[8];
    if (const auto* box = object.GetComponent<BoxCollider>()) {
        const Vector3 half = box->size * 0.5f;
        for (int c = 0; c < 8; ++c) {
            corners[c] = object.transform().TransformPoint(box->center + Vector3(c & 1 ? half.x : -half.x,
                                                                                 c & 2 ? half.y : -half.y,
                                                                                 c & 4 ? half.z : -half.z));
        }
    } else if (const auto* renderer = object.GetComponent<MeshRenderer>()) {
        const Bounds bounds = renderer->WorldBounds();
        const Vector3 lo = bounds.Min(), hi = bounds.Max();
        for (int c = 0; c < 8; ++c)
            corners[c] = {c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
    } else {
        return inFront;
    }
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (const Vector3& corner : corners) {
        const Vector3 p = camera.WorldToScreenPoint(corner);
        inFront = inFront && p.z > 0.0f;
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    rect = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    return inFront;
}

std::string Describe(const char* path) {
    nlohmann::json out = {{"path", path != nullptr ? path : ""}, {"found", false}};
    GameObject* object = path != nullptr ? GameObject::FindByPath(path) : nullptr;
    if (object == nullptr) return out.dump();
    out["found"] = true;
    out["active"] = object->ActiveInHierarchy();

    Rect rect;
    Vector2 point;
    bool inFront = true;
    if (const RectTransform* r = RectTransform::From(&object->transform())) {
        rect = r->WorldRect();  // interface canvases are screen space: world units are screen pixels
        point = rect.Center();
        out["kind"] = "interface";
    } else if (const Camera* camera = Camera::Main()) {
        inFront = ProjectedRect(*object, *camera, rect, point);
        out["kind"] = "scene";
    } else {
        out["kind"] = "scene";
        inFront = false;
    }
    const CanvasScale s = CanvasScale::Now();
    // In CSS pixels from the canvas's top-left corner; the point is where a finger would touch it.
    out["x"] = s.X(rect.XMin());
    out["y"] = s.Y(rect.YMax());
    out["width"] = s.X(rect.XMax()) - s.X(rect.XMin());
    out["height"] = s.Y(rect.YMin()) - s.Y(rect.YMax());
    out["pointX"] = s.X(point.x);
    out["pointY"] = s.Y(point.y);
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    out["onScreen"] = inFront && screen.Contains(point);
    if (const auto* renderer = object->GetComponent<MeshRenderer>())
        out["drawn"] = renderer->Enabled() && object->ActiveInHierarchy();
    if (const Text* text = object->GetComponent<Text>()) out["text"] = text->GetText();
    if (const Image* image = object->GetComponent<Image>();
        image != nullptr && image->Type() == ImageType::Filled)
        out["fill"] = image->FillAmount();
    if (const Image* image = object->GetComponent<Image>()) {
        const Color c = image->GetColor();
        out["color"] = {c.r, c.g, c.b, c.a};
    }
    return out.dump();
}

}  // namespace
}  // namespace Platform

// The object at the scene path (as GameObject::FindByPath takes it) as JSON: found, active, kind
// ("interface" or "scene"), its rectangle (x, y, width, height) and touch point (pointX, pointY) in
// the canvas's CSS pixels from its top-left corner, onScreen, whether its mesh is drawn, and its text,
// fill or image colour ([r, g, b, a]) where it has one.
// The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe_object(const char* path) {
    static std::string answer;
    answer = Platform::Describe(path);
    return answer.c_str();
}

// The fixed physics scene's numbers from this build (platform/physics/physics_probe.h), for the browser
// tests to hold against the native build's. It runs in a world of its own: the game is untouched.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe_physics() {
    static std::string answer;
    answer = Platform::RunPhysicsProbe();
    return answer.c_str();
}

#endif  // __EMSCRIPTEN__
