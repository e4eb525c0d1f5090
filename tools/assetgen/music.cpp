// "Farmer Charm": the looping background tune, rendered from note lists.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio_writers.hpp"
#include "sounds.hpp"
#include "synth.hpp"

namespace assetgen {

namespace {

constexpr double BPM = 120.0;
constexpr double BEAT = 60.0 / BPM;
constexpr int BEATS_PER_BAR = 4;

struct Note {
    double beat;    // start, in beats from the top of the section
    double length;  // in beats
    int midi;       // -1 for a rest
};

int parse_pitch(const std::string& name)
{
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name == "r")
        return -1;
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note " + name);
    int semitone = offsets[name[0] - 'A'];
    std::size_t pos = 1;
    if (pos < name.size() && name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (pos < name.size() && name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    int octave = std::stoi(name.substr(pos));
    return 12 * (octave + 1) + semitone;
}

// "B4:1.5 A4:.5 | G4:1": pitch:beats, bars marked with '|' for the reader only.
std::vector<Note> parse_line(std::string text, double start_beat)
{
    std::replace(text.begin(), text.end(), '|', ' ');
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    double beat = start_beat;
    while (in >> token) {
        std::size_t colon = token.find(':');
        if (colon == std::string::npos)
            throw std::invalid_argument("bad token " + token);
        double length = std::stod(token.substr(colon + 1));
        notes.push_back({beat, length, parse_pitch(token.substr(0, colon))});
        beat += length;
    }
    return notes;
}

const char* const MELODY_A =
    "B4:1.5 A4:.5 G4:1 D4:1 | E4:1 G4:1 C5:1.5 B4:.5 | B4:1 A4:.5 G4:.5 D5:2 | A4:1 F#4:1 D4:1 E4:.5 F#4:.5 |"
    "G4:1.5 A4:.5 B4:1 G4:1 | C5:1 E5:1 D5:1 C5:1 | B4:1 A4:1 F#4:1 A4:1 |";
const char* const MELODY_A_END = "G4:2 r:1 D4:1";  // the pick-up leads into the next part
const char* const MELODY_B =
    "B4:1 E5:1 E5:1 D5:.5 C5:.5 | C5:1 G4:1 E4:1 G4:1 | D5:1.5 B4:.5 G4:1 B4:1 | A4:2 F#4:1 A4:1 |"
    "G4:1 B4:1 E5:1.5 D5:.5 | C5:1 E5:1 G5:1 E5:1 | D5:1 C5:1 B4:1 A4:1 | F#4:1 A4:1 C5:1 A4:1";

struct Chord {
    int bass_root, bass_fifth;
    int tones[3];
};
constexpr Chord G_MAJ{43, 50, {55, 59, 62}};
constexpr Chord C_MAJ{48, 43, {55, 60, 64}};
constexpr Chord D_MAJ{38, 45, {54, 57, 62}};
constexpr Chord E_MIN{40, 47, {55, 59, 64}};
constexpr Chord D_SEV{38, 45, {54, 57, 60}};

const Chord* const PROGRESSION[] = {
    &G_MAJ, &C_MAJ, &G_MAJ, &D_MAJ, &G_MAJ, &C_MAJ, &D_MAJ, &G_MAJ,  // A
    &E_MIN, &C_MAJ, &G_MAJ, &D_MAJ, &E_MIN, &C_MAJ, &D_MAJ, &D_SEV,  // B
    &G_MAJ, &C_MAJ, &G_MAJ, &D_MAJ, &G_MAJ, &C_MAJ, &D_MAJ, &G_MAJ,  // A with the bell
    &E_MIN, &C_MAJ, &G_MAJ, &D_MAJ, &E_MIN, &C_MAJ, &D_MAJ, &D_SEV,  // B with the bell, back to the top
};
constexpr int BARS = static_cast<int>(sizeof(PROGRESSION) / sizeof(PROGRESSION[0]));

// The loop is rendered into a ring: sound that rings past the end wraps to
// the start, so the tune loops without a seam.
class Ring {
public:
    explicit Ring(std::size_t length) : left(length, 0.0), right(length, 0.0) {}
    void add(double start_seconds, const std::vector<double>& voice, double pan, double gain)
    {
        const std::size_t n = left.size();
        const double l = gain * std::cos((pan + 1.0) * TAU / 8.0), r = gain * std::sin((pan + 1.0) * TAU / 8.0);
        std::size_t pos = static_cast<std::size_t>(std::lround(start_seconds * SAMPLE_RATE)) % n;
        for (double v : voice) {
            left[pos] += v * l;
            right[pos] += v * r;
            if (++pos == n)
                pos = 0;
        }
    }
    std::vector<double> left, right;
};

std::size_t samples_for(double seconds)
{
    return static_cast<std::size_t>(seconds * SAMPLE_RATE);
}

// A soft whistle: sine with a little second and third harmonic and a late vibrato.
std::vector<double> whistle(double hz, double seconds)
{
    std::vector<double> v(samples_for(seconds + 0.15));
    double phase = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double env = std::min(1.0, t / 0.025) * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.035));
        env *= 0.8 + 0.2 * std::exp(-t / 0.25);
        double vib = t > 0.18 ? 0.005 * std::sin(TAU * 5.3 * t) * std::min(1.0, (t - 0.18) / 0.2) : 0.0;
        phase += hz * (1.0 + vib) / SAMPLE_RATE;
        double p = TAU * phase;
        v[i] = env * (std::sin(p) + 0.22 * std::sin(2 * p) + 0.08 * std::sin(3 * p));
    }
    return v;
}

