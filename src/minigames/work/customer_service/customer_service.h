#pragma once
// Customer calls on the laptop: each call shows a randomly dressed customer through the webcam
// picture, their problem and two answers; the run is graded on the share of answers that helped.
// The screen's own timing lives in ScreenManager; the two talk only through static events.
#include <cstdint>
#include <memory>
#include <vector>

#include "figure/character_customization.h"
#include "minigames/framework/minigame.h"
#include "minigames/work/customer_service/customer_problem.h"
#include "platform/events/static_event.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"

namespace Velmora::CustomerServiceMinigame {

// The run's parts, built by the template: the studio's figures and webcam, the two screen layouts
// with the picture each shows the webcam on, and the progress bar.
struct CustomerServiceView {
    Platform::Ref<Platform::Image> progressFill;
    Platform::Ref<CharacterCustomization> femaleAvatar;
    Platform::Ref<CharacterCustomization> maleAvatar;
    Platform::Ref<Platform::GameObject> screen1;
    Platform::Ref<Platform::GameObject> screen2;
    Platform::Ref<Platform::RawImage> rt_Target;
    Platform::Ref<Platform::RawImage> rt_Target2;
    Platform::Ref<Platform::Camera> webcam;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("progressFill", progressFill);
        c.Part("femaleAvatar", femaleAvatar);
        c.Part("maleAvatar", maleAvatar);
        c.Part("screen1", screen1);
        c.Part("screen2", screen2);
        c.Part("rt_Target", rt_Target);
        c.Part("rt_Target2", rt_Target2);
        c.Part("webcam", webcam);
    }
};

class CustomerService : public Velmora::Minigame {
public:
    // Raised once from Init with the number of calls in the run.
    static Platform::StaticEvent<int> OnInit;
    // A new call starts with this problem.
    static Platform::StaticEvent<const CustomerProblem&> ProblemUpdated;
    // Heard by the screen (it shows the continue and end buttons); the run's own flow raises neither.
    static Platform::StaticEvent<> OnTransition;
    static Platform::StaticEvent<int> OnResponseHandled;

    // Whether the current customer is the male figure; the screen names the customer by it.
    static bool isAvatarMale;

    std::vector<CustomerProblem> problems;
    // Used instead in the groups with character creation.
    std::vector<CustomerProblem> problems2;
    // Calls per run with the per-level rule: problemsLevel1 at level 1, problemIncreasePerLevel more
    // each level above, never more than maxProblemCount.
    int32_t maxProblemCount = 8;
    int32_t problemsLevel1 = 3;
    int32_t problemIncreasePerLevel = 1;
    // Calls per run without the per-level rule.
    static constexpr int32_t DEFAULT_PROBLEM_TOTAL = 5;

    int32_t currentProblemCount = 0;
    int32_t currentProblemTotal = 0;
    int32_t currentPositiveResponses = 0;
    CustomerProblem currentProblem;
    std::vector<CustomerProblem> uniqueProblems;
    float lerpedFill = 0.0f;

    // False, with an error per missing part, unless every part is present.
    bool Bind(const CustomerServiceView& parts);
    const CustomerServiceView& View() const { return view; }

    void Init() override;
    void BeginMinigame() override;
    void Cleanup() override;
    int32_t SuccessAmount() override;

    void SetCurrentProblem();
    void RandomizeAvatar();
    void RespondToProblem(int responseIndex);
    void TransitionScreen();
    void EndGame();

    // The most calls a run can have with these settings; a pool must hold at least this many.
    int32_t MostCallsPerRun() const;
    // The webcam's picture, made by Init.
    const std::shared_ptr<Platform::RenderTexture>& WebcamTarget() const { return webcamTarget; }
    bool CompletionRaised() const { return completionRaised; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The run ends once, whether the last answer or the end button ends it.
    void Complete();

    CustomerServiceView view;
    bool bound = false;
    std::shared_ptr<Platform::RenderTexture> webcamTarget;
    bool completionRaised = false;
    bool cameraNudged = false;
    bool begun = false;
    Platform::Subscription responseHandled;
    Platform::Subscription endPressed;
    Platform::Subscription continuePressed;
    Platform::Subscription transitionReady;
};

}  // namespace Velmora::CustomerServiceMinigame
