#pragma once
// One line of the day checklist: a title, a checkmark that pops in when the line is done, and a
// pulse while it is the line the player is on.
#include <string>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

struct ChecklistEntryUIView {
    Platform::Ref<Platform::Text> titleText;
    // Its parent is what pops from twice its size.
    Platform::Ref<Platform::Image> checkmarkImage;
    Platform::Ref<Platform::Image> bgImage;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("titleText", titleText);
        c.Part("checkmarkImage", checkmarkImage);
        c.Part("bgImage", bgImage);
    }
};

class ChecklistEntryUI : public Platform::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "ChecklistEntry";
    static constexpr float COMPLETE_SECONDS = 1.0f;

    bool Bind(const ChecklistEntryUIView& parts);
    const ChecklistEntryUIView& View() const { return view; }

    Platform::Color doneColor = Platform::Color::White();
    // The background's colour, recorded by Init.
    Platform::Color defaultColor = Platform::Color::White();
    bool isActiveTask = false;
    bool isCompleted = false;

    void Init(const std::string& title);
    void SetActiveTask();
    void ResetEntry(const std::string& minigameName);
    // Ticks the line, only when it is not yet done and is on screen: a hidden list stays as it was.
    void CompleteTask();
    bool Animating() const { return animating; }

    // The pulse of the active line at a moment of game time.
    static float PulseAt(double seconds);

protected:
    void Update() override;

private:
    ChecklistEntryUIView view;
    bool bound = false;
    bool animating = false;
    float timer = 0.0f;
};

}  // namespace Velmora
