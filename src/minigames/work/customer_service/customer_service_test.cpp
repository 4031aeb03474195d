// The customer calls through the real template: the run's length, a call answered by a tap from
// connecting to counted, the grade, the one completion, the hidden end and continue buttons, the
// customer's dress and reactions, and the taller layout's name and bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "figure/character_customization.h"
#include "minigames/framework/minigame_host.h"
#include "minigames/work/customer_service/customer_service_test_scene.h"
#include "platform/random/random.h"
#include "kit/icon_glyphs.h"
#include "platform/ui/button.h"
#include "progression/player_stats.h"

using namespace Platform;

namespace Velmora::CustomerServiceMinigame {
namespace {

using Testing::CustomerServiceTest;

// The flag sets only which answer the score counts. The animations stay fixed, so with
// firstPositive false "Yes" still plays the positive one while scoring nothing.
CustomerProblem Problem(const std::string& text, bool firstPositive) {
    return {text, "question",
            {{"Yes", "smile", firstPositive, AnimType::POSITIVE}, {"No", "frown", !firstPositive, AnimType::NEGATIVE}}};
}

TEST_F(CustomerServiceTest, ARunHasFiveCallsAndOneDotPerCall) {
    CustomerService& game = Start();
    // No improvement flag is set here, so the run takes the default length, and the literal 5
    // below pins that default as well.
    EXPECT_EQ(game.currentProblemTotal, CustomerService::DEFAULT_PROBLEM_TOTAL);
    EXPECT_EQ(Manager().dots.size(), 5u);
    EXPECT_TRUE(root->Find(SCREEN1)->ActiveSelf());
    EXPECT_FALSE(root->Find(SCREEN2)->ActiveSelf());
    ASSERT_NE(game.WebcamTarget(), nullptr);
    EXPECT_EQ(game.WebcamTarget()->Width(), game.WebcamTarget()->Height()) << "the square layout's picture";
    // The fixture opens a 1080 pixel wide screen, which falls in the larger of the size classes; a
    // narrower fixture would change this number.
    EXPECT_EQ(game.WebcamTarget()->Width(), 512) << "a screen wider than 1000 pixels";
    EXPECT_EQ(game.View().webcam->targetTexture, game.WebcamTarget().get());
    EXPECT_EQ(game.View().rt_Target->GetTexture(), game.WebcamTarget());
}

// The expected count is problemsLevel1 + (level - 1) * problemIncreasePerLevel, cut to
// maxProblemCount. Level 4 gives 3 + 3 = 6, while level 8 would give 10 and is held at 8.
TEST_F(CustomerServiceTest, PerLevelCallsFollowTheLevelUpToTheCap) {
    Flags().choresImprovements1 = true;
    const struct {
        int level;
        int calls;
    } cases[] = {{1, 3}, {2, 4}, {4, 6}, {8, 8}};
    // The cases must stay in rising order of level: the loop below can only level the shared
    // PlayerStats up, so a lower level after a higher one would run with the wrong value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        while (PlayerStats::Instance().CurrentLevel() < c.level) PlayerStats::Instance().LevelUp();
        CustomerService& game = Spawn();
        // These fields are set between Spawn and Init because Init works out the run's length;
        // setting them later would leave the total unchanged.
        game.problemsLevel1 = 3;
        game.problemIncreasePerLevel = 1;
        game.maxProblemCount = 8;
        game.Init();
        EXPECT_EQ(game.currentProblemTotal, c.calls);
        EXPECT_EQ(Manager().dots.size(), static_cast<size_t>(c.calls));
        // The next Spawn overwrites root, so this copy is destroyed while the pointer still names
        // it, and a frame passes before the next case starts.
        Destroy(*root);
        app->Step(1);
    }
}

TEST_F(CustomerServiceTest, ATappedAnswerIsCountedAfterTheCallCloses) {
    CustomerService& game = Start();
    ScreenManager& screen = Manager();
    EXPECT_TRUE(Part("Webcam/Connecting").ActiveSelf()) << "connecting before the picture opens";
    // The iris is a mask scaled from zero to its original size, so zero means that no part of the
    // webcam picture shows yet.
    EXPECT_EQ(screen.View().irisMask->LocalScale().x, 0.0f);
    // Nothing to read or answer yet: no blank card, no empty pills.
    EXPECT_FALSE(Part(PROBLEM_TEXT).ActiveSelf());
    EXPECT_FALSE(Part(ANSWER0).ActiveSelf());
    EXPECT_FALSE(Part(ANSWER1).ActiveSelf());
    WaitForCall();
    EXPECT_TRUE(Part(ANSWER0).ActiveSelf() && Part(ANSWER1).ActiveSelf());
    EXPECT_FALSE(Part("Webcam/Connecting").ActiveSelf());
    EXPECT_EQ(screen.View().irisMask->LocalScale(), screen.irisOriginalScale);
    EXPECT_EQ(Part(PROBLEM_TEXT).GetComponent<Text>()->GetText(), game.currentProblem.problemText);
    EXPECT_TRUE(Answer(0).clickable && Answer(1).clickable);
    EXPECT_EQ(Answer(1).View().bodyText->GetText(), game.currentProblem.responses[1].responseText);
    // Kept to prove further down that a different problem was drawn after the close.
    const std::string first = game.currentProblem.problemText;

    // The helpful answer is looked up by its mark, since its position depends on which problem was
    // drawn.
    const int chosen = AnswerMarked(game, true);
    TapAnswer(chosen);
    EXPECT_FALSE(Answer(0).clickable || Answer(1).clickable) << "one answer per call";
    EXPECT_EQ(game.currentProblemCount, 0) << "counted when the call has closed";
    // The fade lasts 0.1 seconds, so 0.3 is past its end, where the alpha is set to exactly zero
    // and can be compared without a tolerance.
    app->RunSeconds(0.3f);
    EXPECT_EQ(Answer(1 - chosen).View().sourceImage->GetColor().a, 0.0f) << "the other answer faded out";
    EXPECT_GT(Answer(chosen).View().sourceImage->GetColor().a, 0.0f) << "the chosen one stays";
    WaitForClose();
    EXPECT_EQ(game.currentProblemCount, 1);
    EXPECT_EQ(game.currentPositiveResponses, 1);
    EXPECT_NE(game.currentProblem.problemText, first) << "the next call has connected";
    // The waits add up to about 2.3 seconds after the tap. That is long enough for the close but
    // must end before the next call's picture opens, so a longer wait would break this check.
    EXPECT_TRUE(Part("Webcam/Connecting").ActiveSelf());
}

TEST_F(CustomerServiceTest, DraggingOffAPressedAnswerSelectsNothing) {
    CustomerService& game = Start();
    WaitForCall();
    bool selected = false;
    // The event is static and shared by both buttons, so this listener would catch a selection
    // from either of them.
    Subscription heard = ResponseButton::OnResponseSelected.Subscribe([&](int) { selected = true; });
    const Vector2 from = Centre(Part(ANSWER0));
    // Moving 600 pixels leaves the button before the finger lifts. The exit clears isPressed, so
    // the release finds nothing to select and the button stays clickable for another try.
    app->Script().Drag(from, from + Vector2(0, 600), 20);
    app->RunScript();
    app->Step(5);
    EXPECT_FALSE(selected);
    EXPECT_TRUE(Answer(0).clickable);
    EXPECT_FALSE(Answer(0).isPressed);
    // Longer than WaitForClose, so an answer taken by mistake would have been counted by now.
    app->RunSeconds(3.0f);
    EXPECT_EQ(game.currentProblemCount, 0);
}

// With five calls the shares step by 20 percent: 1 of 5 earns grade 1, 2 and 3 of 5 earn grade 2,
// and 4 of 5 already earns the full 3.
TEST_F(CustomerServiceTest, TheGradeIsTheShareOfHelpfulAnswers) {
    const struct {
        int positives;
        int grade;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}};
    CustomerService& game = Spawn();
    // BeginMinigame is left out on purpose: no call is running, and the answers go straight to
    // RespondToProblem without waits or animations.
    game.Init();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positives);
        // One copy serves all the cases, so both counters go back to zero or the previous case
        // would leak into the share.
        game.currentProblemCount = 0;
        game.currentPositiveResponses = 0;
        for (int call = 0; call < game.currentProblemTotal; ++call) {
            // Answer 0 is always given, and it is helpful only in the first c.positives calls. For
            // 2 positives, calls 0 and 1 score and calls 2 to 4 do not.
            game.currentProblem = Problem("call", call < c.positives);
            game.RespondToProblem(0);
        }
        EXPECT_EQ(game.currentProblemCount, 5);
        EXPECT_EQ(game.SuccessAmount(), c.grade);
    }
}

