/*
 * Builds complete character figures inside a headless app and checks them from the outside: preset
 * counts, joints and height, cycling and clamping of choices, which material each part wears, and
 * the animator's states. A test gets the customisation component of a fresh figure, drives it
 * through its setters, and then reads the result from renderers, transforms or the log. Time moves
 * by hand through Evaluate in fixed steps, so the animation checks don't depend on a real clock.
 * The log is shared static state, which is why the fixture, and one test between its own steps,
 * clears it before warnings are counted.
 */
#include "figure/character_customization.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "figure/character_figures.h"
#include "figure/figure_data.h"
#include "platform/animation/animator.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"

using namespace Platform;
using namespace Velmora;

namespace {

// GoogleTest makes a new fixture object for each test, so a test starts with its own app and has
// none of the figures that another one built.
class CharacterFigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Cleared before the app and the figure exist, so a test that expects zero warnings also
        // covers those logged while they are being built.
        Log::Clear();
        app = std::make_unique<HeadlessApp>();
    }
    // The component can be dereferenced unchecked because BuildCharacterFigure itself adds it to
    // the root object it returns. Each call builds another figure, so keep the reference when
    // several checks concern the same one.
    CharacterCustomization& Build(CharacterBody body) {
        return *BuildCharacterFigure(body).GetComponent<CharacterCustomization>();
    }
    std::unique_ptr<HeadlessApp> app;
};

std::string Describe(const CharacterBody body) {
    return body == CharacterBody::Male ? "male" : "female";
}

TEST_F(CharacterFigureTest, EveryPresetListMeetsWhatCreationAndTheScenesRelyOn) {
    for (CharacterBody body : {CharacterBody::Male, CharacterBody::Female}) {
        CharacterCustomization& look = Build(body);
        EXPECT_GE(look.SkinCount(), MIN_SKINS) << Describe(body);
        EXPECT_GE(look.HairstyleCount(), MIN_HAIRSTYLES) << Describe(body);
        EXPECT_GE(look.HeadCount(), 2) << Describe(body);
        EXPECT_GE(look.HatCount(), 2) << Describe(body);
        EXPECT_GE(look.ShirtCount(), 2) << Describe(body);
        EXPECT_GE(look.PantsCount(), 2) << Describe(body);
        EXPECT_GE(look.ShoesCount(), 2) << Describe(body);
        // Creation starts every figure on the default tone.
        EXPECT_EQ(look.ActiveSkinIndex(), DEFAULT_SKIN_INDEX);
        // For hats, -1 stands for wearing none. The other lists have no such value and start at 0.
        EXPECT_EQ(look.ActiveHatIndex(), -1);
        // An ASSERT because the next lines read element 0. An EXPECT would carry on after a
        // failure and index an empty vector.
        ASSERT_EQ(look.lodAnimators.size(), 1u);
        EXPECT_TRUE(look.lodAnimators[0]);
        EXPECT_EQ(look.lodAnimators[0]->CurrentStateName(), "hips|Idle");
    }
}

TEST_F(CharacterFigureTest, TheFigureHasEveryJointStandsOnItsOriginAndIsAsTallAsDesigned) {
    for (const auto& [body, height] : {std::pair{CharacterBody::Male, 1.75f}, std::pair{CharacterBody::Female, 1.68f}}) {
        GameObject& figure = BuildCharacterFigure(body);
        // Checked with EXPECT, so a single run names every joint that is missing instead of
        // stopping at the first one.
        for (std::string_view joint : FIGURE_JOINTS) {
            EXPECT_NE(figure.transform().Find(joint), nullptr) << Describe(body) << " lacks " << joint;
        }
        // Both start far outside any real figure, so the first renderer replaces them. Were no
        // renderer found, they would keep these values and both height checks would fail.
        float lowest = 1e9f;
        float highest = -1e9f;
        std::vector<MeshRenderer*> renderers;
        figure.GetComponentsInChildren<MeshRenderer>(renderers);
        for (MeshRenderer* renderer : renderers) {
            const Bounds bounds = renderer->WorldBounds();
            lowest = std::min(lowest, bounds.Min().y);
            highest = std::max(highest, bounds.Max().y);
        }
        EXPECT_NEAR(lowest, 0.0f, 0.005f) << Describe(body);
        // The wider tolerance leaves room for hair over the skull. The man's bare skull tops out
        // at 1.752, and a hair cap puffed out by 1.075 raises that to about 1.763, still within
        // 0.03 of 1.75.
        EXPECT_NEAR(highest, height, 0.03f) << Describe(body);
    }
}