// Plucked string (Karplus-Strong) for the guitar-like accompaniment. The
// loop's averaging filter adds half a sample of delay and an all-pass adds
// the remaining fraction, so the strings stay in tune with the whistle.
std::vector<double> pluck(double hz, double seconds, std::uint32_t seed)
{
    const double period = SAMPLE_RATE / hz - 0.5;
    const std::size_t whole = static_cast<std::size_t>(period - 0.1);
    const double frac = period - static_cast<double>(whole);
    const double c = (1.0 - frac) / (1.0 + frac);
    Rng rng(seed);
    OnePole soften(2500, SAMPLE_RATE);
    std::vector<double> v(samples_for(seconds));
    double lp_prev = 0.0, ap_prev = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i < whole) {
            v[i] = soften.low(rng.bipolar());
            continue;
        }
        double lp = 0.996 * 0.5 * (v[i - whole] + (i > whole ? v[i - whole - 1] : 0.0));
        double ap = c * lp + lp_prev - c * ap_prev;
        lp_prev = lp;
        ap_prev = ap;
        v[i] = ap;
    }
    const std::size_t fade = samples_for(0.05);
    for (std::size_t i = 0; i < fade && i < v.size(); ++i)
        v[v.size() - 1 - i] *= static_cast<double>(i) / fade;
    return v;
}

std::vector<double> bass(double hz, double seconds)
{
    std::vector<double> v(samples_for(seconds + 0.08));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double env =
            std::min(1.0, t / 0.008) * std::exp(-t / 0.45) * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.02));
        double p = TAU * hz * t;
        v[i] = env * (std::sin(p) + 0.3 * std::sin(2 * p) + 0.1 * std::sin(3 * p));
    }
    return v;
}

// A small bell an octave above the tune in the second half.
std::vector<double> bell(double hz)
{
    std::vector<double> v(samples_for(0.9));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        v[i] = std::min(1.0, t / 0.002) * (std::sin(TAU * hz * t) * std::exp(-t / 0.3) +
                                           0.4 * std::sin(TAU * hz * 2.76 * t) * std::exp(-t / 0.08) +
                                           0.2 * std::sin(TAU * hz * 5.4 * t) * std::exp(-t / 0.03));
    }
    return v;
}

std::vector<double> kick()
{
    std::vector<double> v(samples_for(0.22));
    double phase = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        phase += (48.0 + 70.0 * std::exp(-t / 0.03)) / SAMPLE_RATE;
        v[i] = std::sin(TAU * phase) * std::min(1.0, t / 0.002) * std::exp(-t / 0.07);
    }
    return v;
}

std::vector<double> shaker(std::uint32_t seed)
{
    Rng rng(seed);
    OnePole bright(4500, SAMPLE_RATE);
    std::vector<double> v(samples_for(0.09));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        v[i] = bright.high(rng.bipolar()) * std::min(1.0, t / 0.012) * std::exp(-t / 0.025);
    }
    return v;
}

