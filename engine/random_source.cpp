#include "engine/random_source.h"

#include <chrono>
#include <exception>

namespace korvessa {
namespace {

// SplitMix64's finaliser: a bijection that spreads every input bit over the whole word.
constexpr std::uint64_t mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27U)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31U);
}

} // namespace

SystemRandomSource::SystemRandomSource() : SystemRandomSource(startingSeed()) {}

SystemRandomSource::SystemRandomSource(std::uint64_t seed, Clock clockReading)
    : engine(seed), clock(clockReading) {}

std::uint64_t SystemRandomSource::systemClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::uint64_t SystemRandomSource::systemEntropy() {
    std::random_device device;
    const auto high = static_cast<std::uint64_t>(device()) << 32U;
    return high | device();
}

std::uint64_t SystemRandomSource::startingSeed(Entropy entropy, Clock clockReading) {
    try {
        return mix(entropy()) ^ clockReading();
    } catch (const std::exception&) {
        // std::random_device reports a missing or failing source by throwing; the clock alone
        // still gives every start of the program its own draws.
        return mix(clockReading());
    }
}

double SystemRandomSource::nextRaw() {
    // XOR with a fixed key keeps the twister's output uniform; the top 53 bits make r.
    const std::uint64_t bits = engine() ^ key;
    return static_cast<double>(bits >> 11U) * 0x1.0p-53;
}

int SystemRandomSource::uniform(int lo, int hi) {
    return uniformFromRaw(nextRaw(), lo, hi);
}

void SystemRandomSource::reseed() {
    // The old key enters the mix, so a clock that has not moved still changes the key.
    key = mix(key ^ mix(clock()));
}

} // namespace korvessa
