/*
 * Scripted random sources for tests. ScriptedRandom replays a list of steps, checking the kind and
 * bounds of each call against the next step and returning its value. The first mismatch or call
 * past the end reports one failure and derails it, after which every call returns lo. The
 * destructor fails the test if steps are left unplayed. RecordingRandom forwards calls to another
 * source and logs each one with the value returned.
 */
#include "tests/scripted_random.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace korvessa::test {

std::vector<Step> script(std::initializer_list<std::vector<Step>> pieces) {
    std::vector<Step> steps;
    for (const auto& piece : pieces) {
        steps.insert(steps.end(), piece.begin(), piece.end());
    }
    return steps;
}

// Each word is a reseed followed by a first and a second syllable draw, both from 1 to 30.
std::vector<Step> nameSteps(int first1, int second1, int first2, int second2) {
    return {reseed(), draw(1, 30, first1), draw(1, 30, second1),
            reseed(), draw(1, 30, first2), draw(1, 30, second2)};
}

std::string describe(const Step& step) {
    if (step.isReseed) {
        return "reseed()";
    }
    return "uniform(" + std::to_string(step.lo) + ", " + std::to_string(step.hi) + ")";
}

ScriptedRandom::ScriptedRandom(std::vector<Step> script) : steps(std::move(script)) {}

ScriptedRandom::~ScriptedRandom() {
    // A derailed run has already reported its failure, so only a clean run with leftover steps is
    // flagged here.
    EXPECT_TRUE(derailed || finished())
        << "the run made " << position << " of " << steps.size()
        << " scripted calls; next expected: "
        << (finished() ? std::string("none") : describe(steps[position]));
}

const Step* ScriptedRandom::next(const Step& actual) {
    if (derailed) {
        return nullptr;
    }
    if (finished()) {
        derailed = true;
        ADD_FAILURE() << "call " << position + 1 << " is " << describe(actual)
                      << ", past the end of the script";
        return nullptr;
    }
    // Only the kind and the bounds must match; the scripted value is what gets returned.
    const Step& expected = steps[position];
    if (expected.isReseed != actual.isReseed || expected.lo != actual.lo ||
        expected.hi != actual.hi) {
        ADD_FAILURE() << "call " << position + 1 << " is " << describe(actual) << ", expected "
                      << describe(expected);
        // Stop playing: every later call would only repeat the mismatch.
        derailed = true;
        return nullptr;
    }
    ++position;
    return &expected;
}

int ScriptedRandom::uniform(int lo, int hi) {
    // A derailed or exhausted script answers lo.
    const Step* step = next(draw(lo, hi, 0));
    if (step == nullptr) {
        return lo;
    }
    EXPECT_TRUE(step->value >= lo && step->value <= hi)
        << "scripted value " << step->value << " lies outside " << describe(*step);
    // An out-of-range scripted value fails the check but is still clamped, so the caller stays
    // within bounds; scripting 31 for 1 to 30 returns 30.
    return std::clamp(step->value, lo, hi);
}

void ScriptedRandom::reseed() {
    next(test::reseed());
}

int RecordingRandom::uniform(int lo, int hi) {
    const int value = inner.uniform(lo, hi);
    // Logs the value the inner source actually returned.
    recorded.push_back(draw(lo, hi, value));
    return value;
}

void RecordingRandom::reseed() {
    inner.reseed();
    recorded.push_back(test::reseed());
}

std::size_t RecordingRandom::drawCount() const {
    // Reseeds are logged but not counted as draws.
    return static_cast<std::size_t>(
        std::ranges::count_if(recorded, [](const Step& step) { return !step.isReseed; }));
}

} // namespace korvessa::test
