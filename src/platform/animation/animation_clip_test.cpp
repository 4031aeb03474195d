/*
 * Checks track sampling, the mapping of playback time and the ordering of events, mostly with
 * tables of inputs and expected results. Clips and tracks are built by hand, without the JSON
 * loader, so each test decides for itself whether Prepare runs. Results of arithmetic are compared
 * within a tolerance, stored values exactly.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_clip.h"

using namespace Platform;

namespace {

AnimationTrack PositionTrack() {
    AnimationTrack track;
    track.joint = "Hips";
    track.property = AnimationProperty::Position;
    // The gaps differ, 1 second and then 2, so a blend that forgot to divide by the gap would fail
    // in the second one.
    track.keys = {{0, {0, 0, 0}}, {1, {2, 4, 0}}, {3, {2, 0, -6}}};
    return track;
}

AnimationTrack RotationTrack(Vector3 from, Vector3 to) {
    AnimationTrack track;
    track.joint = "Hips/Spine";
    track.property = AnimationProperty::Rotation;
    track.keys = {{0, from}, {1, to}};
    return track;
}

struct VectorCase {
    float time;
    Vector3 expected;
};

TEST(AnimationTrack, PositionsAreExactAtKeysAndLinearBetweenThem) {
    const AnimationTrack track = PositionTrack();
    // At 2.5 the fraction is (2.5 - 1) / 2 = 0.75, which takes y from 4 to 1 and z from 0 to -4.5.
    const VectorCase cases[] = {
        {-1.0f, {0, 0, 0}},   // before the first key: the first value
        {0.0f, {0, 0, 0}},    {0.5f, {1, 2, 0}}, {1.0f, {2, 4, 0}},
        {2.0f, {2, 2, -3}},   // halfway between keys a second apart from the last
        {2.5f, {2, 1, -4.5f}}, {3.0f, {2, 0, -6}},
        {7.0f, {2, 0, -6}},   // after the last key: the last value
    };
    for (const VectorCase& c : cases) {
        const Vector3 v = track.SampleVector(c.time);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << "at " << c.time;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << "at " << c.time;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << "at " << c.time;
    }
}

TEST(AnimationTrack, ASingleKeyHoldsItsValue) {
    AnimationTrack track;
    track.property = AnimationProperty::Scale;
    track.keys = {{0.5f, {2, 3, 4}}};
    // The times fall before, on and after the key, so both end branches of the sampling are
    // reached.
    for (float t : {0.0f, 0.5f, 9.0f}) EXPECT_EQ(track.SampleVector(t), Vector3(2, 3, 4));
}

struct RotationCase {
    Vector3 from, to;
    float time;
    Vector3 expectedEuler;
};

TEST(AnimationTrack, RotationsTurnByTheShortArcBetweenKeys) {
    const RotationCase cases[] = {
        {{0, 0, 0}, {0, 90, 0}, 0.0f, {0, 0, 0}},
        {{0, 0, 0}, {0, 90, 0}, 0.5f, {0, 45, 0}},
        {{0, 0, 0}, {0, 90, 0}, 1.0f, {0, 90, 0}},
        {{0, 0, 0}, {40, 0, 0}, 0.25f, {10, 0, 0}},
        // Authored across the wrap: through 0, not the long way through 180.
        {{0, 350, 0}, {0, 10, 0}, 0.5f, {0, 0, 0}},
        {{0, 0, -30}, {0, 0, 30}, 0.5f, {0, 0, 0}},
    };
    for (const RotationCase& c : cases) {
        AnimationClip clip;
        clip.length = 1;
        clip.tracks.push_back(RotationTrack(c.from, c.to));
        // Must be sampled before Prepare: the rotation cache is still empty, so this goes through
        // the conversion of keys during sampling.
        const Quaternion handBuilt = clip.tracks[0].SampleRotation(c.time);
        clip.Prepare();
        const Quaternion prepared = clip.tracks[0].SampleRotation(c.time);
        const Quaternion expected = Quaternion::Euler(c.expectedEuler);
        // Compared by angle, not by component, because a quaternion and its negation stand for the
        // same rotation.
        EXPECT_LT(Quaternion::Angle(prepared, expected), 0.01f) << "at " << c.time;
        EXPECT_LT(Quaternion::Angle(handBuilt, prepared), 0.001f) << "a clip not yet prepared samples the same";
    }
}

struct TimeCase {
    bool loop;
    double playback;
    float expected;
};

TEST(AnimationClip, PlaybackTimeWrapsWhenLoopingAndHoldsOtherwise) {
    // All cases use a length of 2. Looping, 1001.25 is 500 whole rounds plus 1.25, and 4.0 lands
    // on 0; without looping, 2.0 stays at the end.
    const TimeCase cases[] = {
        {true, 0.0, 0.0f},   {true, 0.5, 0.5f},  {true, 2.5, 0.5f}, {true, 4.0, 0.0f},
        {true, -0.5, 1.5f},  {true, 1001.25, 1.25f},
        {false, 0.5, 0.5f},  {false, 2.0, 2.0f}, {false, 2.5, 2.0f}, {false, -1.0, 0.0f},
    };
    for (const TimeCase& c : cases) {
        AnimationClip clip;
        clip.length = 2;
        clip.loop = c.loop;
        EXPECT_NEAR(clip.LocalTime(c.playback), c.expected, 1e-4f) << (c.loop ? "looping " : "clamped ") << c.playback;
    }
}

TEST(AnimationClip, ALoopingClipOfNoLengthIsAStillPose) {
    AnimationClip clip;
    clip.loop = true;
    clip.length = 0;
    EXPECT_FALSE(clip.Loops());
    // Loops is false, so the time is clamped to [0, 0] and never reaches a remainder by zero.
    EXPECT_EQ(clip.LocalTime(3.0), 0.0f);
}

TEST(AnimationClip, PrepareOrdersEventsByTime) {
    AnimationClip clip;
    clip.length = 1;
    clip.events = {{0.75f, "c"}, {0.25f, "a"}, {0.5f, "b"}};
    clip.Prepare();
    ASSERT_EQ(clip.events.size(), 3u);
    EXPECT_EQ(clip.events[0].name, "a");
    EXPECT_EQ(clip.events[1].name, "b");
    EXPECT_EQ(clip.events[2].name, "c");
}

}  // namespace
