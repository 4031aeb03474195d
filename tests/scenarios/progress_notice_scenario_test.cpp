// A player whose saved game cannot be written is told, on the idle screen, that the session will not
// be kept; a player whose progress is kept never sees the notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/progress_notice_view.h"
#include "content/scenes.h"
#include "platform/app/application.h"
#include "platform/app/headless_app.h"
#include "support/character_created.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/rect_transform.h"

using namespace Platform;

namespace {

// Play writes a save with one store, reopens the file through a second whose write check is a
// lambda, and starts a headless game on it. The tests differ in that one answer and look the
// notice up by its scene path. The interface is built on the app's engine, so the app is created
// before it and released after it.
const std::string NOTICE = Velmora::Content::PROGRESS_NOTICE;
const std::string OK = Velmora::Content::PROGRESS_NOTICE_OK;

bool Shown(const std::string& path) {
    // A path that finds nothing counts as not shown, the same as an inactive object.
    GameObject* found = GameObject::FindByPath(path);
    return found != nullptr && found->ActiveInHierarchy();
}

class ProgressNoticeScenario : public StoreTest::FolderFixture<> {
protected:
    void Play(bool writable) {
        const std::string path = folder.File("save.sqlite");
        // The temporary store is gone at the end of this statement, before the file is opened
        // again.
        OpenSqliteStore(path)->Save();  // a sound save from an earlier session
        HeadlessSettings settings;
        settings.store = OpenSqliteStore(path, {}, [writable](const std::string&) { return writable; });
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::MarkCharacterCreated(app->GetEngine().Store());
        interface = std::make_unique<InterfaceSystems>(app->GetEngine());
        Velmora::Content::RegisterScenes();
        SceneManager::LoadSceneNow(Velmora::Content::FIRST_SCENE);
        app->Step(3);
    }
    ~ProgressNoticeScenario() override {
        interface.reset();
        app.reset();
    }

    std::unique_ptr<HeadlessApp> app;
    std::unique_ptr<InterfaceSystems> interface;
};

TEST_F(ProgressNoticeScenario, AReadOnlySaveShowsTheNoticeUntilThePlayerTapsOk) {
    Play(false);
    ASSERT_FALSE(Application::IsProgressKept());
    ASSERT_TRUE(Shown(NOTICE));
    auto& ok = static_cast<RectTransform&>(GameObject::FindByPath(OK)->transform());
    // The tap aims at the button's laid-out centre and happens when RunScript plays the script.
    app->Script().Tap(ok.WorldRect().Center());
    app->RunScript();
    EXPECT_FALSE(Shown(NOTICE));
}

TEST_F(ProgressNoticeScenario, AKeptSaveShowsNoNotice) {
    Play(true);
    ASSERT_TRUE(Application::IsProgressKept());
    // Shown is also false for a wrong path; the other test, which requires the notice to be shown,
    // proves the path right.
    EXPECT_FALSE(Shown(NOTICE));
}

}  // namespace