TEST_F(CharacterFigureTest, CyclingWrapsPastBothEnds) {
    // The std::function members wrap pointers to member functions, so c.next(look) runs
    // look.NextSkin() or look.NextHairstyle(), and one loop body serves both lists.
    struct Cycle {
        const char* what;
        std::function<int(CharacterCustomization&)> count, active;
        std::function<void(CharacterCustomization&, int)> set;
        std::function<void(CharacterCustomization&)> next, prev;
    };
    const Cycle cycles[] = {
        {"skin", &CharacterCustomization::SkinCount, &CharacterCustomization::ActiveSkinIndex,
         &CharacterCustomization::SetSkin, &CharacterCustomization::NextSkin, &CharacterCustomization::PrevSkin},
        {"hairstyle", &CharacterCustomization::HairstyleCount, &CharacterCustomization::ActiveHairstyleIndex,
         &CharacterCustomization::SetHairstyle, &CharacterCustomization::NextHairstyle,
         &CharacterCustomization::PrevHairstyle},
    };
    CharacterCustomization& look = Build(CharacterBody::Female);
    for (const Cycle& c : cycles) {
        // With five entries last is 4: next wraps to 0, prev wraps back to 4, and a second prev
        // gives 3. That final step shows that prev also works away from the ends, and it needs a
        // list of at least two.
        const int last = c.count(look) - 1;
        c.set(look, last);
        c.next(look);
        EXPECT_EQ(c.active(look), 0) << c.what;
        c.prev(look);
        EXPECT_EQ(c.active(look), last) << c.what;
        c.prev(look);
        EXPECT_EQ(c.active(look), last - 1) << c.what;
    }
    // A whole turn forwards comes back where it started, each step shown.
    look.SetSkin(3);
    // Shared pointers compare by identity, so the full turn has to come back to the same material
    // object, not just to one of equal colour.
    const std::shared_ptr<Material> start = look.ActiveSkinMaterial();
    for (int i = 0; i < look.SkinCount(); ++i) look.NextSkin();
    EXPECT_EQ(look.ActiveSkinIndex(), 3);
    EXPECT_EQ(look.ActiveSkinMaterial(), start);
    // Wrapping has to happen before the range check: a step past the end that reached the setter
    // as an out-of-range index would be clamped with a warning, as the next test shows.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(CharacterFigureTest, AnIndexOutOfRangeKeepsTheNearestAndSaysSo) {
    CharacterCustomization& look = Build(CharacterBody::Male);
    struct Case {
        const char* what;
        std::function<void(CharacterCustomization&, int)> set;
        std::function<int(const CharacterCustomization&)> active;
        std::function<int(const CharacterCustomization&)> count;
        // The smallest legal index, which is also what a far too low one is clamped to: -1 for
        // hats, 0 for the rest.
        int lowest;
    };
    const Case cases[] = {
        {"skin", &CharacterCustomization::SetSkin, &CharacterCustomization::ActiveSkinIndex,
         &CharacterCustomization::SkinCount, 0},
        {"hairstyle", &CharacterCustomization::SetHairstyle, &CharacterCustomization::ActiveHairstyleIndex,
         &CharacterCustomization::HairstyleCount, 0},
        {"head", &CharacterCustomization::SetHead, &CharacterCustomization::ActiveHeadIndex,
         &CharacterCustomization::HeadCount, 0},
        {"hat", &CharacterCustomization::SetHat, &CharacterCustomization::ActiveHatIndex,
         &CharacterCustomization::HatCount, -1},
        {"shirt", &CharacterCustomization::SetShirt, &CharacterCustomization::ActiveShirtIndex,
         &CharacterCustomization::ShirtCount, 0},
        {"pants", &CharacterCustomization::SetPants, &CharacterCustomization::ActivePantsIndex,
         &CharacterCustomization::PantsCount, 0},
        {"shoes", &CharacterCustomization::SetShoes, &CharacterCustomization::ActiveShoesIndex,
         &CharacterCustomization::ShoesCount, 0},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // With four entries this asks for 9 and has to end on 3.
        c.set(look, c.count(look) + 5);
        EXPECT_EQ(c.active(look), c.count(look) - 1) << c.what;
        // The case's name doubles as the text searched for, so the warning has to contain this
        // very word for the list concerned.
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.what)) << c.what;
        Log::Clear();
        c.set(look, -7);
        EXPECT_EQ(c.active(look), c.lowest) << c.what;
        // Exactly one, so a setter that hands on to another must not report the same bad index
        // twice.
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << c.what;
        Log::Clear();
        // The lowest index itself is legal. For hats this proves that -1 takes the hat off
        // silently, while -7 above is reported.
        c.set(look, c.lowest);
        EXPECT_EQ(Log::Count(LogLevel::Warning), 0u) << c.what;
    }
}