TEST_F(CustomerServiceTest, TheRunCompletesOnceAndTheBarFillsWithTheLastAnswer) {
    CustomerService& game = Start();
    int completions = 0;
    Subscription heard = game.OnMinigameComplete.Subscribe([&](bool) { ++completions; });
    std::set<std::string> seen;
    for (int call = 0; call < game.currentProblemTotal; ++call) {
        WaitForCall();
        // The insert reports false for a text that is already in the set, which is how a repeated
        // problem is caught.
        EXPECT_TRUE(seen.insert(game.currentProblem.problemText).second) << "no problem twice in a run";
        TapAnswer(AnswerMarked(game, true));
        WaitForClose();
        // The index moves 1, 2, 3, 4 over the first four calls and then stays at 4, because there
        // is no sixth call for it to point at.
        EXPECT_EQ(Manager().currentDotIndex, std::min(call + 1, 4)) << "the last call fills no dot";
    }
    EXPECT_EQ(game.currentProblemCount, 5);
    // Extra time after the last close, so that a completion raised again in later frames would
    // show up in the count.
    app->RunSeconds(2.0f);
    EXPECT_EQ(completions, 1) << "raised once, not in every frame after the last answer";
    EXPECT_FLOAT_EQ(game.View().progressFill->FillAmount(), 1.0f);
    EXPECT_EQ(game.SuccessAmount(), 3);
    // The dots count from zero: index 3 is the fourth call, the last one that fills, and index 4
    // is the final call's dot.
    EXPECT_EQ(Manager().dots[3]->GetColor(), Manager().dotFilled);
    EXPECT_NE(Manager().dots[4]->GetColor(), Manager().dotFilled);
}

