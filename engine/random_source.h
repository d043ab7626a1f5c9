#pragma once

#include <cstdint>
#include <random>

namespace korvessa {

// The one source of every random decision. Stages ask for whole numbers in a range; tests
// substitute a scripted source that decides each draw and checks its bounds.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A whole number from lo to hi (lo <= hi), each value equally likely.
    virtual int uniform(int lo, int hi) = 0;

    // Stirs a reading of the system clock into the generator's state.
    virtual void reseed() = 0;
};

// The game's mapping of a raw value r in [0, 1) to a draw: lo + floor((hi - lo + 1) * r),
// the product in double precision.
constexpr int uniformFromRaw(double r, int lo, int hi) {
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    // The product is never negative, so truncation is the floor; the sum is taken in 64 bits
    // so that the widest range cannot overflow on the way.
    return static_cast<int>(static_cast<long long>(lo) + static_cast<long long>(span * r));
}

// The production source: a standard 64-bit Mersenne Twister whose output is combined with a
// key that every reseed stirs the clock into. The twister's state is never replaced, so
// reseeds within one clock tick still lead to different draws.
class SystemRandomSource final : public RandomSource {
public:
    using Clock = std::uint64_t (*)();
    using Entropy = std::uint64_t (*)();

    SystemRandomSource(); // seeded from the system's entropy and the clock
    explicit SystemRandomSource(std::uint64_t seed, Clock clock = &systemClock);

    int uniform(int lo, int hi) override;
    void reseed() override;

    // A raw value in [0, 1) with 53 bits of precision.
    double nextRaw();

    static std::uint64_t systemClock();
    // 64 bits from std::random_device; throws where the system offers no entropy source.
    static std::uint64_t systemEntropy();
    // The starting seed: the entropy mixed with the clock, or the clock alone when the entropy
    // source fails, so that a machine without one still starts the program.
    static std::uint64_t startingSeed(Entropy entropy = &systemEntropy, Clock clock = &systemClock);

private:
    std::mt19937_64 engine;
    std::uint64_t key = 0;
    Clock clock;
};

} // namespace korvessa
