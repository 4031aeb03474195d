// The same scripted session from the same seed, played twice in two fresh engines, must leave the
// same saved game byte for byte and the same calls to every service: nothing in the game may depend
// on the wall clock, the address of an object, the order of a hash map or state left by a run before.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/service_recorder.h"
#include "platform/services/services.h"
#include "platform/store/memory_store_backend.h"
#include "support/idle_play_fixture.h"

using namespace Platform;
using namespace Velmora;

namespace {

struct SessionRecord {
    std::map<std::string, StoreValue, std::less<>> saved;
    std::vector<std::string> calls;  // one JSON line each, with the time it was made
};

// Byte for byte: a float must have the same bits, not only compare equal (0.0 and -0.0 do).
bool SameBytes(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

class DeterministicSession : public Testing::IdlePlayFixture {
protected:
    // A new idle player on a fresh disk: taps, a coffee to three stars, continue, three minutes of
    // idle play with a tap every few seconds, then quit.
    SessionRecord Play() {
        disk = std::make_shared<MemoryStoreDisk>();
        LaunchIdlePlayer();
        if (HasFatalFailure()) return {};
        for (int i = 0; i < 3; ++i) TapDesk();
        PlayCoffeeAndContinue();
        if (HasFatalFailure()) return {};
        for (int second = 0; second < 3 * 60; second += 4) {
            TapDesk();
            RunSeconds(4.0);
        }
        app->Quit();
        SessionRecord record;
        record.saved = disk->values;
        for (const ServiceCall& call : app->GetEngine().Services().Recorder().Calls())
            record.calls.push_back(ServiceRecorder::ToJsonLine(call));
        interface.reset();
        app.reset();
        return record;
    }
};

TEST_F(DeterministicSession, TheSameSessionTwiceGivesTheSameSaveAndServiceCalls) {
    const SessionRecord first = Play();
    ASSERT_FALSE(HasFatalFailure());
    const SessionRecord second = Play();
    ASSERT_FALSE(HasFatalFailure());

    // Enough happened for the comparison to mean something.
    ASSERT_TRUE(first.saved.contains("Stat_Money"));
    ASSERT_TRUE(first.saved.contains("Need_focus"));
    ASSERT_TRUE(first.saved.contains("Time_Suspend"));
    ASSERT_GT(first.calls.size(), 40u);

    EXPECT_EQ(first.saved.size(), second.saved.size());
    for (const auto& [key, value] : first.saved) {
        const auto other = second.saved.find(key);
        if (other == second.saved.end()) {
            ADD_FAILURE() << "only the first run saved " << key;
        } else if (!SameBytes(other->second, value)) {
            ADD_FAILURE() << "the runs saved different values for " << key;
        }
    }
    for (const auto& [key, value] : second.saved) {
        if (!first.saved.contains(key)) ADD_FAILURE() << "only the second run saved " << key;
    }

    ASSERT_EQ(first.calls.size(), second.calls.size());
    for (size_t i = 0; i < first.calls.size(); ++i) {
        ASSERT_EQ(first.calls[i], second.calls[i]) << "the first call to differ is number " << i;
    }
}

}  // namespace