TEST_F(CustomerServiceTest, EndAndContinueAreHiddenUntilACallHasEnded) {
    CustomerService& game = Start();
    EXPECT_FALSE(Part(END_BUTTON).ActiveSelf()) << "ending now would grade a run with no answers";
    EXPECT_FALSE(Part(CONTINUE_BUTTON).ActiveSelf());
    int completions = 0;
    Subscription heard = game.OnMinigameComplete.Subscribe([&](bool) { ++completions; });
    // Where the end button would be, a tap ends nothing.
    app->Script().Tap(Centre(Part(END_BUTTON)));
    app->RunScript();
    app->RunSeconds(0.5f);
    EXPECT_EQ(completions, 0);

    // Once shown, the end button ends the run at once, a single time.
    CustomerService::OnTransition();
    // OnTransition is called directly above, so the buttons appear without a whole call being
    // played first.
    ASSERT_TRUE(Part(END_BUTTON).ActiveSelf());
    EXPECT_FALSE(Part(ANSWER0).ActiveSelf());
    Part(END_BUTTON).GetComponent<Button>()->Press();
    app->RunSeconds(0.5f);
    EXPECT_EQ(completions, 1);
    // A second end, this time by direct call instead of the button, must not raise the completion
    // again.
    game.EndGame();
    EXPECT_EQ(completions, 1);
}

TEST_F(CustomerServiceTest, APoolSmallerThanTheRunIsNeverDrawnFromEmpty) {
    CustomerService& game = Spawn();
    // The pool is replaced before Init, which compares its size with the wanted five calls and
    // shortens the run to two.
    game.problems = {Problem("only one", true), Problem("and two", true)};
    game.Init();
    EXPECT_EQ(game.currentProblemTotal, 2) << "cut to the pool";
    game.BeginMinigame();
    // Emptied by hand, because a run already cut to its pool would not get here by itself. The
    // draw must then log and keep the current problem.
    game.uniqueProblems.clear();
    const std::string before = game.currentProblem.problemText;
    game.SetCurrentProblem();
    EXPECT_EQ(game.currentProblem.problemText, before);
    EXPECT_TRUE(Log::Contains("no problem left to draw"));
}

TEST_F(CustomerServiceTest, CustomersAreDressedFromTheirPresetsAndNeverTheLastFemaleShirt) {
    CustomerService& game = Spawn();
    game.Init();
    CharacterCustomization& female = *game.View().femaleAvatar;
    CharacterCustomization& male = *game.View().maleAvatar;
    // The last female shirt is excluded from the draw, so with a single shirt there would be none
    // left to choose and the checks below would mean nothing.
    ASSERT_GT(female.ShirtCount(), 1);
    std::set<int> femaleShirts, maleShirts;
    int males = 0;
    for (int i = 0; i < 400; ++i) {
        game.RandomizeAvatar();
        CharacterCustomization& shown = CustomerService::isAvatarMale ? male : female;
        CharacterCustomization& hidden = CustomerService::isAvatarMale ? female : male;
        EXPECT_TRUE(shown.gameObject().ActiveSelf());
        EXPECT_FALSE(hidden.gameObject().ActiveSelf());
        if (CustomerService::isAvatarMale) {
            ++males;
            maleShirts.insert(male.ActiveShirtIndex());
        } else {
            femaleShirts.insert(female.ActiveShirtIndex());
        }
    }
    // An even draw gives about 200 males in 400 with a standard deviation of 10, so these bounds
    // lie eight deviations out and a chance failure is negligible.
    EXPECT_GT(males, 120);
    EXPECT_LT(males, 280);
    EXPECT_EQ(femaleShirts.count(female.ShirtCount() - 1), 0u);
    // Together with the check above this means that each index except the last came up: with 4
    // shirts, 0, 1 and 2. The male set has no such exclusion and must be complete.
    EXPECT_EQ(static_cast<int>(femaleShirts.size()), female.ShirtCount() - 1);
    EXPECT_EQ(static_cast<int>(maleShirts.size()), male.ShirtCount());
}

