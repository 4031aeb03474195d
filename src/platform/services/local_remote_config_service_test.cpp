/*
 * Tests the local remote configuration inside a headless app, and how RemoteValue reads its text.
 * The fixture registers the defaults ring = 10 and bonus = 200, and its Fetch helper starts a
 * fetch and steps one frame so that the completion can run. The tests follow a value from override
 * through fetch and activation to GetValue, and check the cases where it must not get through.
 */
#include "platform/services/local_remote_config_service.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/services/services.h"

using namespace Platform;

namespace {

// A power of two is exact in binary, so adding up frame times brings no rounding error; 16 frames
// make exactly one second.
constexpr float FRAME = 1.0f / 16.0f;

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    LocalRemoteConfigTest() {
        Log::SetEcho(false);
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        // A plain pointer into the app's services, usable only while the app lives.
        remote = app->GetEngine().Services().LocalRemoteConfig();
        remote->SetDefaults({{"ring", RemoteValue::Number(10.0)}, {"bonus", RemoteValue::Number(200.0)}});
    }

    // Fetches and reports the status the completion saw (empty while it has not come).
    std::optional<FetchStatus> Fetch(double expiry) {
        std::optional<FetchStatus> seen;
        remote->Fetch(expiry, [&seen](FetchStatus status) { seen = status; });
        EXPECT_FALSE(seen) << "completions come through the frame loop";
        // The completion writes to a local variable by reference, so it has to run before this
        // helper returns; this step gives it the chance.
        app->Step();
        return seen;
    }

    std::unique_ptr<HeadlessApp> app;
    LocalRemoteConfigService* remote = nullptr;
};

TEST_F(LocalRemoteConfigTest, DefaultsAnswerUntilSomethingIsFetchedAndActivated) {
    EXPECT_EQ(remote->LastFetchStatus(), FetchStatus::Pending);
    EXPECT_EQ(remote->GetValue("ring").DoubleValue(), 10.0);
    EXPECT_EQ(remote->GetValue("ring").Source(), RemoteValueSource::Default);
    // Static marks a key found in neither the active values nor the defaults; its number reads as
    // 0.
    EXPECT_EQ(remote->GetValue("missing").Source(), RemoteValueSource::Static);
    EXPECT_EQ(remote->GetValue("missing").DoubleValue(), 0.0);

    remote->SetDeveloperOverride("ring", RemoteValue::Text("12.7"));
    EXPECT_EQ(Fetch(3600), FetchStatus::Success);
    EXPECT_EQ(remote->GetValue("ring").DoubleValue(), 10.0) << "fetched, not yet active";
    EXPECT_TRUE(remote->Activate());
    EXPECT_EQ(remote->GetValue("ring").DoubleValue(), 12.7);
    EXPECT_EQ(remote->GetValue("ring").Source(), RemoteValueSource::Remote);
    EXPECT_EQ(remote->GetValue("bonus").DoubleValue(), 200.0) << "keys not overridden keep their defaults";
    EXPECT_FALSE(remote->Activate()) << "nothing new to activate";
    // The key "ring" is in both the defaults and the active values, yet is listed once, and the
    // result is sorted.
    EXPECT_EQ(remote->Keys(), (std::vector<std::string>{"bonus", "ring"}));
}

TEST_F(LocalRemoteConfigTest, AFetchInsideTheCacheTimeReusesTheLastValues) {
    remote->SetDeveloperOverride("ring", RemoteValue::Number(11));
    Fetch(1.0);
    remote->Activate();
    remote->SetDeveloperOverride("ring", RemoteValue::Number(15));
    Fetch(1.0);  // a frame later: well inside a second
    // The cached fetch succeeded but left nothing new to activate, so ring stays at 11 although
    // the override is now 15.
    remote->Activate();
    EXPECT_EQ(remote->GetValue("ring").DoubleValue(), 11.0);
    EXPECT_EQ(remote->ServerFetchCount(), 1);

    // Takes the clock past the expiry: with the frame already stepped, more than one second has
    // gone by since the first read.
    app->RunSeconds(1.0);
    Fetch(1.0);
    remote->Activate();
    EXPECT_EQ(remote->GetValue("ring").DoubleValue(), 15.0);
    EXPECT_EQ(remote->ServerFetchCount(), 2);
}

TEST_F(LocalRemoteConfigTest, AFailedOrPendingFetchBringsNothing) {
    for (FetchStatus status : {FetchStatus::Failure, FetchStatus::Pending}) {
        // The override gives the fetch something to bring, so reading the default 10 afterwards
        // shows that it was held back. The expiry of 0 rules out the cache as the reason.
        remote->SetDeveloperOverride("ring", RemoteValue::Number(99));
        remote->SetNextFetchStatus(status);
        EXPECT_EQ(Fetch(0), status);
        EXPECT_EQ(remote->LastFetchStatus(), status);
        EXPECT_FALSE(remote->Activate());
        EXPECT_EQ(remote->GetValue("ring").DoubleValue(), 10.0);
    }
    EXPECT_EQ(Fetch(0), FetchStatus::Success) << "only the next fetch was told to fail";
}

TEST_F(LocalRemoteConfigTest, TheDependencyCheckReportsItsStatusInALaterFrame) {
    std::optional<DependencyStatus> seen;
    remote->SetDependencyStatus(DependencyStatus::UnavailableMissing);
    remote->CheckDependencies([&seen](DependencyStatus status) { seen = status; });
    EXPECT_FALSE(seen);
    app->Step();
    // An ASSERT ends the test here if the callback did not come; the next lines would otherwise
    // read an empty optional.
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, DependencyStatus::UnavailableMissing);
    EXPECT_STREQ(DependencyStatusName(*seen), "UnavailableMissing");
}

TEST(RemoteValueTest, ReadsItsTextAsEachType) {
    struct Case {
        RemoteValue value;
        double asDouble;
        int64_t asLong;
        bool asBool;
        const char* asText;
    };
    // Whole numbers are cut towards zero: 12.7 gives 12 and -3.9 gives -3. Spaces around a number
    // are ignored when parsing but kept in the text. 1e400 is beyond the range of a double and
    // reads as 0, like text that is no number. Among these rows only "1" and "true" count as true,
    // so 25 is false.
    const Case cases[] = {
        {RemoteValue::Number(25), 25.0, 25, false, "25"},
        {RemoteValue::Number(200.0), 200.0, 200, false, "200"},
        {RemoteValue::Text("12.7"), 12.7, 12, false, "12.7"},
        {RemoteValue::Text(" -3.9 "), -3.9, -3, false, " -3.9 "},
        {RemoteValue::Text("350.9"), 350.9, 350, false, "350.9"},
        {RemoteValue::Text("not a number"), 0.0, 0, false, "not a number"},
        {RemoteValue::Text("1e400"), 0.0, 0, false, "1e400"},
        {RemoteValue::Text("1"), 1.0, 1, true, "1"},
        {RemoteValue::Boolean(true), 0.0, 0, true, "true"},
        {RemoteValue::Text("FALSE"), 0.0, 0, false, "FALSE"},
        {RemoteValue(), 0.0, 0, false, ""},
    };
    for (const Case& c : cases) {
        // Adds the row's text to a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.asText);
        EXPECT_DOUBLE_EQ(c.value.DoubleValue(), c.asDouble);
        EXPECT_EQ(c.value.LongValue(), c.asLong);
        EXPECT_EQ(c.value.BooleanValue(), c.asBool);
        EXPECT_EQ(c.value.StringValue(), c.asText);
    }
}

}  // namespace
