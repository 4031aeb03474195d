/*
 * Drives a headless engine frame by frame and checks when hooks, destruction, template spawns and
 * scene loads take effect. Recorder components append each hook they get to one shared list; a
 * test acts, steps the app, then takes the list and compares it whole, so a missing, extra or
 * misplaced hook fails it. Taking also empties the list, so each comparison covers just what
 * happened since the last one. The last two suites build their own engine or app, because they
 * vary the settings it starts with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/object_template.h"
#include "platform/scene/ref.h"
#include "platform/store/open_store.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

namespace {
// Outlives each fixture, so SetUp has to empty it or one test would see the hooks of the one
// before.
std::vector<std::string> calls;

// Records every hook it receives as "<tag>.<Hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    std::string tag_;
    // Counts Update apart from the shared list, so a test can check how many frames reached the
    // component without taking the list.
    int updates = 0;

protected:
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override {
        ++updates;
        calls.push_back(tag_ + ".Update");
    }
    void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
    void FixedUpdate() override { calls.push_back(tag_ + ".FixedUpdate"); }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationFocus(bool focus) override { calls.push_back(tag_ + (focus ? ".Focus" : ".Unfocus")); }
    void OnApplicationQuit() override { calls.push_back(tag_ + ".Quit"); }
};

// GoogleTest builds a new fixture for each test, so each starts with its own app. The app member
// is constructed before SetUp runs, which is why SetUp also drops what was logged until then.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        calls.clear();
    }
    // A frame lasts as long as one fixed step, so one Step yields one FixedUpdate.
    HeadlessApp app{HeadlessSettings{.frameTime = 0.02f}};
};

// Hands over the recorded hooks and leaves the list empty for the next check.
std::vector<std::string> Take() { return std::exchange(calls, {}); }

// Resumes a frame later and then ends without touching anything, so a test can tell a running
// routine from a real change to the scene.
Routine WaitAFrame() {
    co_await NextFrame();
}
}  // namespace

TEST_F(LifecycleTest, HooksRunInEngineOrderAcrossFrames) {
    GameObject& go = GameObject::Create("Thing");
    go.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent itself, before any frame; Start waits for the
    // first Step.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    app.Step();  // 0.02 s: exactly one fixed step, after LateUpdate
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate"}));

    app.Background(5);
    // Both notices arrive within the one call, and the time away brings no Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Unfocus", "a.Focus"}));

    Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    app.Step();
    // The doomed object is still there when this frame begins, yet it gets no Update: only the two
    // closing hooks are recorded.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(app.GetEngine().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Recorder* spawned = nullptr;
        void Update() override {
            // The guard limits this to one spawn, though the test steps two frames.
            if (!spawned) spawned = &gameObject().AddComponent<Recorder>("late");
        }
    };
    GameObject& go = GameObject::Create("Spawner");
    auto& spawner = go.AddComponent<Spawner>();
    app.Step();
    // The new component wakes in the middle of the Update that adds it, but has neither Start nor
    // Update in that frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    EXPECT_EQ(spawner.spawned->updates, 0);
    app.Step();
    EXPECT_EQ(spawner.spawned->updates, 1);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivatedAndChildrenFollowParents) {
    GameObject& parent = GameObject::Create("Parent");
    // Switched off before the child exists, so the child's component is added to a tree that is
    // already inactive.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.AddComponent<Recorder>("child");
    EXPECT_FALSE(child.ActiveInHierarchy());
    // ActiveSelf is the object's own switch, ActiveInHierarchy also needs its parents on: here the
    // child is on under a parent that is off.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_TRUE(Take().empty()) << "nothing wakes on an inactive tree";

    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable", "child.OnEnable"})) << "Awake runs once";

    // The child's own switch yields the single OnDisable below; turning the parent off and on
    // afterwards adds nothing to it.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable"})) << "an inactive child stays asleep";
}

// Waking goes through the components in order and has to notice when a hook turns the object off
// halfway. SelfOff gets its OnDisable because it was already enabled, while the Recorder behind it
// gets neither Awake nor OnEnable.
TEST_F(LifecycleTest, ComponentThatDeactivatesItsObjectInOnEnableStopsTheRest) {
    struct SelfOff : Component {
        void OnEnable() override {
            calls.push_back("off.OnEnable");
            gameObject().SetActive(false);
        }
        void OnDisable() override { calls.push_back("off.OnDisable"); }
    };
    GameObject& go = GameObject::Create("Hidden");
    // Kept off while the components are added; otherwise SelfOff would wake inside its own
    // AddComponent, before the Recorder existed.
    go.SetActive(false);
    go.AddComponent<SelfOff>();
    go.AddComponent<Recorder>("next");
    go.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"off.OnEnable", "off.OnDisable"}));
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsItsObject) {
    GameObject& go = GameObject::Create("Thing");
    auto& r = go.AddComponent<Recorder>("a");
    app.Step();
    r.SetEnabled(false);
    app.Step(3);
    // One update from the first frame and none from the three while disabled; enabling it again
    // brings the count to 2.
    EXPECT_EQ(r.updates, 1);
    EXPECT_FALSE(r.IsActiveAndEnabled());
    r.SetEnabled(true);
    app.Step();
    EXPECT_EQ(r.updates, 2);
}

TEST_F(LifecycleTest, RefsReadEmptyAfterDestructionEvenWhenTheSlotIsReused) {
    GameObject& go = GameObject::Create("Doomed");
    Ref<Recorder> recorder = go.AddComponent<Recorder>("a");
    Ref<GameObject> object = go;
    Destroy(go);
    EXPECT_TRUE(recorder) << "still there until the end of the frame";
    app.Step();
    // The handles look the id up on each read, so they turn empty without anyone resetting them.
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(object);
    EXPECT_EQ(object.Get(), nullptr);

    GameObject& reuse = GameObject::Create("Reuse");  // likely takes a freed slot
    // A reused slot carries a higher generation than the old handle stores, so the handle stays
    // empty instead of finding the new object.
    EXPECT_FALSE(object);
    EXPECT_NE(Ref<GameObject>(reuse).Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndDestroyingAComponentKeepsTheObject) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    // A handle rather than the plain reference, because it is read after the child has been
    // destroyed.
    Ref<GameObject> childRef = child;
    child.AddComponent<Recorder>("child");
    auto& own = parent.AddComponent<Recorder>("own");
    Take();

    Destroy(own);
    app.Step();
    // The child lives through this frame and records its own Start and updates, so only entries
    // that begin with "own." are kept.
    std::vector<std::string> ownHooks;
    for (const auto& c : Take()) {
        if (c.rfind("own.", 0) == 0) ownHooks.push_back(c);
    }
    EXPECT_EQ(ownHooks, (std::vector<std::string>{"own.OnDisable", "own.OnDestroy"}));
    EXPECT_EQ(parent.GetComponent<Recorder>(), nullptr);

    Destroy(parent);
    EXPECT_TRUE(Take().empty());
    app.Step();
    EXPECT_FALSE(childRef);
    // The parent's Recorder went earlier, so just the child's hooks are left. It had started in
    // the previous frame, which makes the absent Update a result of being doomed.
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"})) << "no update once doomed";
}

// The builder adds NeedsSibling ahead of the Recorder it looks for. If components woke as they
// were added, its Awake would find none; the construction scope in Spawn holds waking back until
// both exist.
TEST_F(LifecycleTest, TemplateCopiesWakeOnlyOnceEveryComponentExists) {
    struct Data {
        int reward = 0;
    };
    struct NeedsSibling : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
    };
    auto t = std::make_shared<Template<Data>>("Minigame", Data{40}, [](GameObject& root, const Data& data) {
        root.AddComponent<NeedsSibling>();
        // The reward goes into the tag, so "r40" in the hooks shows that the builder received the
        // template's data.
        root.AddComponent<Recorder>("r" + std::to_string(data.reward));
        GameObject::Create("Prop", &root.transform());
    });
    Resources::Register(t);
    auto loaded = Resources::Load<Data>("Minigame");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetData().reward, 40) << "data reads without spawning";

    GameObject& copy = loaded->Spawn();
    EXPECT_TRUE(copy.GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r40.Awake", "r40.OnEnable"}));
    EXPECT_NE(copy.Find("Prop"), nullptr);

    GameObject& panel = GameObject::CreateWith<RectTransform>("Panel");
    // The parent decides the root's kind: under the panel's rectangle the copy gets a
    // RectTransform, under the first copy, which was spawned without a parent, a plain one.
    EXPECT_NE(dynamic_cast<RectTransform*>(&loaded->Spawn(&panel.transform()).transform()), nullptr);
    EXPECT_EQ(dynamic_cast<RectTransform*>(&loaded->Spawn(&copy.transform()).transform()), nullptr);

    EXPECT_EQ(Resources::Load("Missing"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "No template named 'Missing'"));
    // The template list is static and outlives this app, so it is emptied here to keep "Minigame"
    // from later tests.
    Resources::Clear();
}

TEST_F(LifecycleTest, ASpawnFromAWakingHookWakesAtOnceAndTheRestStillWake) {
    // A template spawned by a hook while a scene wakes.
    struct Spawner : Component {
        void OnEnable() override {
            calls.push_back("spawner.OnEnable");
            // Spawning needs no registration: this template is a temporary, used once and dropped.
            Template<int>("Instance", 0, [](GameObject& root, const int&) {
                root.AddComponent<Recorder>("instance");
            }).Spawn();
            calls.push_back("spawner.after spawn");
        }
    };
    // Holds back waking as a scene load does, so First and Second both exist before the Spawner's
    // OnEnable runs.
    app.GetEngine().BeginConstruction();
    GameObject::Create("First").AddComponent<Spawner>();
    GameObject::Create("Second").AddComponent<Recorder>("second");
    app.GetEngine().EndConstruction();
    // The nested spawn wakes its own copy before Spawn returns, as the entry after it shows, and
    // Second, still waiting in the outer construction, gets its turn afterwards.
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawner.OnEnable", "instance.Awake", "instance.OnEnable",
                                                "spawner.after spawn", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadsKeepPersistentObjectsAndRaiseNotices) {
    std::vector<std::string> notices;
    SceneManager::RegisterScene(0, "First", [] { GameObject::Create("Intro").AddComponent<Recorder>("intro"); });
    SceneManager::RegisterScene(1, "Main", [] { GameObject::Create("Room").AddComponent<Recorder>("room"); });
    auto changed = SceneManager::OnActiveSceneChanged().Subscribe(
        [&](const Scene& from, const Scene& to) { notices.push_back("changed " + from.name + "->" + to.name); });
    auto loaded = SceneManager::OnSceneLoaded().Subscribe(
        [&](const Scene& s, LoadSceneMode) { notices.push_back("loaded " + s.name); });

    SceneManager::LoadSceneNow(0);
    GameObject& manager = GameObject::Create("Manager");
    // Manager is made while First is active, so without this the load of Main would destroy it
    // along with Intro.
    DontDestroyOnLoad(manager);
    // Drops Intro's Awake and OnEnable, so that the first hook read below comes from the frame
    // that asked for the load.
    Take();

    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0) << "a load waits for the end of the frame";
    app.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    EXPECT_EQ(GameObject::FindByPath("Intro"), nullptr);
    EXPECT_NE(GameObject::FindByPath("Room"), nullptr);
    EXPECT_NE(GameObject::FindByPath("Manager"), nullptr);
    // For each load the change notice comes before the loaded notice. The first "from" name is
    // empty because no scene was active before it.
    EXPECT_EQ(notices, (std::vector<std::string>{"changed ->First", "loaded First", "changed First->Main", "loaded Main"}));
    const auto hooks = Take();
    EXPECT_EQ(hooks.front(), "intro.Start");  // the frame that asked ran on the old scene
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "intro.OnDestroy"), hooks.end());
    // The load comes after the frame's updates, so Room has woken but its Start is left for the
    // next frame.
    EXPECT_EQ(hooks.back(), "room.OnEnable");

    // An unknown index is reported by the call itself; no frame has to run first.
    SceneManager::LoadScene(7);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not registered"));
}

TEST_F(LifecycleTest, ApplicationNoticesReachActiveComponentsOnly) {
    GameObject::Create("On").AddComponent<Recorder>("on");
    GameObject& off = GameObject::Create("Off");
    off.AddComponent<Recorder>("off");
    off.SetActive(false);
    Take();
    app.Quit();
    // The second call must not send the hook again: a single Quit is expected from the active
    // object and none from the hidden one.
    app.Quit();
    EXPECT_EQ(Take(), (std::vector<std::string>{"on.Quit"}));
    EXPECT_TRUE(app.GetEngine().QuitRequested());
}

TEST_F(LifecycleTest, FindByPathWalksNamedChildren) {
    GameObject& canvas = GameObject::Create("IdleCanvas");
    GameObject& panel = GameObject::Create("NeedsPanel", &canvas.transform());
    GameObject& focus = GameObject::Create("Focus", &panel.transform());
    // The path begins with the name of a root object and goes down one child per slash; Path
    // builds the same string back.
    EXPECT_EQ(GameObject::FindByPath("IdleCanvas/NeedsPanel/Focus"), &focus);
    EXPECT_EQ(focus.Path(), "IdleCanvas/NeedsPanel/Focus");
    EXPECT_EQ(GameObject::FindByPath("IdleCanvas/Nope"), nullptr);
}

// Start-up holds the first picture back until a frame changes nothing of what the scenes are made
// of. Each case acts on a thing in a settled scene, then one frame runs.
TEST_F(LifecycleTest, MakeUpChangesCountWhatScenesAreMadeOfAndNothingElse) {
    // One act on a settled object, and whether it should move the engine's change counter.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> act;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"nothing", [](GameObject&) {}, false},
        {"moving and scaling",
         [](GameObject& go) {
             go.transform().SetPosition({1, 2, 3});
             go.transform().SetLocalScale({2, 2, 2});
         },
         false},
        {"a routine a frame later",
         [](GameObject& go) { go.GetComponent<Recorder>()->StartRoutine(WaitAFrame()); }, false},
        {"a new object", [](GameObject&) { GameObject::Create("New"); }, true},
        {"a child object", [](GameObject& go) { GameObject::Create("Child", &go.transform()); }, true},
        {"a new component", [](GameObject& go) { go.AddComponent<Recorder>("late"); }, true},
        {"switching a component off", [](GameObject& go) { go.GetComponent<Recorder>()->SetEnabled(false); },
         true},
        {"hiding the object", [](GameObject& go) { go.SetActive(false); }, true},
        {"destroying a component", [](GameObject& go) { Destroy(*go.GetComponent<Recorder>()); }, true},
        {"destroying the object", [](GameObject& go) { Destroy(go); }, true},
    };
    for (const Case& c : cases) {
        GameObject& go = GameObject::Create(c.name);
        go.AddComponent<Recorder>("thing");
        app.Step(2);  // woken, then started
        // Read anew for each case, since objects from earlier cases stay in the same engine and
        // have already raised the counter.
        const uint64_t settled = app.GetEngine().MakeUpChanges();
        app.Step();
        // Proves first that a plain frame leaves the counter alone, so a difference further down
        // can only come from the act and the frame after it.
        ASSERT_EQ(app.GetEngine().MakeUpChanges(), settled) << c.name << ": a frame of updates alone";
        c.act(go);
        app.Step();
        EXPECT_EQ(app.GetEngine().MakeUpChanges() != settled, c.counts) << c.name;
    }
    // A new component is counted when made and again when it starts, a frame later.
    GameObject& go = GameObject::Create("Late starter");
    app.Step(2);
    go.AddComponent<Recorder>("late");
    // Read after AddComponent has been counted, so only the coming frame can raise it further.
    const uint64_t made = app.GetEngine().MakeUpChanges();
    app.Step();
    EXPECT_GT(app.GetEngine().MakeUpChanges(), made) << "its Start";
}

// A backend may hand the engine the way to open the save rather than the save itself; a save handed
// over wins, and the engine never opens a second one.
TEST(EngineStoreTest, TheEngineOpensTheSaveItIsToldHowToOpen) {
    // The disk outlives the stores opened on it, so what one store saves the next can read.
    auto disk = std::make_shared<MemoryStoreDisk>();
    {
        auto earlier = OpenMemoryStore(disk);
        earlier->SetString("GroupID", "TESTE_CONTROL");
        earlier->Save();
    }
    // The key exists only on the shared disk, and the handed-over store is opened without that
    // disk. HasKey therefore tells which of the two stores the engine really uses.
    for (const bool handedOver : {false, true}) {
        int opened = 0;
        EngineSettings settings;
        if (handedOver) settings.store = OpenMemoryStore();
        settings.openStore = [&opened, disk] {
            ++opened;
            return OpenMemoryStore(disk);
        };
        Engine engine(std::move(settings));
        EXPECT_EQ(opened, handedOver ? 0 : 1);
        EXPECT_EQ(engine.Store().HasKey("GroupID"), !handedOver);
    }
}
TEST(FixedStepTest, StepsFollowGameTimeWhateverTheFrameRate) {
    Log::SetEcho(false);
    struct Counter : Component {
        int steps = 0;
        float stepTime = 0;
        void FixedUpdate() override {
            ++steps;
            stepTime = Time::DeltaTime();
        }
    };
    struct Case {
        float frameTime;
        int frames;
        float timeScale;
        int expectedSteps;
    };
    // 1 s at 60, 30 and 144 frames per second is 50 steps of 0.02 s; at half speed, 25.
    for (const Case& c : {Case{1 / 60.f, 60, 1, 50}, Case{1 / 30.f, 30, 1, 50}, Case{1 / 144.f, 144, 1, 50},
                          Case{1 / 60.f, 60, 0.5f, 25}}) {
        // A new app for each case, so no time left over from one frame rate counts towards the
        // next.
        HeadlessApp app{HeadlessSettings{.frameTime = c.frameTime}};
        Time::SetTimeScale(c.timeScale);
        auto& counter = GameObject::Create("Counter").AddComponent<Counter>();
        app.Step(c.frames);
        // Summed float frame times can end just short of or just past a step boundary, so one step
        // either way is accepted.
        EXPECT_NEAR(counter.steps, c.expectedSteps, 1) << "frame time " << c.frameTime;
        EXPECT_FLOAT_EQ(counter.stepTime, 0.02f * c.timeScale);
    }
}
