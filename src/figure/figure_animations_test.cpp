/*
 * Checks the figures' animation file and the parser that guards it. Two tests take the shipped
 * file as it is; the third breaks a copy of its JSON in one way per case and expects a refusal
 * with the matching reason. Those cases edit by position, so they lean on the file's layout, such
 * as the "Figure" controller being first in its list.
 */
#include "figure/figure_animations.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>

#include "data/data_file.h"
#include "figure/character_figures.h"
#include "platform/app/assets.h"
#include "platform/log/log.h"

using namespace Velmora;

namespace {

std::string ShippedAnimations() {
    std::string text;
    // An ASSERT_ macro needs a function returning void, so a failed read is recorded here and the
    // text still goes back to the caller.
    EXPECT_TRUE(Platform::ReadAsset(FIGURE_ANIMATIONS_FILE, text));
    return text;
}

TEST(FigureAnimations, TheShippedFileLoadsWithEveryStateAndParameterTheScenesUse) {
    Platform::Log::SetEcho(false);
    DataFaultRecorder faults;
    Platform::AnimationLibrary library;
    ASSERT_TRUE(ParseFigureAnimations(ShippedAnimations(), FIGURE_ANIMATIONS_FILE, library)) << faults.First();
    const auto controller = library.FindController("Figure");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->defaultState, "hips|Idle");
    EXPECT_TRUE(controller->IsBound());
}

TEST(FigureAnimations, EveryShippedClipNamesOnlyJointsTheFiguresHave) {
    Platform::Log::SetEcho(false);
    // Counted so that the test cannot pass on a library without tracks, where the inner loop would
    // check nothing.
    int tracks = 0;
    for (const auto& clip : FigureAnimations().clips) {
        for (const Platform::AnimationTrack& track : clip->tracks) {
            ++tracks;
            EXPECT_NE(std::find(FIGURE_JOINTS.begin(), FIGURE_JOINTS.end(), track.joint), FIGURE_JOINTS.end())
                << clip->name << " moves " << track.joint;
        }
    }
    EXPECT_GT(tracks, 0);
}

TEST(FigureAnimations, AFileMissingWhatTheScenesNeedIsRefusedWithTheReason) {
    Platform::Log::SetEcho(false);
    const nlohmann::json shipped = nlohmann::json::parse(ShippedAnimations());
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*change)(nlohmann::json&);
        const char* reason;
    };
    const Case cases[] = {
        {"a track on a joint the figures lack",
         [](nlohmann::json& j) { j["clips"][0]["tracks"][0]["joint"] = "Hips/Tail"; }, "is no joint of the figures"},
        {"no Figure controller", [](nlohmann::json& j) { j["controllers"][0]["name"] = "Other"; }, "no \"Figure\""},
        {"a state renamed",
         [](nlohmann::json& j) {
             for (auto& state : j["controllers"][0]["states"]) {
                 if (state["name"] == "Tripping") state["name"] = "Stumbling";
             }
             // The transitions follow the rename. Otherwise they would still point at "Tripping",
             // and the fault might be theirs and not the missing state.
             for (auto& transition : j["controllers"][0]["transitions"]) {
                 for (const char* end : {"from", "to"}) {
                     if (transition[end] == "Tripping") transition[end] = "Stumbling";
                 }
             }
         },
         "no state \"Tripping\""},
        {"a trigger made a bool",
         [](nlohmann::json& j) {
             for (auto& p : j["controllers"][0]["parameters"]) {
                 if (p["name"] == "EndTrip") p["type"] = "bool";
             }
         },
         "no trigger \"EndTrip\""},
        {"waking without its event",
         [](nlohmann::json& j) {
             // The clip's name has no space, unlike the state "Waking Up". The event stays but
             // leaves the clip's end, so it is the time check that must refuse.
             for (auto& clip : j["clips"]) {
                 if (clip["name"] == "WakingUp") clip["events"][0]["time"] = 0.5;
             }
         },
         "no \"WokeUp\" at its end"},
        {"the library's own strictness", [](nlohmann::json& j) { j["clips"][0]["speed"] = 2; }, "clips[0]"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        nlohmann::json changed = shipped;
        c.change(changed);
        DataFaultRecorder faults;
        Platform::AnimationLibrary library;
        EXPECT_FALSE(ParseFigureAnimations(changed.dump(), FIGURE_ANIMATIONS_FILE, library)) << c.what;
        EXPECT_NE(faults.First().find(c.reason), std::string::npos) << c.what << ": " << faults.First();
        // With position 0, rfind can match only at the very start, so the message must begin with
        // the file's path.
        EXPECT_EQ(faults.First().rfind(std::string(FIGURE_ANIMATIONS_FILE), 0), 0u) << faults.First();
        EXPECT_TRUE(library.clips.empty()) << c.what;
    }
}

}  // namespace
