#pragma once
// Everything drawn on the laptop's screen, and the timing of each call: the connecting pause, the
// iris opening on the customer, the problem and its answers, the customer's reaction and reply emoji,
// the iris closing, and the progress dots. It tells the minigame when an answer is counted and when
// the next call may connect.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "minigames/work/customer_service/customer_problem.h"
#include "minigames/work/customer_service/response_button.h"
#include "platform/animation/animator.h"
#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/mesh_renderer.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Velmora::CustomerServiceMinigame {

// One screen layout's parts, built by the template.
struct ScreenManagerView {
    // Icon glyph labels: the problem's emoji and the reply's.
    Platform::Ref<Platform::Text> emojiSlot;
    Platform::Ref<Platform::Text> responseEmojiSlot;
    Platform::Ref<Platform::Text> problemText;
    Platform::Ref<Platform::Text> connectingText;
    // Only the layout with the speech bubble names the customer: both or neither.
    Platform::Ref<Platform::Text> customerName;
    Platform::Ref<Platform::Transform> speechBubble;
    std::vector<Platform::Ref<ResponseButton>> responseButtons;
    Platform::Ref<Platform::Button> endButton;
    Platform::Ref<Platform::Button> continueButton;
    Platform::Ref<Platform::Transform> dotParent;
    Platform::Ref<Platform::MeshRenderer> customerBackdrop;
    // Every customer figure's animators.
    std::vector<Platform::Ref<Platform::Animator>> customerAnims;
    Platform::Ref<Platform::Transform> irisMask;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("emojiSlot", emojiSlot);
        c.Part("responseEmojiSlot", responseEmojiSlot);
        c.Part("problemText", problemText);
        c.Part("connectingText", connectingText);
        if (customerName != nullptr || speechBubble != nullptr) {
            c.Part("customerName", customerName);
            c.Part("speechBubble", speechBubble);
        }
        c.Parts("responseButtons", responseButtons, 2);
        c.Part("endButton", endButton);
        c.Part("continueButton", continueButton);
        c.Part("dotParent", dotParent);
        c.Part("customerBackdrop", customerBackdrop);
        c.Parts("customerAnims", customerAnims, customerAnims.size());
        c.Part("irisMask", irisMask);
    }
};

class ScreenManager : public Platform::Component {
public:
    static constexpr const char* GOOD_REACTION = "GoodReaction1";
    static constexpr const char* BAD_REACTION = "BadReaction";
    static constexpr const char* IDLE_ANIM = "hips|Idle";

    // An answer was counted (the response's index).
    static Platform::StaticEvent<int> ResponseHandled;
    // The call has closed; the next may connect.
    static Platform::StaticEvent<> TransitionReady;
    static Platform::StaticEvent<> OnContinue;
    static Platform::StaticEvent<> OnEnd;

    // A used progress dot's colour.
    Platform::Color dotFilled = Platform::Color::White();
    // Makes one empty progress dot under the view's dot parent.
    std::function<Platform::Image&(Platform::Transform& parent)> dotPrefab;

    std::array<std::string, 7> possibleMaleCustomerNames{"Oscar", "Milo", "Theo", "Rafael", "Hugo", "Dev", "Lars"};
    std::array<std::string, 8> possibleFemaleCustomerNames{"Nora", "Ines", "Maya", "Freya",
                                                           "Lucia", "Hana", "Zoe", "Elif"};

    std::vector<Platform::Ref<Platform::Image>> dots;
    int currentDotIndex = 0;
    std::vector<Response> responses;
    Platform::Vector3 irisOriginalScale{1, 1, 1};
    int prevReaction = 0;

    // False, with an error per missing part, unless every part is present.
    bool Bind(const ScreenManagerView& parts);
    const ScreenManagerView& View() const { return view; }

    void OnInit(int dotCount);
    void OnProblemUpdated(const CustomerProblem& problem);
    void OnResponse(int responseIndex);
    void OnTransition();
    void PlayContinueButtonAnim();
    void PlayEndButtonAnim();
    void FlipResponses();

    // Scale 0 grows to 1 with a springy overshoot, after the delay.
    Platform::Routine Bounce(Platform::Transform& target, float delay);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine ProblemSequence(CustomerProblem problem);
    Platform::Routine ResponseSequence(int index);
    Platform::Routine IrisOpen();
    Platform::Routine IrisClose();
    Platform::Routine ReplyEmoji(Response response);
    Platform::Routine ButtonPress(Platform::Ref<Platform::Button> button, TransitionButtonType type);
    void StartBounce(Platform::Transform* target, float delay);
    void SetButtonsShown(bool shown);

    ScreenManagerView view;
    bool bound = false;
    Platform::Subscription problemUpdated;
    Platform::Subscription responseSelected;
    Platform::Subscription initialised;
    Platform::Subscription transition;
    Platform::Subscription continueClicked;
    Platform::Subscription endClicked;
};

}  // namespace Velmora::CustomerServiceMinigame
