#pragma once

#include "engine/random_source.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvessa::test {

// One expected call on the random source: a draw with its bounds and the value to return,
// or a reseed.
struct Step {
    bool isReseed = false;
    int lo = 0;
    int hi = 0;
    int value = 0;

    friend bool operator==(const Step&, const Step&) = default;
};

inline Step draw(int lo, int hi, int value) {
    return {.lo = lo, .hi = hi, .value = value};
}
inline Step reseed() {
    return {.isReseed = true};
}

// Builds one script out of pieces, so a sheet's draws can be written stage by stage.
std::vector<Step> script(std::initializer_list<std::vector<Step>> pieces);

// The name stage's six calls: a reseed and two syllable draws per word.
std::vector<Step> nameSteps(int first1, int second1, int first2, int second2);

std::string describe(const Step& step);

// A random source that plays a script: every call must match the next step, in order and
// bounds, or the test fails. A mismatch or an exhausted script returns lo so the run ends
// safely while the failure is reported.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<Step> steps);
    ~ScriptedRandom() override;

    int uniform(int lo, int hi) override;
    void reseed() override;

    // True when every step has been played; the destructor reports steps left unplayed.
    bool finished() const { return position == steps.size(); }

private:
    const Step* next(const Step& actual);

    std::vector<Step> steps;
    std::size_t position = 0;
    bool derailed = false; // a call went off the script; later calls report nothing more
};

// Wraps a real source and keeps every call, to count and bound the draws of a real run.
class RecordingRandom final : public RandomSource {
public:
    explicit RecordingRandom(RandomSource& source) : inner(source) {}

    int uniform(int lo, int hi) override;
    void reseed() override;

    const std::vector<Step>& steps() const { return recorded; }
    std::size_t drawCount() const;

private:
    RandomSource& inner;
    std::vector<Step> recorded;
};

} // namespace korvessa::test
