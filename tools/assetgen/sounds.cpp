// Sound effects, each synthesised from noise and sine partials.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "audio_writers.hpp"
#include "sounds.hpp"
#include "synth.hpp"

namespace assetgen {

namespace {

using Samples = std::vector<float>;

// Calls voice once per sample in rising order, so a voice may keep filters, phases and a noise
// generator in its captures and advance them one step per call. A fraction of a sample in the
// length is dropped.
Samples render(double seconds, const std::function<double(double t, int i)>& voice)
{
    Samples out(static_cast<std::size_t>(seconds * SAMPLE_RATE));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(voice(static_cast<double>(i) / SAMPLE_RATE, static_cast<int>(i)));
    return out;
}

// Brief ramps at both ends so no effect starts or stops with a click.
void soften_edges(Samples& s, double in_seconds = 0.003, double out_seconds = 0.008)
{
    const std::size_t in = static_cast<std::size_t>(in_seconds * SAMPLE_RATE);
    const std::size_t out = static_cast<std::size_t>(out_seconds * SAMPLE_RATE);
    // The min keeps a sound shorter than the ramp within its bounds. The first sample is
    // multiplied by 0, and the loop below does the same to the last one.
    for (std::size_t i = 0; i < std::min(in, s.size()); ++i)
        s[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < std::min(out, s.size()); ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Both sides must hold the same number of samples: loudness() sizes its loop by left and indexes
// right with it.
struct Stereo {
    Samples left, right;
};

// Loudness as the ear roughly hears it: the loudest 50 ms stretch, with the
// deep rumble below 60 Hz weighed less.
double loudness(const Stereo& s)
{
    // The filters carry state from sample to sample, so each side needs its own.
    OnePole cut_l(60, SAMPLE_RATE), cut_r(60, SAMPLE_RATE);
    std::vector<double> power(s.left.size());
    for (std::size_t i = 0; i < power.size(); ++i) {
        double l = cut_l.high(s.left[i]), r = cut_r.high(s.right[i]);
        power[i] = 0.5 * (l * l + r * r);
    }
    const std::size_t window = SAMPLE_RATE / 20;
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < power.size(); ++i) {
        // A running sum: the newest sample's power enters and the one that has left the window is
        // taken off, so each step costs the same whatever the window's length.
        sum += power[i];
        if (i >= window)
            sum -= power[i - window];
        // Until the window has filled, the mean is over the samples seen so far, so a sound
        // shorter than 50 ms is still measured by its own length.
        best = std::max(best, sum / static_cast<double>(std::min(i + 1, window)));
    }
    return std::sqrt(best);
}

// Every effect at one loudness; the rare peak above 0.8 is rounded off
// rather than clipped.
void normalise(Stereo& s)
{
    constexpr double TARGET = 0.16;
    // The floor keeps a silent sound from dividing by zero; its samples simply stay zero.
    const double gain = TARGET / std::max(1e-9, loudness(s));
    for (Samples* ch : {&s.left, &s.right})
        for (float& v : *ch) {
            double x = v * gain, m = std::abs(x);
            // The curve meets the straight line at 0.8 with the same slope and levels off towards
            // 0.99. A peak of 0.99, for example, becomes 0.8 + 0.19 * tanh(1), about 0.945.
            if (m > 0.8)
                x = std::copysign(0.8 + 0.19 * std::tanh((m - 0.8) / 0.19), x);
            v = static_cast<float>(x);
        }
}

Stereo centred(Samples s)
{
    soften_edges(s);
    return {s, s};
}

Samples click_ok()
{
    // A soft wooden tick: a damped knock with a little air on its front.
    Rng rng(0xC11C);
    OnePole air(3000, SAMPLE_RATE);
    return render(0.07, [&](double t, int) {
        double knock = (std::sin(TAU * 1320 * t) + 0.35 * std::sin(TAU * 2710 * t)) * pluck_env(t, 0.0015, 0.011);
        double tap = air.low(rng.bipolar()) * pluck_env(t, 0.0005, 0.003);
        return 0.5 * knock + 0.6 * tap;
    });
}

Samples click_fail()
{
    OnePole tone(1400, SAMPLE_RATE);
    Samples s = render(0.26, [&tone](double t, int) {
        double f = t < 0.11 ? 190.0 : 140.0;
        // The second buzz counts from 0.12 s, so between 0.11 and 0.12 s local is negative and the
        // envelope is 0: a 10 ms gap that parts the two notes. The filter still runs through it
        // and lets the first note die away smoothly.
        double local = t < 0.11 ? t : t - 0.12;
        double env = local < 0 ? 0 : pluck_env(local, 0.004, 0.06);
        double square = std::sin(TAU * f * t) > 0 ? 1.0 : -1.0;
        return 0.32 * tone.low(square * env);
    });
    return s;
}

Samples tractor_engine()
{
    // A slow diesel: one muffled bang per firing, over a low rumble.
    Rng rng(0xD1E5E1);
    OnePole thump(260, SAMPLE_RATE), rumble(120, SAMPLE_RATE);
    double phase = 0.0, firing = 0.0;
    // Long enough for a whole crossing (240 pixels at 30 frames a second).
    const double length = 8.5;
    Samples s = render(length, [&](double t, int) {
        double rate = 9.0 + 3.0 * std::min(1.0, t / 0.8);
        // The position within one firing, from 0 to 1, is summed step by step because the rate
        // climbs from 9 to 12 a second over the first 0.8 s.
        firing += rate / SAMPLE_RATE;
        if (firing >= 1.0)
            firing -= 1.0;
        phase += 48.0 / SAMPLE_RATE;
        double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        // Dividing firing by rate turns the position back into seconds since the bang: halfway at
        // 12 a second is about 0.042 s. The sine therefore restarts with each bang.
        double bang = std::exp(-firing * 7.0) * (rng.bipolar() * 0.8 + std::sin(TAU * 62 * firing / rate));
        double v = 0.75 * thump.low(bang) * 3.0 + 0.35 * rumble.low(saw);
        // The smallest of the three wins: a rise over 0.25 s, full level, then a fall over the
        // last 1.6 s, which starts at 6.9 s.
        double fade = std::min({1.0, t / 0.25, (length - t) / 1.6});
        return 0.42 * v * fade;
    });
    return s;
}

Samples tractor_crash()
{
    Rng rng(0xC4A54);
    OnePole body(900, SAMPLE_RATE), low(180, SAMPLE_RATE);
    Samples s = render(1.0, [&](double t, int) {
        double noise = rng.bipolar();
        double crunch = body.low(noise) * pluck_env(t, 0.002, 0.12) * 2.2;
        // The sine's pitch is the slope of (70 - 25t)t, which is 70 - 50t: it sinks from 70 Hz to
        // 20 Hz over the second.
        double boom = (low.low(noise) * 3.0 + std::sin(TAU * (70 - 25 * t) * t)) * pluck_env(t, 0.003, 0.18);
        double metal = (std::sin(TAU * 423 * t) + 0.7 * std::sin(TAU * 1131 * t) + 0.5 * std::sin(TAU * 1873 * t)) *
                       pluck_env(t - 0.03, 0.001, 0.22);
        double rattle = (t > 0.25 ? body.low(noise) * pluck_env(t - 0.25, 0.002, 0.05) * 1.5 : 0.0);
        return 0.42 * (crunch + boom * 0.8 + metal * 0.35 + rattle);
    });
    return s;
}

Samples clouds_rain(std::uint32_t seed)
{
    // Played looping: the tail is cross-faded into the head so the loop has no seam.
    const double length = 3.0, overlap = 0.4;
    Rng rng(seed);
    OnePole hiss_lo(3200, SAMPLE_RATE), hiss_hi(300, SAMPLE_RATE);
    std::vector<double> drops_at;
    for (int i = 0; i < 70; ++i)
        drops_at.push_back(rng.uniform() * (length + overlap));
    std::sort(drops_at.begin(), drops_at.end());
    // Pitches come from a generator of their own, so drawing them leaves the sequence used for
    // drop times and hiss untouched.
    Rng pitch(seed ^ 0xD40Fu);
    std::vector<double> drop_hz;
    for (std::size_t i = 0; i < drops_at.size(); ++i)
        drop_hz.push_back(1800 + 2600 * pitch.uniform());
    Samples raw = render(length + overlap, [&](double t, int) {
        double hiss = hiss_hi.high(hiss_lo.low(rng.bipolar())) * 0.55;
        double drops = 0.0;
        for (std::size_t d = 0; d < drops_at.size(); ++d) {
            double dt = t - drops_at[d];
            // After 0.03 s, five decay times, a drop is below 1% of its start and can be cut off
            // unheard.
            if (dt >= 0 && dt < 0.03)
                drops += std::sin(TAU * drop_hz[d] * dt) * std::exp(-dt / 0.006) * 0.35;
        }
        return 0.5 * (hiss + drops);
    });
    const std::size_t n = static_cast<std::size_t>(length * SAMPLE_RATE);
    const std::size_t fade = raw.size() - n;
    Samples s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    // At i = 0 the result is raw[n], the sample that follows raw[n - 1], which ends the loop; the
    // wrap thus continues the original sound. Sine and cosine weights keep the summed power of the
    // two unrelated stretches of noise steady, where straight-line weights would dip midway.
    for (std::size_t i = 0; i < fade; ++i) {
        double x = static_cast<double>(i) / fade;
        s[i] = static_cast<float>(raw[i] * std::sin(x * TAU / 4) + raw[n + i] * std::cos(x * TAU / 4));
    }
    return s;
}

Samples chisel()
{
    Rng rng(0xC415E1);
    OnePole grit(5000, SAMPLE_RATE);
    Samples s = render(0.4, [&](double t, int) {
        double v = 0.0;
        for (double hit : {0.0, 0.13}) {
            double dt = t - hit;
            if (dt < 0)
                continue;
            double ring = std::sin(TAU * 2150 * dt) + 0.6 * std::sin(TAU * 3420 * dt) + 0.4 * std::sin(TAU * 5230 * dt);
            v += ring * pluck_env(dt, 0.0008, 0.045) * (hit > 0 ? 0.8 : 1.0);
            v += grit.high(rng.bipolar()) * pluck_env(dt, 0.0005, 0.008) * 1.5;
        }
        return 0.3 * v;
    });
    return s;
}

Samples rock_drop()
{
    Rng rng(0x20C4);
    OnePole dull(400, SAMPLE_RATE), gravel(2500, SAMPLE_RATE);
    double phase = 0.0;
    Samples s = render(0.4, [&](double t, int) {
        // The pitch is added up sample by sample as it drops from 125 Hz towards 45 Hz; at 0.04 s
        // it is about 74 Hz.
        phase += (45.0 + 80.0 * std::exp(-t / 0.04)) / SAMPLE_RATE;
        double thud = std::sin(TAU * phase) * pluck_env(t, 0.002, 0.08);
        double body = dull.low(rng.bipolar()) * pluck_env(t, 0.001, 0.03) * 3.0;
        double bits = t > 0.05 ? gravel.low(rng.bipolar()) * pluck_env(t - 0.05, 0.002, 0.03) * 0.6 : 0.0;
        return 0.6 * (thud + body + bits);
    });
    return s;
}

Samples shovel()
{
    Rng rng(0x5407E1);
    OnePole scrape_lo(2200, SAMPLE_RATE), scrape_hi(600, SAMPLE_RATE), soil(350, SAMPLE_RATE);
    Samples s = render(0.5, [&](double t, int) {
        double noise = rng.bipolar();
        // Half a sine wave: the scrape is strongest at 0.11 s and gone at 0.22 s, shortly before
        // the soil lands at 0.24 s.
        double swell = t < 0.22 ? std::sin(std::numbers::pi * t / 0.22) : 0.0;
        double scrape = scrape_hi.high(scrape_lo.low(noise)) * swell * (0.8 + 0.2 * std::sin(TAU * 31 * t)) * 1.6;
        double dump = t > 0.24 ? soil.low(noise) * pluck_env(t - 0.24, 0.004, 0.07) * 3.5 : 0.0;
        return 0.45 * (scrape + dump);
    });
    return s;
}

}  // namespace

void write_sounds(const std::filesystem::path& dir)
{
    // The sound is taken by value, so normalise() works on the lambda's own copy.
    auto write = [&dir](const char* file, Stereo sound) {
        normalise(sound);
        write_wav_stereo(dir / file, sound.left, sound.right);
    };
    write("tractorengine.wav", centred(tractor_engine()));
    write("tractorcrash.wav", centred(tractor_crash()));
    // The rain loops: no fades, and each side its own drops for width.
    write("cloudsrain.wav", {clouds_rain(0x5A1D), clouds_rain(0x7E11)});
    write("clickok.wav", centred(click_ok()));
    write("clickfail.wav", centred(click_fail()));
    write("sfx_chisel.wav", centred(chisel()));
    write("sfx_rock.wav", centred(rock_drop()));
    write("sfx_shovel.wav", centred(shovel()));
}

}  // namespace assetgen
