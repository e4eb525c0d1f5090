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

Samples render(double seconds, const std::function<double(double t, int i)>& voice) {
    Samples out(static_cast<std::size_t>(seconds * SAMPLE_RATE));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(voice(static_cast<double>(i) / SAMPLE_RATE, static_cast<int>(i)));
    return out;
}

// Brief ramps at both ends so no effect starts or stops with a click.
void soften_edges(Samples& s, double in_seconds = 0.002, double out_seconds = 0.01) {
    const std::size_t in = static_cast<std::size_t>(in_seconds * SAMPLE_RATE);
    const std::size_t out = static_cast<std::size_t>(out_seconds * SAMPLE_RATE);
    for (std::size_t i = 0; i < std::min(in, s.size()); ++i) s[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < std::min(out, s.size()); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

Samples click_ok() {
    Samples s = render(0.09, [](double t, int) {
        double a = std::sin(TAU * 1180 * t) * pluck_env(t, 0.002, 0.014);
        double b = std::sin(TAU * 1770 * (t - 0.035)) * pluck_env(t - 0.035, 0.002, 0.016);
        return 0.5 * (a + b);
    });
    soften_edges(s);
    return s;
}

Samples click_fail() {
    OnePole tone(1400, SAMPLE_RATE);
    Samples s = render(0.26, [&tone](double t, int) {
        double f = t < 0.11 ? 190.0 : 140.0;
        double local = t < 0.11 ? t : t - 0.12;
        double env = local < 0 ? 0 : pluck_env(local, 0.004, 0.06);
        double square = std::sin(TAU * f * t) > 0 ? 1.0 : -1.0;
        return 0.32 * tone.low(square * env);
    });
    soften_edges(s);
    return s;
}

Samples tractor_engine() {
    // A slow diesel: one muffled bang per firing, over a low rumble.
    Rng rng(0xD1E5E1);
    OnePole thump(260, SAMPLE_RATE), rumble(120, SAMPLE_RATE);
    double phase = 0.0, firing = 0.0;
    const double length = 5.0;
    Samples s = render(length, [&](double t, int) {
        double rate = 9.0 + 3.0 * std::min(1.0, t / 0.8);
        firing += rate / SAMPLE_RATE;
        if (firing >= 1.0) firing -= 1.0;
        phase += 48.0 / SAMPLE_RATE;
        double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        double bang = std::exp(-firing * 7.0) * (rng.bipolar() * 0.8 + std::sin(TAU * 62 * firing / rate));
        double v = 0.75 * thump.low(bang) * 3.0 + 0.35 * rumble.low(saw);
        double fade = std::min({1.0, t / 0.25, (length - t) / 1.6});
        return 0.42 * v * fade;
    });
    soften_edges(s);
    return s;
}

Samples tractor_crash() {
    Rng rng(0xC4A54);
    OnePole body(900, SAMPLE_RATE), low(180, SAMPLE_RATE);
    Samples s = render(1.0, [&](double t, int) {
        double noise = rng.bipolar();
        double crunch = body.low(noise) * pluck_env(t, 0.002, 0.12) * 2.2;
        double boom = (low.low(noise) * 3.0 + std::sin(TAU * (70 - 25 * t) * t)) * pluck_env(t, 0.003, 0.18);
        double metal = (std::sin(TAU * 423 * t) + 0.7 * std::sin(TAU * 1131 * t) + 0.5 * std::sin(TAU * 1873 * t)) *
                       pluck_env(t - 0.03, 0.001, 0.22);
        double rattle = (t > 0.25 ? body.low(noise) * pluck_env(t - 0.25, 0.002, 0.05) * 1.5 : 0.0);
        return 0.42 * (crunch + boom * 0.8 + metal * 0.35 + rattle);
    });
    soften_edges(s);
    return s;
}

Samples clouds_rain() {
    // Played looping: the tail is cross-faded into the head so the loop has no seam.
    const double length = 3.0, overlap = 0.4;
    Rng rng(0x5A1D);
    OnePole hiss_lo(3200, SAMPLE_RATE), hiss_hi(300, SAMPLE_RATE);
    std::vector<double> drops_at;
    for (int i = 0; i < 70; ++i) drops_at.push_back(rng.uniform() * (length + overlap));
    std::sort(drops_at.begin(), drops_at.end());
    Rng pitch(0xD40F);
    std::vector<double> drop_hz;
    for (std::size_t i = 0; i < drops_at.size(); ++i) drop_hz.push_back(1800 + 2600 * pitch.uniform());
    Samples raw = render(length + overlap, [&](double t, int) {
        double hiss = hiss_hi.high(hiss_lo.low(rng.bipolar())) * 0.55;
        double drops = 0.0;
        for (std::size_t d = 0; d < drops_at.size(); ++d) {
            double dt = t - drops_at[d];
            if (dt >= 0 && dt < 0.03) drops += std::sin(TAU * drop_hz[d] * dt) * std::exp(-dt / 0.006) * 0.35;
        }
        return 0.5 * (hiss + drops);
    });
    const std::size_t n = static_cast<std::size_t>(length * SAMPLE_RATE);
    const std::size_t fade = raw.size() - n;
    Samples s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < fade; ++i) {
        double x = static_cast<double>(i) / fade;
        s[i] = static_cast<float>(raw[i] * std::sin(x * TAU / 4) + raw[n + i] * std::cos(x * TAU / 4));
    }
    return s;
}

Samples chisel() {
    Rng rng(0xC415E1);
    OnePole grit(5000, SAMPLE_RATE);
    Samples s = render(0.4, [&](double t, int) {
        double v = 0.0;
        for (double hit : {0.0, 0.13}) {
            double dt = t - hit;
            if (dt < 0) continue;
            double ring = std::sin(TAU * 2150 * dt) + 0.6 * std::sin(TAU * 3420 * dt) + 0.4 * std::sin(TAU * 5230 * dt);
            v += ring * pluck_env(dt, 0.0008, 0.045) * (hit > 0 ? 0.8 : 1.0);
            v += grit.high(rng.bipolar()) * pluck_env(dt, 0.0005, 0.008) * 1.5;
        }
        return 0.3 * v;
    });
    soften_edges(s);
    return s;
}

Samples rock_drop() {
    Rng rng(0x20C4);
    OnePole dull(400, SAMPLE_RATE), gravel(2500, SAMPLE_RATE);
    double phase = 0.0;
    Samples s = render(0.4, [&](double t, int) {
        phase += (45.0 + 80.0 * std::exp(-t / 0.04)) / SAMPLE_RATE;
        double thud = std::sin(TAU * phase) * pluck_env(t, 0.002, 0.08);
        double body = dull.low(rng.bipolar()) * pluck_env(t, 0.001, 0.03) * 3.0;
        double bits = t > 0.05 ? gravel.low(rng.bipolar()) * pluck_env(t - 0.05, 0.002, 0.03) * 0.6 : 0.0;
        return 0.6 * (thud + body + bits);
    });
    soften_edges(s);
    return s;
}

Samples shovel() {
    Rng rng(0x5407E1);
    OnePole scrape_lo(2200, SAMPLE_RATE), scrape_hi(600, SAMPLE_RATE), soil(350, SAMPLE_RATE);
    Samples s = render(0.5, [&](double t, int) {
        double noise = rng.bipolar();
        double swell = t < 0.22 ? std::sin(std::numbers::pi * t / 0.22) : 0.0;
        double scrape = scrape_hi.high(scrape_lo.low(noise)) * swell * (0.8 + 0.2 * std::sin(TAU * 31 * t)) * 1.6;
        double dump = t > 0.24 ? soil.low(noise) * pluck_env(t - 0.24, 0.004, 0.07) * 3.5 : 0.0;
        return 0.45 * (scrape + dump);
    });
    soften_edges(s);
    return s;
}

}  // namespace

void write_sounds(const std::filesystem::path& dir) {
    write_wav_mono(dir / "tractorengine.wav", tractor_engine());
    write_wav_mono(dir / "tractorcrash.wav", tractor_crash());
    write_wav_mono(dir / "cloudsrain.wav", clouds_rain());
    write_wav_mono(dir / "clickok.wav", click_ok());
    write_wav_mono(dir / "clickfail.wav", click_fail());
    write_wav_mono(dir / "sfx_chisel.wav", chisel());
    write_wav_mono(dir / "sfx_rock.wav", rock_drop());
    write_wav_mono(dir / "sfx_shovel.wav", shovel());
}

}  // namespace assetgen
