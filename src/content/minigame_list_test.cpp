// The shipped minigame list against the shipped data: every authored minigame has code, every
// registered minigame is authored, and the templates follow the authored order the indices name.
#include "content/minigame_list.h"

#include <gtest/gtest.h>

#include "data/minigame_data.h"
#include "platform/log/log.h"

using namespace Velmora;

TEST(MinigameList, TheShippedDataAndTheRegisteredMinigamesAgree) {
    const std::vector<MinigameDefinition>& authored = MinigameDefinitions();
    ASSERT_FALSE(authored.empty());
    Platform::Log::Clear();
    MinigameTemplates templates;
    const MinigameRegistryReport report = Content::Minigames().BuildTemplates(authored, templates);
    EXPECT_TRUE(report.DataComplete());
    EXPECT_TRUE(report.unauthored.empty());
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error), 0u);
    ASSERT_EQ(templates.size(), authored.size());
    for (size_t i = 0; i < authored.size(); ++i) {
        EXPECT_EQ(templates[i]->GetData().minigameName, authored[i].minigameName);
    }
}