TEST_F(CustomerServiceTest, TheCustomerReactsToTheAnswerAndSettlesWhenTheCallCloses) {
    CustomerService& game = Start();
    WaitForCall();
    // Picked only after the call has connected, since the figure in use depends on how this
    // customer was drawn.
    Animator& anim = *(CustomerService::isAvatarMale ? game.View().maleAvatar : game.View().femaleAvatar)->lodAnimators.front();
    const int bad = AnswerMarked(game, false);
    // The score mark and the animation are separate fields, so an unhelpful answer need not look
    // bad. The idle check applies only when it does.
    const bool badLooksBad = game.currentProblem.responses[static_cast<size_t>(bad)].responseAnim == AnimType::NEGATIVE;
    TapAnswer(bad);
    app->Step(1);
    if (badLooksBad) {
        EXPECT_FALSE(anim.IsInState(ScreenManager::IDLE_ANIM));
    }
    const std::string emoji = game.currentProblem.responses[static_cast<size_t>(bad)].postResponseEmoji;
    EXPECT_EQ(Manager().View().responseEmojiSlot->GetText(), IconGlyph(emoji));
    EXPECT_EQ(Manager().View().responseEmojiSlot->GetColor(), Color::White());
    WaitForClose();
    EXPECT_EQ(game.currentPositiveResponses, 0);
}

TEST_F(CustomerServiceTest, TheTallLayoutNamesTheCustomerInABubble) {
    Flags().choresImprovements2 = true;
    CustomerService& game = Start();
    EXPECT_TRUE(root->Find(SCREEN2)->ActiveSelf());
    EXPECT_FALSE(root->Find(SCREEN1)->ActiveSelf());
    // The tall layout's picture is twice as high as wide, unlike the square target of the other
    // layout.
    EXPECT_EQ(game.WebcamTarget()->Height(), 2 * game.WebcamTarget()->Width());
    EXPECT_EQ(game.View().rt_Target2->GetTexture(), game.WebcamTarget());
    WaitForCall();
    app->RunSeconds(1.0f);  // the bubble's bounce has settled
    ScreenManager& screen = Manager();
    const std::string name = screen.View().customerName->GetText();
    if (CustomerService::isAvatarMale) {
        EXPECT_NE(std::find(screen.possibleMaleCustomerNames.begin(), screen.possibleMaleCustomerNames.end(), name),
                  screen.possibleMaleCustomerNames.end());
    } else {
        EXPECT_NE(
            std::find(screen.possibleFemaleCustomerNames.begin(), screen.possibleFemaleCustomerNames.end(), name),
            screen.possibleFemaleCustomerNames.end());
    }
    EXPECT_NEAR(screen.View().speechBubble->LocalScale().x, 1.0f, 0.01f) << "bounced in";
    TapAnswer(0);
    // Just short of WaitForClose, so the bubble and the reply are checked around the end of this
    // call.
    app->RunSeconds(1.9f);
    EXPECT_FALSE(screen.View().speechBubble->gameObject().ActiveSelf()) << "gone after the reply emoji";
    // The chosen button does not fade on its own selection, so its label must have been cleared
    // separately from the other answer's.
    EXPECT_EQ(Answer(0).View().bodyText->GetColor().a, 0.0f);
    EXPECT_EQ(screen.prevReaction, 1);
}

