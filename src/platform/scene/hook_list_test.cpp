// The engine's per-frame hooks go only to the components listed for them; these tests hold the
// lists to what the frame promises: creation order, and a walk that hears every change its hooks
// make to who is enabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"

using namespace Platform;

namespace {
std::vector<std::string> calls;

// Records its Update and LateUpdate as "<tag>" and "<tag>.Late", and runs `onUpdate` in its Update.
class Ticker : public Component {
public:
    explicit Ticker(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        calls.push_back(tag);
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { calls.push_back(tag + ".Late"); }
};

// Takes no per-frame hook at all.
class Quiet : public Component {};

class HookListTest : public ::testing::Test {
protected:
    HookListTest() {
        Log::SetEcho(false);
        calls.clear();
    }

    Ticker& Make(const std::string& tag) { return GameObject::Create(tag).AddComponent<Ticker>(tag); }

    std::vector<std::string> Frame() {
        calls.clear();
        app.Step();
        return calls;
    }

    HeadlessApp app{HeadlessSettings{.frameTime = 0.02f}};
};

using Calls = std::vector<std::string>;
}  // namespace

TEST_F(HookListTest, HooksRunInCreationOrderWhateverOrderComponentsWereEnabledIn) {
    Ticker& a = Make("a");
    Ticker& b = Make("b");
    b.SetEnabled(false);  // never started: it joins the lists only once enabled
    GameObject& hidden = GameObject::Create("c");
    hidden.SetActive(false);
    hidden.AddComponent<Ticker>("c");
    Make("d");
    EXPECT_EQ(Frame(), (Calls{"a", "d", "a.Late", "d.Late"}));

    hidden.SetActive(true);
    b.SetEnabled(true);
    a.SetEnabled(false);
    a.SetEnabled(true);  // back in its own place, ahead of the rest
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "d", "a.Late", "b.Late", "c.Late", "d.Late"}));
}

TEST_F(HookListTest, AWalkHearsTheChangesItsOwnHooksMake) {
    Ticker& a = Make("a");
    Ticker& b = Make("b");
    Ticker& c = Make("c");
    Ticker& d = Make("d");
    Ticker& e = Make("e");
    app.Step();
    d.SetEnabled(false);

    // b, ahead of c, d and e: switching off c keeps it from running, switching d back on lets it
    // run in its place, and destroying e stops it at once.
    b.onUpdate = [&] {
        c.SetEnabled(false);
        d.SetEnabled(true);
        Destroy(e);
    };
    // d, behind a: switching a off and on again gives a no second turn in this walk.
    d.onUpdate = [&] {
        a.SetEnabled(false);
        a.SetEnabled(true);
    };
    EXPECT_EQ(Frame(), (Calls{"a", "b", "d", "a.Late", "b.Late", "d.Late"}));

    b.onUpdate = nullptr;
    d.onUpdate = nullptr;
    c.SetEnabled(true);
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "d", "a.Late", "b.Late", "c.Late", "d.Late"}));
}

TEST_F(HookListTest, OneSwitchedOnMidWalkRunsOnlyIfItsTurnIsStillToCome) {
    Ticker& a = Make("a");
    Ticker& b = Make("b");
    Ticker& c = Make("c");
    Ticker& d = Make("d");
    app.Step();
    // Off long enough to leave the lists for good, so switching them on again inserts them.
    for (Ticker* t : {&b, &c, &d}) t->SetEnabled(false);
    EXPECT_EQ(Frame(), (Calls{"a", "a.Late"}));

    a.onUpdate = [&] { c.SetEnabled(true); };
    c.onUpdate = [&] {
        b.SetEnabled(true);  // lands ahead of c: its turn has passed
        d.SetEnabled(true);
    };
    EXPECT_EQ(Frame(), (Calls{"a", "c", "d", "a.Late", "b.Late", "c.Late", "d.Late"}));
    a.onUpdate = nullptr;
    c.onUpdate = nullptr;
    EXPECT_EQ(Frame(), (Calls{"a", "b", "c", "d", "a.Late", "b.Late", "c.Late", "d.Late"}));
}

TEST_F(HookListTest, AComponentMayLeaveOrEmptyTheListFromItsOwnHook) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 8; ++i) tickers.push_back(&Make(std::string(1, static_cast<char>('a' + i))));
    app.Step();

    // The first one switches itself and every other one off (most of the list, which the walk
    // must not close up under its own feet), then the last two back on: only those run after it.
    tickers[0]->onUpdate = [&] {
        for (Ticker* t : tickers) t->SetEnabled(false);
        tickers[6]->SetEnabled(true);
        tickers[7]->SetEnabled(true);
    };
    // The last one destroys its own object, and with it its own later hooks.
    tickers[7]->onUpdate = [&] { Destroy(tickers[7]->gameObject()); };
    EXPECT_EQ(Frame(), (Calls{"a", "g", "h", "g.Late"}));
    EXPECT_EQ(Frame(), (Calls{"g", "g.Late"}));
}

TEST_F(HookListTest, ComponentsWithoutTheHookAndInactiveObjectsAreNeverCalled) {
    GameObject& holder = GameObject::Create("Holder");
    holder.AddComponent<Quiet>();
    holder.AddComponent<Ticker>("t");
    Make("u");
    EXPECT_EQ(Frame(), (Calls{"t", "u", "t.Late", "u.Late"}));
    EXPECT_EQ(Frame(), (Calls{"t", "u", "t.Late", "u.Late"}))
        << "the quiet one leaving changes nobody's turn";

    holder.SetActive(false);
    EXPECT_EQ(Frame(), (Calls{"u", "u.Late"}));
    holder.SetActive(true);
    EXPECT_EQ(Frame(), (Calls{"t", "u", "t.Late", "u.Late"}));
}
