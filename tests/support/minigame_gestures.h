#pragma once
// A finger's way through the minigames the scenarios play, on the real copy whoever launched it:
// the coffee poured to three stars by holding the machine's buttons, and a shift of customer calls
// answered by taps once each call has connected.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/coffee_template.h"
#include "minigames/work/customer_service/customer_service.h"
#include "minigames/work/customer_service/customer_service_template.h"
#include "platform/app/headless_app.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Velmora::Testing {

// Holds an object for some frames, as the fixture's Hold does.
using HoldGesture = std::function<void(Platform::GameObject&, int frames)>;

// Pours each liquid for its wanted share of the cup, the last one until the cup is full: three stars.
inline void PourCoffeeToThreeStars(Platform::HeadlessApp& app, CoffeeMinigame::CoffeeMinigame& coffee,
                                   const HoldGesture& hold) {
    const float perFrame = coffee.pourRate * app.FrameTime();
    const char* buttons[] = {CoffeeMinigame::COFFEE_BUTTON, CoffeeMinigame::CREAMER_BUTTON,
                             CoffeeMinigame::SWEETENER_BUTTON};
    for (int i = 0; i < 3; ++i) {
        const float share = coffee.targetPattern[i]->ratio();
        const int frames = static_cast<int>(std::ceil(share / perFrame)) + (i == 2 ? 30 : 1);
        hold(*coffee.gameObject().Find(buttons[i]), frames);
    }
}

// The laptop screen showing the current call.
inline Platform::GameObject& CallScreen(CustomerServiceMinigame::CustomerService& calls) {
    Platform::GameObject* first = calls.gameObject().Find(CustomerServiceMinigame::SCREEN1);
    return first->ActiveSelf() ? *first : *calls.gameObject().Find(CustomerServiceMinigame::SCREEN2);
}

// The answer the customer needs (helpful), or the other one.
inline int CallAnswer(const CustomerServiceMinigame::CustomerService& calls, bool helpful) {
    const auto& responses = calls.currentProblem.responses;
    for (size_t i = 0; i < responses.size(); ++i) {
        if (responses[i].isPositiveResponse == helpful) return static_cast<int>(i);
    }
    return 0;
}

inline void TapCallAnswer(Platform::HeadlessApp& app, CustomerServiceMinigame::CustomerService& calls, int index) {
    Platform::GameObject& button =
        *CallScreen(calls).Find(index == 0 ? CustomerServiceMinigame::ANSWER0 : CustomerServiceMinigame::ANSWER1);
    app.Script().Tap(static_cast<Platform::RectTransform&>(button.transform()).WorldRect().Center());
    app.RunScript();
}

// Answers every call of the shift, the helpful answer for each call that helpful(call) picks.
inline void AnswerEveryCall(Platform::HeadlessApp& app, CustomerServiceMinigame::CustomerService& calls,
                            const std::function<bool(int call)>& helpful) {
    const int total = calls.currentProblemTotal;
    for (int call = 0; call < total; ++call) {
        app.RunSeconds(1.5f);  // connecting, then the iris opens
        ASSERT_TRUE(CallScreen(calls).Find(CustomerServiceMinigame::ANSWER0)->ActiveInHierarchy()) << "call " << call;
        TapCallAnswer(app, calls, CallAnswer(calls, helpful(call)));
        app.RunSeconds(2.2f);  // reaction, reply emoji, the iris closes and the answer counts
        ASSERT_EQ(calls.currentProblemCount, call + 1);
    }
}

}  // namespace Velmora::Testing