std::vector<double> clap(std::uint32_t seed)
{
    Rng rng(seed);
    OnePole lo(2400, SAMPLE_RATE), hi(700, SAMPLE_RATE);
    std::vector<double> v(samples_for(0.18));
    for (std::size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double env = std::exp(-t / 0.05) + (t < 0.02 ? 0.6 * std::exp(-std::fmod(t, 0.007) / 0.002) : 0.0);
        v[i] = hi.high(lo.low(rng.bipolar())) * env;
    }
    return v;
}

}  // namespace

void write_music(const std::filesystem::path& file)
{
    const double bar_seconds = BEATS_PER_BAR * BEAT;
    const double loop_seconds = BARS * bar_seconds;
    Ring ring(samples_for(loop_seconds));

    // Melody: A B A B, 32 bars (64 seconds); the last B's seventh chord leads
    // back to the top, and the second half adds a bell an octave above.
    std::vector<Note> melody;
    auto append = [&melody](const std::string& text, double bar) {
        for (const Note& n : parse_line(text, bar * BEATS_PER_BAR))
            melody.push_back(n);
    };
    for (int half = 0; half < 2; ++half) {
        append(std::string(MELODY_A) + MELODY_A_END, 16 * half);
        append(MELODY_B, 16 * half + 8);
    }
    for (const Note& n : melody) {
        if (n.midi < 0)
            continue;
        ring.add(n.beat * BEAT, whistle(note_hz(n.midi), n.length * BEAT * 0.92), -0.15, 0.26);
        if (n.beat >= 16 * BEATS_PER_BAR)
            ring.add(n.beat * BEAT, bell(note_hz(n.midi + 12)), 0.45, 0.07);
    }

    std::uint32_t seed = 1;
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = *PROGRESSION[bar];
        const double t0 = bar * bar_seconds;
        const bool middle = bar % 16 >= 8;
        // Oom-pah bass.
        ring.add(t0, bass(note_hz(chord.bass_root), 1.6 * BEAT), 0.0, 0.30);
        ring.add(t0 + 2 * BEAT, bass(note_hz(chord.bass_fifth), 1.6 * BEAT), 0.0, 0.24);
        // Broken chords in eighths.
        static const int plain[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        static const int rolling[8] = {0, 2, 1, 2, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            int tone = chord.tones[(middle ? rolling : plain)[e]];
            double gain = e % 2 == 0 ? 0.16 : 0.11;
            ring.add(t0 + e * BEAT / 2, pluck(note_hz(tone), 1.0, seed++), 0.35, gain);
        }
        // Light percussion.
        ring.add(t0, kick(), 0.0, 0.32);
        ring.add(t0 + 2 * BEAT, kick(), 0.0, 0.26);
        for (int e = 1; e < 8; e += 2)
            ring.add(t0 + e * BEAT / 2, shaker(seed++), 0.5, 0.05);
        if (middle)
            for (int b : {1, 3})
                ring.add(t0 + b * BEAT, clap(seed++), -0.3, 0.09);
    }

    // A soft ping-pong echo. Run twice round the loop so the echo's state at
    // the start matches its state at the end.
    const std::size_t n = ring.left.size();
    const std::size_t delay = samples_for(BEAT * 0.75);
    std::vector<double> echo_l(delay, 0.0), echo_r(delay, 0.0);
    std::vector<float> left(n), right(n);
    std::size_t e = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            double dl = echo_l[e], dr = echo_r[e];
            echo_l[e] = ring.left[i] + dr * 0.35;
            echo_r[e] = ring.right[i] + dl * 0.35;
            e = e + 1 == delay ? 0 : e + 1;
            if (pass == 1) {
                left[i] = static_cast<float>(ring.left[i] + 0.22 * dr);
                right[i] = static_cast<float>(ring.right[i] + 0.22 * dl);
            }
        }

    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    const float scale = peak > 0.0f ? 0.8f / peak : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        left[i] *= scale;
        right[i] *= scale;
    }
    write_ogg_stereo(file, left, right);
}

}  // namespace assetgen