TEST_F(CustomerServiceTest, TheTallLayoutRotatesThroughReactionsTheFiguresCanPlay) {
    Flags().choresImprovements2 = true;
    CustomerService& game = Start();
    std::set<std::string> played;
    for (int call = 0; call < game.currentProblemTotal; ++call) {
        SCOPED_TRACE(call);
        WaitForCall();
        // Good and bad in turn, so both kinds meet every step of the shared counter.
        const int index = AnswerMarked(game, call % 2 == 0);
        // Judged by the animation and not by the score mark, because the animation decides which
        // set of reactions plays.
        const bool bad = game.currentProblem.responses[static_cast<size_t>(index)].responseAnim == AnimType::NEGATIVE;
        TapAnswer(index);
        // Read right after the tap, while the counter still belongs to this answer.
        const int turn = Manager().prevReaction;
        // Bad answers alternate between two states by odd and even turn, while good ones number
        // theirs from the turn plus one: turn 2 gives "Good Reaction 3", but "Bad Reaction" for a
        // bad answer.
        const std::string state = bad ? (turn % 2 == 1 ? "Bad Reaction 2" : "Bad Reaction")
                                      : (turn == 0 ? "Good Reaction" : "Good Reaction " + std::to_string(turn + 1));
        app->RunSeconds(0.3f);
        // Each call dresses a customer of either kind.
        Animator& anim = *(CustomerService::isAvatarMale ? game.View().maleAvatar : game.View().femaleAvatar)->lodAnimators.front();
        EXPECT_TRUE(anim.IsInState(state)) << state;
        played.insert(state);
        WaitForClose();
    }
    EXPECT_GE(played.size(), 3u) << "the rotation shows more than one reaction";
    EXPECT_FALSE(Log::Contains("no parameter")) << "every reaction the layout triggers is authored";
}

TEST_F(CustomerServiceTest, ViewsMissingAPartAreRefusedNamingIt) {
    CustomerService& game = Spawn();
    ScreenManager& square = *root->Find(SCREEN1)->GetComponent<ScreenManager>();
    ScreenManager& tall = *root->Find(SCREEN2)->GetComponent<ScreenManager>();
    // The bubble is what makes a customer name required, so without it the case that drops the
    // name would not test a refusal.
    ASSERT_TRUE(tall.View().speechBubble != nullptr);
    // Each case copies a view that is already bound, removes one part and offers the copy again,
    // so the missing part is the only possible reason for the refusal.
    const struct {
        const char* what;
        std::function<bool()> bind;
        const char* reason;
    } cases[] = {
        {"an answer button without its label",
         [&] {
             ResponseButtonView parts = Answer(0).View();
             parts.bodyText = Ref<Text>();
             return Answer(0).Bind(parts);
         },
         "ResponseButton view: the part \"bodyText\" is missing"},
        {"a screen without its iris",
         [&] {
             ScreenManagerView parts = square.View();
             parts.irisMask = Ref<Transform>();
             return square.Bind(parts);
         },
         "ScreenManager view: the part \"irisMask\" is missing"},
        {"a screen with one answer",
         [&] {
             ScreenManagerView parts = square.View();
             parts.responseButtons.pop_back();
             return square.Bind(parts);
         },
         "the part \"responseButtons (1 of 2)\" is missing"},
        {"a bubble that names nobody",
         [&] {
             ScreenManagerView parts = tall.View();
             parts.customerName = Ref<Text>();
             return tall.Bind(parts);
         },
         "the part \"customerName\" is missing"},
        {"a run without the webcam",
         [&] {
             CustomerServiceView parts = game.View();
             parts.webcam = Ref<Camera>();
             return game.Bind(parts);
         },
         "CustomerService view: the part \"webcam\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a message left by an earlier one cannot satisfy the
        // check.
        Log::Clear();
        EXPECT_FALSE(c.bind());
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.reason)) << c.reason;
    }
    // A refused view leaves the bound one in place.
    EXPECT_TRUE(Answer(0).View().bodyText != nullptr);
    EXPECT_TRUE(square.View().irisMask != nullptr);
    EXPECT_TRUE(game.View().webcam != nullptr);
    // The square layout names no customer, and binds without a bubble.
    EXPECT_TRUE(square.Bind(square.View()));
}

TEST_F(CustomerServiceTest, ThePlayersOwnFigureHidesForTheRun) {
    GameObject& player = GameObject::Create("Player");
    // Set before Start, so the run already finds the figure it has to hide.
    MinigameHost::playerFigure = player;
    CustomerService& game = Start();
    EXPECT_FALSE(player.ActiveSelf());
    game.Cleanup();
    EXPECT_TRUE(player.ActiveSelf());
    // The reference is static and outlives this test's app, so it is emptied before the next test
    // can meet a figure that is gone.
    MinigameHost::playerFigure = Ref<GameObject>();
}

}  // namespace
}  // namespace Velmora::CustomerServiceMinigame
