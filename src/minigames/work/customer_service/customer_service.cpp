/*
 * Runs a session of customer calls. Init prepares the screens, the webcam picture, the pool of
 * problems and the run's length, and must come before BeginMinigame, which draws the first call.
 * From then on ScreenManager's events drive the flow: an answer updates the counters, and a
 * finished transition or the continue button draws the next call. Update compares the answered
 * count with the total and completes the run, while the end button can complete it earlier.
 */
#include "minigames/work/customer_service/customer_service.h"

#include <algorithm>
#include <string>

#include "minigames/framework/minigame_host.h"
#include "minigames/work/customer_service/screen_manager.h"
#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/time/time.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "util/view_check.h"

namespace Velmora::CustomerServiceMinigame {

// Static, so listeners can subscribe without holding a CustomerService, and a subscription is not
// tied to one session.
Platform::StaticEvent<int> CustomerService::OnInit;
Platform::StaticEvent<const CustomerProblem&> CustomerService::ProblemUpdated;
Platform::StaticEvent<> CustomerService::OnTransition;
Platform::StaticEvent<int> CustomerService::OnResponseHandled;
bool CustomerService::isAvatarMale = false;

namespace {

// Wide screens see the laptop from a little up and to the left, so it sits clear of the side panels.
constexpr float WIDE_ASPECT = 0.6f;
constexpr float WIDE_NUDGE = 1.0f / 15.0f;
constexpr int LARGE_SCREEN_WIDTH = 1000;
constexpr int LARGE_WEBCAM = 512;
constexpr int SMALL_WEBCAM = 256;

// Gives -1 when there is nothing to choose from; callers must check for it before using the result
// as an index.
int RandomIndex(int count) {
    return count <= 0 ? -1 : Platform::GameRandom().Range(0, count);
}

}  // namespace

void CustomerService::OnEnable() {
    responseHandled = ScreenManager::ResponseHandled.Subscribe([this](int index) { RespondToProblem(index); });
    endPressed = ScreenManager::OnEnd.Subscribe([this] { EndGame(); });
    continuePressed = ScreenManager::OnContinue.Subscribe([this] { SetCurrentProblem(); });
    transitionReady = ScreenManager::TransitionReady.Subscribe([this] { TransitionScreen(); });
}

void CustomerService::OnDisable() {
    responseHandled.Reset();
    endPressed.Reset();
    continuePressed.Reset();
    transitionReady.Reset();
}

// An upper bound on the run length: Init uses either the default total or a level-based one capped
// at maxProblemCount, and may then cut it to the pool.
int32_t CustomerService::MostCallsPerRun() const {
    return std::max(DEFAULT_PROBLEM_TOTAL, maxProblemCount);
}

bool CustomerService::Bind(const CustomerServiceView& parts) {
    return BindView("CustomerService", parts, view, bound);
}

void CustomerService::Init() {
    Minigame::Init();
    const int width = Platform::Screen::Width();
    const int height = Platform::Screen::Height();
    // The flag keeps a repeated Init from moving the camera twice, and the height check avoids a
    // division by zero. A 1080 x 1920 screen gives 0.5625 and is left alone; 1200 x 1600 gives
    // 0.75 and is nudged.
    if (!cameraNudged && height > 0 && static_cast<float>(width) / static_cast<float>(height) > WIDE_ASPECT) {
        if (Platform::Transform* eye = cameraTransform.Get()) {
            eye->SetPosition(eye->Position() + (Platform::Vector3::Left() + Platform::Vector3::Up()) * WIDE_NUDGE);
        }
        cameraNudged = true;
    }

    const ABVariables flags = ABManager::Instance().CurrentABVars();
    // The same flag with opposite senses, so one of the two screens is on and the other off.
    if (Platform::GameObject* first = view.screen1.Get()) first->SetActive(!flags.choresImprovements2);
    if (Platform::GameObject* second = view.screen2.Get()) second->SetActive(flags.choresImprovements2);

    const int base = width > LARGE_SCREEN_WIDTH ? LARGE_WEBCAM : SMALL_WEBCAM;
    // The second screen takes a picture twice as high as it is wide: at a screen width of 1080 it
    // is 512 x 1024, against 512 x 512 for the first.
    webcamTarget = std::make_shared<Platform::RenderTexture>(base, flags.choresImprovements2 ? 2 * base : base);
    webcamTarget->name = "WebcamPicture";
    // The camera gets a plain pointer while webcamTarget keeps the texture alive, so Cleanup takes
    // the pointer away again.
    if (Platform::Camera* camera = view.webcam.Get()) camera->targetTexture = webcamTarget.get();
    Platform::RawImage* shownOn = flags.choresImprovements2 ? view.rt_Target2.Get() : view.rt_Target.Get();
    if (shownOn != nullptr) shownOn->SetTexture(webcamTarget);

    // A working copy: SetCurrentProblem removes what it draws, and the authored list must stay
    // whole for the next Init.
    uniqueProblems = flags.characterSelect ? problems2 : problems;

    currentProblemTotal = DEFAULT_PROBLEM_TOTAL;
    if (flags.choresImprovements1) {
        const PlayerStats* stats = PlayerStats::Find();
        const int32_t level = stats != nullptr ? stats->CurrentLevel() : 1;
        // Level 1 gets problemsLevel1 calls and level 3 gets two increases more, up to
        // maxProblemCount. Without player stats the run is that of level 1.
        currentProblemTotal = std::min(problemsLevel1 + problemIncreasePerLevel * (level - 1), maxProblemCount);
    }
    if (currentProblemTotal > static_cast<int32_t>(uniqueProblems.size())) {
        // The loader refuses such a pool; a copy set up by hand gets a shorter run, never an empty draw.
        Platform::Log::Error("CustomerService: " + std::to_string(uniqueProblems.size()) +
                             " problems cannot fill a run of " + std::to_string(currentProblemTotal) +
                             " calls; the run is cut to the pool");
        currentProblemTotal = static_cast<int32_t>(uniqueProblems.size());
    }
    // Raised after any cut, so listeners receive the number of calls the run will really have.
    OnInit(currentProblemTotal);

    if (Platform::GameObject* avatar = MinigameHost::playerFigure.Get()) avatar->SetActive(false);
}

void CustomerService::BeginMinigame() {
    Minigame::BeginMinigame();
    // Until this is set Update does not complete the run; with an empty pool the total is 0, and 0
    // answered calls would already satisfy its check.
    begun = true;
    SetCurrentProblem();
}

void CustomerService::Cleanup() {
    Minigame::Cleanup();
    if (Platform::Camera* camera = view.webcam.Get()) camera->targetTexture = nullptr;
    if (Platform::GameObject* avatar = MinigameHost::playerFigure.Get()) avatar->SetActive(true);
}

void CustomerService::SetCurrentProblem() {
    if (uniqueProblems.empty()) {
        Platform::Log::Error("CustomerService: no problem left to draw; the call is not started");
        return;
    }
    const auto index = static_cast<size_t>(RandomIndex(static_cast<int>(uniqueProblems.size())));
    // Moved out and then erased, so a problem is not drawn twice in a run. It is kept in a member
    // because RespondToProblem needs its answers later.
    currentProblem = std::move(uniqueProblems[index]);
    uniqueProblems.erase(uniqueProblems.begin() + static_cast<std::ptrdiff_t>(index));
    // Comes before the event, so listeners that read isAvatarMale see the new caller.
    RandomizeAvatar();
    ProblemUpdated(currentProblem);
}

// Picks one of the two figures with about even odds and dresses it at random. The other is
// switched off first, even if the chosen one is missing.
void CustomerService::RandomizeAvatar() {
    isAvatarMale = Platform::GameRandom().Value() > 0.5f;
    CharacterCustomization* shown = isAvatarMale ? view.maleAvatar.Get() : view.femaleAvatar.Get();
    CharacterCustomization* hidden = isAvatarMale ? view.femaleAvatar.Get() : view.maleAvatar.Get();
    if (hidden != nullptr) hidden->gameObject().SetActive(false);
    if (shown == nullptr) return;
    shown->gameObject().SetActive(true);
    // A category with no choices gives -1 and keeps what the figure already wears; the same holds
    // for the ones below.
    if (const int hat = RandomIndex(shown->HatCount()); hat >= 0) shown->SetHat(hat);
    if (const int pants = RandomIndex(shown->PantsCount()); pants >= 0) shown->SetPants(pants);
    if (const int shoes = RandomIndex(shown->ShoesCount()); shoes >= 0) shown->SetShoes(shoes);
    // The female figure's last shirt is kept for the player's own look.
    const int shirtChoices = isAvatarMale ? shown->ShirtCount() : shown->ShirtCount() - 1;
    // A female figure with a single shirt has 0 choices left here, so the shirt is not changed.
    if (const int shirt = RandomIndex(shirtChoices); shirt >= 0) shown->SetShirt(shirt);
    if (const int skin = RandomIndex(shown->SkinCount()); skin >= 0) shown->SetSkin(skin);
    if (const int head = RandomIndex(shown->HeadCount()); head >= 0) shown->SetHead(head);
}

// An index outside the answers still counts as an answered call, just not as a positive one, so
// the run always moves on.
void CustomerService::RespondToProblem(int responseIndex) {
    currentProblemCount += 1;
    if (responseIndex >= 0 && static_cast<size_t>(responseIndex) < currentProblem.responses.size() &&
        currentProblem.responses[static_cast<size_t>(responseIndex)].isPositiveResponse) {
        currentPositiveResponses += 1;
    }
}

void CustomerService::TransitionScreen() {
    // After the last answer nothing is drawn; Update sees the full count and ends the run.
    if (currentProblemCount < currentProblemTotal) SetCurrentProblem();
}

void CustomerService::EndGame() {
    Complete();
}

void CustomerService::Complete() {
    // The end button and Update can both get here, and Update does so on each frame after the last
    // answer; the first call wins.
    if (completionRaised) return;
    completionRaised = true;
    OnMinigameComplete(false);
}

void CustomerService::Update() {
    const float answered = currentProblemTotal > 0 ? static_cast<float>(currentProblemCount) /
                                                         static_cast<float>(currentProblemTotal)
                                                   : 0.0f;
    // The bar moves by at most a full length per second and stops at the answered share: one
    // answer out of four takes a quarter of a second to show.
    lerpedFill = std::min(lerpedFill + Platform::Time::DeltaTime(), answered);
    if (Platform::Image* fill = view.progressFill.Get()) fill->SetFillAmount(lerpedFill);
    // Checked every frame, raised once: the result screen opens a single time.
    if (begun && currentProblemCount >= currentProblemTotal) Complete();
}

// Rates the run from 0 to 3 against the planned total, so calls left unanswered by an early end
// lower the result. The limits lie just under one and two thirds: out of three calls, one positive
// answer gives 2 and two give 3. Out of four, one gives 1, two give 2 and three give 3.
int32_t CustomerService::SuccessAmount() {
    if (currentPositiveResponses == 0 || currentProblemTotal <= 0) return 0;
    const float ratio = static_cast<float>(currentPositiveResponses) / static_cast<float>(currentProblemTotal);
    if (ratio > 0.66f) return 3;
    if (ratio > 0.33f) return 2;
    return 1;
}

}  // namespace Velmora::CustomerServiceMinigame