TEST_F(CharacterFigureTest, TheHairMaterialSurvivesEveryHairstyleAndSkinChange) {
    for (CharacterBody body : {CharacterBody::Male, CharacterBody::Female}) {
        CharacterCustomization& look = Build(body);
        auto chosen = Material::Create(ShaderKind::Lit, {0.8f, 0.2f, 0.3f, 1.0f});
        look.SetHairMaterial(chosen);
        int bald = 0;
        // Two full turns through the styles. The skin steps along each time, so the hair material
        // is checked after both kinds of change.
        for (int i = 0; i < look.HairstyleCount() * 2; ++i) {
            look.NextHairstyle();
            look.NextSkin();
            MeshRenderer* hair = look.HairRenderer();
            // A style without hair is registered as a null entry, so there is no renderer to look
            // at.
            if (hair == nullptr) {
                ++bald;
                continue;
            }
            EXPECT_EQ(hair->material, chosen) << Describe(body) << " style " << look.ActiveHairstyleIndex();
            EXPECT_TRUE(hair->gameObject().ActiveInHierarchy());
        }
        EXPECT_EQ(look.HairMaterial(), chosen);
        // Only the shown style is drawn.
        std::vector<MeshRenderer*> shown;
        look.gameObject().GetComponentsInChildren<MeshRenderer>(shown);
        int hairstyles = 0;
        for (MeshRenderer* renderer : shown) {
            // The brows are built with the hair role too and wear the same material, so they are
            // left out by name. Otherwise the count would be one too high.
            if (renderer->material == chosen && renderer->gameObject().Name() != "Brows") ++hairstyles;
        }
        EXPECT_EQ(hairstyles, look.HairRenderer() != nullptr ? 1 : 0) << Describe(body);
        // A missing material changes nothing.
        look.SetHairMaterial(nullptr);
        EXPECT_EQ(look.HairMaterial(), chosen);
        // The loop passes each style twice, so two bald hits mean at most one hairless style in
        // the list.
        EXPECT_LE(bald, 2) << Describe(body);
    }
}

TEST_F(CharacterFigureTest, SleevesAndTrouserLegsFollowTheChosenClothes) {
    CharacterCustomization& look = Build(CharacterBody::Male);
    const FigureData& looks = FigureLooks();
    GameObject& figure = look.gameObject();
    // These paths spell out the joint and part names that BuildArm, BuildLeg and
    // BuildCharacterFigure hand out, so a rename there has to be repeated here.
    MeshRenderer* forearm =
        figure.transform().Find("Hips/Spine/Chest/Shoulder.L/UpperArm.L/LowerArm.L/Forearm")->gameObject().GetComponent<MeshRenderer>();
    MeshRenderer* shin = figure.transform().Find("Hips/UpperLeg.R/LowerLeg.R/Shin")->gameObject().GetComponent<MeshRenderer>();
    MeshRenderer* torso = figure.transform().Find("Hips/Spine/Chest/Torso")->gameObject().GetComponent<MeshRenderer>();
    for (int shirt = 0; shirt < look.ShirtCount(); ++shirt) {
        look.SetShirt(shirt);
        const bool longSleeves = looks.shirts[static_cast<size_t>(shirt)].sleeves == SleeveLength::Long;
        // Comparing two truth values tests both directions: a long sleeve has to share the torso's
        // material, and any other length must not. The line below asks the reverse of the skin
        // material.
        EXPECT_EQ(forearm->material == torso->material, longSleeves) << looks.shirts[static_cast<size_t>(shirt)].name;
        EXPECT_EQ(forearm->material == look.ActiveSkinMaterial(), !longSleeves);
        EXPECT_EQ(torso->material->color(), looks.shirts[static_cast<size_t>(shirt)].color);
    }
    for (int pants = 0; pants < look.PantsCount(); ++pants) {
        look.SetPants(pants);
        const bool shorts = looks.pants[static_cast<size_t>(pants)].length == PantsLength::Shorts;
        EXPECT_EQ(shin->material == look.ActiveSkinMaterial(), shorts) << looks.pants[static_cast<size_t>(pants)].name;
    }
    // A new skin tone reaches the bare shins and forearms too.
    look.SetShirt(0);
    // The check below needs entry 3 to be a pair of shorts, since longer legs would cover the shin
    // with the pants' material. The clothes go on before the skin changes, so SetSkin has to
    // redress parts that are already bare.
    look.SetPants(3);
    look.SetSkin(2);
    EXPECT_EQ(shin->material, look.ActiveSkinMaterial());
    EXPECT_EQ(look.ActiveSkinMaterial()->color(), looks.skins[2]);
}

