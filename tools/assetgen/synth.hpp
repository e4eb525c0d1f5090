// Small deterministic synthesis helpers shared by the effects and the music.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace assetgen {

constexpr double TAU = 2.0 * std::numbers::pi;

// xorshift: the same noise on every machine and every run.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform() { return (next() >> 8) / 16777216.0; }  // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }       // [-1, 1)

private:
    std::uint32_t state_;
};

// One-pole low-pass; high() gives the complementary high-pass.
class OnePole {
public:
    OnePole(double cutoff_hz, double rate) : a_(1.0 - std::exp(-TAU * cutoff_hz / rate)) {}
    double low(double x) { return y_ += a_ * (x - y_); }
    double high(double x) { return x - low(x); }

private:
    double a_;
    double y_ = 0.0;
};

inline double note_hz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Attack then exponential decay; t in seconds.
inline double pluck_env(double t, double attack, double decay)
{
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

}  // namespace assetgen
