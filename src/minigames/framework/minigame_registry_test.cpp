// The registry against the authored definitions: which definitions become templates, in which order,
// and how each mismatch is reported.
#include "minigames/framework/minigame_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"

using namespace Velmora;

namespace {

// Only the name matters for matching; earnMoney serves as a marker that shows which definition
// reached the builder.
MinigameDefinition Named(const std::string& name, int32_t earnMoney = 0) {
    MinigameDefinition definition;
    definition.minigameName = name;
    definition.earnMoney = earnMoney;
    return definition;
}

// A builder whose template carries the definition it was given, and counts its calls.
MinigameRegistration Registered(const std::string& name, int* calls = nullptr) {
    // The counter is captured as a plain pointer, so it must outlive the registration and the
    // registry that takes it over. The template gets a null last argument because these tests only
    // read its name and data.
    return {name, [name, calls](const MinigameDefinition& definition) {
                if (calls != nullptr) ++*calls;
                return std::make_shared<MinigameTemplate>(name + "Template", definition, nullptr);
            }};
}

// Names are read from each template's own data and kept in order, so one comparison checks both
// which templates were built and their sequence.
std::vector<std::string> TemplateNames(const MinigameTemplates& templates) {
    std::vector<std::string> names;
    for (const auto& entry : templates) names.push_back(entry->GetData().minigameName);
    return names;
}

class MinigameRegistryTest : public ::testing::Test {
protected:
    // The tests provoke errors on purpose, so echoing is off. The log is emptied because the
    // checks count all errors in it, and lines left by an earlier test would spoil the count.
    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
    }
    void TearDown() override { Platform::Log::SetEcho(true); }
};

TEST_F(MinigameRegistryTest, EachAuthoredNameFindsItsBuilderAndKeepsTheAuthoredOrder) {
    int coffeeCalls = 0;
    int showerCalls = 0;
    // Registered in the opposite order to the definitions below, so a result in registration order
    // would fail the test.
    const MinigameRegistry registry({Registered("Shower", &showerCalls), Registered("Coffee", &coffeeCalls)});
    MinigameTemplates templates;
    const MinigameRegistryReport report =
        registry.BuildTemplates({Named("Coffee", 40), Named("Shower", 25)}, templates);

    EXPECT_TRUE(report.DataComplete());
    EXPECT_TRUE(report.unauthored.empty());
    EXPECT_EQ(TemplateNames(templates), (std::vector<std::string>{"Coffee", "Shower"}));
    ASSERT_EQ(templates.size(), 2u);
    // The builder receives the authored definition itself, not a default one.
    EXPECT_EQ(templates[0]->Name(), "CoffeeTemplate");
    EXPECT_EQ(templates[0]->GetData().earnMoney, 40);
    EXPECT_EQ(templates[1]->GetData().earnMoney, 25);
    // One call each: a builder runs once per matching definition, not once per lookup.
    EXPECT_EQ(coffeeCalls, 1);
    EXPECT_EQ(showerCalls, 1);
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error), 0u);
}

TEST_F(MinigameRegistryTest, MismatchesAreReportedAndLoggedByName) {
    struct Case {
        const char* title;
        std::vector<std::string> registered;
        std::vector<std::string> authored;
        std::vector<std::string> built;
        std::vector<std::string> unregistered;
        std::vector<std::string> unauthored;
    };
    // Each row gives the registered names, the authored names, then the expected templates,
    // unregistered names and unauthored names.
    const Case cases[] = {
        {"authored without code", {"Coffee"}, {"Coffee", "Yoga"}, {"Coffee"}, {"Yoga"}, {}},
        {"code without data", {"Coffee", "Yoga"}, {"Coffee"}, {"Coffee"}, {}, {"Yoga"}},
        {"both ways", {"Yoga"}, {"Coffee"}, {}, {"Coffee"}, {"Yoga"}},
        {"nothing authored", {"Coffee"}, {}, {}, {}, {"Coffee"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Emptied for each case, because the error count at the end of the loop covers this case
        // alone.
        Platform::Log::Clear();
        std::vector<MinigameRegistration> entries;
        for (const std::string& name : c.registered) entries.push_back(Registered(name));
        const MinigameRegistry registry(std::move(entries));
        std::vector<MinigameDefinition> definitions;
        for (const std::string& name : c.authored) definitions.push_back(Named(name));
        // What was there before is replaced, never added to.
        MinigameTemplates templates{std::make_shared<MinigameTemplate>("Stale", Named("Stale"), nullptr)};

        const MinigameRegistryReport report = registry.BuildTemplates(definitions, templates);

        EXPECT_EQ(TemplateNames(templates), c.built);
        EXPECT_EQ(report.unregistered, c.unregistered);
        EXPECT_EQ(report.unauthored, c.unauthored);
        // Only unregistered names make the data incomplete. In "code without data" Yoga is
        // reported, yet DataComplete() stays true.
        EXPECT_EQ(report.DataComplete(), c.unregistered.empty());
        for (const std::string& name : c.unregistered) {
            EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error,
                                                "data/minigames.json: minigames \"" + name +
                                                    "\": no minigame is registered under this name"));
        }
        for (const std::string& name : c.unauthored) {
            EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error,
                                                "Minigame \"" + name + "\" is registered but"));
        }
        // The exact total shows that each mismatch logs one error and nothing else does: "both
        // ways" expects 1 + 1 = 2.
        EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error),
                  c.unregistered.size() + c.unauthored.size());
    }
}

TEST_F(MinigameRegistryTest, ASecondEntryUnderOneNameIsLeftOut) {
    int firstCalls = 0;
    int secondCalls = 0;
    const MinigameRegistry registry({Registered("Coffee", &firstCalls), Registered("Coffee", &secondCalls)});
    // The constructor logs this error, so it is present before any template is built.
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "\"Coffee\" is registered twice"));
    MinigameTemplates templates;
    registry.BuildTemplates({Named("Coffee")}, templates);
    // The dropped entry must not yield a second template for the single definition; the call
    // counts below show that the first builder was the one kept.
    EXPECT_EQ(templates.size(), 1u);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(registry.Find("Tea"), nullptr);
}

}  // namespace