TEST_F(CharacterFigureTest, AHatIsShownOnlyWhileChosen) {
    CharacterCustomization& look = Build(CharacterBody::Female);
    Transform* skull = look.transform().Find("Hips/Spine/Chest/Neck/Head/Skull");
    ASSERT_NE(skull, nullptr);
    // Hats are direct children of the skull and carry their preset's name, so they can be counted
    // without asking the component under test. A hat that can't be found counts as not shown.
    auto shownHats = [&] {
        int shown = 0;
        for (const HatPreset& hat : FigureLooks().hats) {
            Transform* t = skull->Find(hat.name);
            if (t != nullptr && t->gameObject().ActiveSelf()) ++shown;
        }
        return shown;
    };
    EXPECT_EQ(shownHats(), 0);
    look.SetHat(1);
    EXPECT_EQ(shownHats(), 1);
    EXPECT_TRUE(skull->Find(FigureLooks().hats[1].name)->gameObject().ActiveSelf());
    look.SetHat(-1);
    EXPECT_EQ(shownHats(), 0);
    look.SetHead(2);
    const HeadPreset& head = FigureLooks().heads[2];
    // The preset's width, height and depth become the skull's x, y and z scale unchanged, hence
    // the exact comparison.
    EXPECT_EQ(skull->LocalScale(), Vector3(head.width, head.height, head.depth));
}

// Everything a picture of the figure depends on, in order.
void Fingerprint(const Transform& t, std::vector<std::string>& out) {
    // One line per object, parent before children and children in order, so two figures match only
    // if their parts were also created in the same sequence. std::to_string prints six decimals,
    // so smaller differences go unseen.
    const Vector3 p = t.LocalPosition();
    const Quaternion q = t.LocalRotation();
    const Vector3 s = t.LocalScale();
    std::string line = t.gameObject().Name() + (t.gameObject().ActiveSelf() ? " on " : " off ") +
                       std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + " " +
                       std::to_string(q.x) + "," + std::to_string(q.y) + "," + std::to_string(q.z) + "," +
                       std::to_string(q.w) + " " + std::to_string(s.x) + "," + std::to_string(s.y) + "," +
                       std::to_string(s.z);
    if (const MeshRenderer* r = t.gameObject().GetComponent<MeshRenderer>()) {
        line += " mesh " + std::to_string(r->mesh->VertexCount()) + "/" + std::to_string(r->mesh->IndexCount());
        const Bounds b = r->mesh->GetBounds();
        line += " " + std::to_string(b.Min().x) + "," + std::to_string(b.Max().y) + "," + std::to_string(b.Max().z);
        // Part adds its renderers without a material, so a figure has to be dressed before this
        // walk. Hidden objects are visited as well and need a material just as much.
        const Color c = r->material->color();
        line += " colour " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    out.push_back(line);
    for (int i = 0; i < t.ChildCount(); ++i) Fingerprint(*t.GetChild(i), out);
}

TEST_F(CharacterFigureTest, AFigureBuiltTwiceIsTheSame) {
    for (CharacterBody body : {CharacterBody::Male, CharacterBody::Female}) {
        std::vector<std::string> first;
        std::vector<std::string> second;
        Fingerprint(BuildCharacterFigure(body).transform(), first);
        Fingerprint(BuildCharacterFigure(body).transform(), second);
        // Guards the comparison below, which two empty or nearly empty lists would also pass.
        EXPECT_GT(first.size(), FIGURE_JOINTS.size());
        EXPECT_EQ(first, second) << Describe(body);
    }
    // The two bodies differ.
    std::vector<std::string> male;
    std::vector<std::string> female;
    Fingerprint(BuildCharacterFigure(CharacterBody::Male).transform(), male);
    Fingerprint(BuildCharacterFigure(CharacterBody::Female).transform(), female);
    EXPECT_NE(male, female);
}

TEST_F(CharacterFigureTest, TheFigurePlaysItsStatesAndTheWakingEvent) {
    CharacterCustomization& look = Build(CharacterBody::Male);
    Animator& animator = *look.lodAnimators[0];
    Transform* hips = look.transform().Find("Hips");
    // A zero step applies the current pose without moving time on. The hips should then be near
    // 0.95, the standing height both bodies are built with.
    animator.Evaluate(0.0f);
    EXPECT_NEAR(hips->LocalPosition().y, 0.95f, 0.02f);
    animator.Play("Sitting Typing");
    animator.Evaluate(0.1f);
    EXPECT_LT(hips->LocalPosition().y, 0.6f);
    int wokeUp = 0;
    // The comparison adds 1 for the awaited event and 0 for any other, so unrelated events on the
    // same animator don't disturb the count.
    auto subscription = animator.onAnimationEvent.Subscribe([&](std::string_view name) { wokeUp += name == "WokeUp"; });
    animator.Play("Laying Sleeping");
    animator.Evaluate(0.1f);
    animator.SetTrigger("WakingUp");
    // A hundred steps of 0.05 make five seconds, enough to change state and reach the event. A
    // count of exactly one afterwards also rules out a repeat within that time.
    for (int i = 0; i < 100; ++i) animator.Evaluate(0.05f);
    EXPECT_TRUE(animator.IsInState("Waking Up"));
    EXPECT_EQ(wokeUp, 1);
    // The runner stands while the belt is still and runs once it moves.
    animator.SetTrigger("StartTreadmillGame");
    for (int i = 0; i < 20; ++i) animator.Evaluate(0.05f);
    EXPECT_TRUE(animator.IsInState("Treadmill Standing"));
    animator.SetFloat("RunSpeed", 1.5f);
    for (int i = 0; i < 20; ++i) animator.Evaluate(0.05f);
    EXPECT_TRUE(animator.IsInState("Running"));
    animator.SetTrigger("Trip");
    for (int i = 0; i < 10; ++i) animator.Evaluate(0.05f);
    EXPECT_TRUE(animator.IsInState("Tripping"));
    // RunSpeed is still 1.5 from above, so the figure has to return to running and not to standing
    // on the belt.
    animator.SetTrigger("EndTrip");
    for (int i = 0; i < 10; ++i) animator.Evaluate(0.05f);
    EXPECT_TRUE(animator.IsInState("Running"));
}

TEST_F(CharacterFigureTest, TheChestRisesWithTheInhaleRate) {
    CharacterCustomization& look = Build(CharacterBody::Female);
    Animator& animator = *look.lodAnimators[0];
    Transform* chest = look.transform().Find("Hips/Spine/Chest");
    animator.SetTrigger("StartMeditationGame");
    for (int i = 0; i < 30; ++i) animator.Evaluate(0.05f);
    EXPECT_TRUE(animator.IsInState("Meditating"));
    // Taken before InhaleRate is touched, so this depth is the baseline that the last check has to
    // come back to.
    const float exhaled = chest->LocalScale().z;
    float previous = exhaled;
    for (float rate : {0.3f, 0.55f, 0.8f, 1.0f}) {
        animator.SetFloat("InhaleRate", rate);
        // Each rate gets 1.5 seconds to settle before the chest is measured. The rates ascend and
        // each depth must beat the one before, so a chest that merely switched between two sizes
        // would fail.
        for (int i = 0; i < 30; ++i) animator.Evaluate(0.05f);
        EXPECT_GT(chest->LocalScale().z, previous) << "at " << rate;
        previous = chest->LocalScale().z;
    }
    animator.SetFloat("InhaleRate", 0.0f);
    for (int i = 0; i < 60; ++i) animator.Evaluate(0.05f);
    EXPECT_TRUE(animator.IsInState("Meditating"));
    EXPECT_NEAR(chest->LocalScale().z, exhaled, 0.02f);
}

}  // namespace
