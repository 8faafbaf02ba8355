// soundsynth: makes the game's two shipped sounds at build time, so the installation carries real
// sound without a recorded file in the repository: the background music (a loop of plucked
// strings in a pentatonic mode over a bass and a soft drone, some 46 s) and the button click (a
// short wooden tick). Both are synthesised from fixed note lists and a fixed noise seed, so every
// build writes the same samples, and encoded as mono MP3 through LAME under the names the game
// plays them by.
//
// Usage: soundsynth --music bgm.mp3 --click button.mp3
#include <CLI/CLI.hpp>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100; // samples per second
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// A fixed linear congruential source: the same noise in every build.
class Noise
{
public:
    explicit Noise(uint32_t seed) : m_State(seed) {}
    // Uniform in [-1, 1).
    float Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        return static_cast<float>(m_State >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t m_State;
};

double NoteFrequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A plucked string (Karplus-Strong): a burst of noise circulating through a delay line of one
// period, averaged and damped a little on each pass. `brightness` 0..1 keeps more of the
// pluck's overtones; `seconds` is how long it rings before it is cut with a short fade.
void Pluck(Samples& out, size_t start, int midi, double seconds, float gain, float brightness, Noise& noise)
{
    const double frequency = NoteFrequency(midi);
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / frequency)));
    std::vector<float> line(period);
    float previous = 0.0f;
    for (float& v : line) {
        // Low-passed noise: a softer pluck than white noise.
        const float n = noise.Next();
        previous = previous + (n - previous) * (0.35f + 0.6f * brightness);
        v = previous;
    }
    const size_t length = static_cast<size_t>(seconds * kRate);
    const size_t fade = kRate / 50; // 20 ms
    const float damping = 0.4985f + 0.0012f * brightness;
    size_t at = 0;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const size_t next = (at + 1) % period;
        const float sample = line[at];
        line[at] = (line[at] + line[next]) * damping;
        at = next;
        float envelope = 1.0f;
        if (i + fade > length) {
            envelope = static_cast<float>(length - i) / static_cast<float>(fade);
        }
        out[start + i] += sample * gain * envelope;
    }
}

// A soft sustained tone: two slightly detuned sines with slow attack and release.
void Drone(Samples& out, size_t start, int midi, double seconds, float gain)
{
    const double frequency = NoteFrequency(midi);
    const size_t length = static_cast<size_t>(seconds * kRate);
    const double attack = 0.8 * kRate, release = 1.2 * kRate;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double envelope = 1.0;
        if (i < attack) {
            envelope = i / attack;
        } else if (i + release > length) {
            envelope = (length - i) / release;
        }
        const double v = std::sin(2 * kPi * frequency * t) + 0.6 * std::sin(2 * kPi * frequency * 1.003 * t) +
                         0.2 * std::sin(2 * kPi * frequency * 2.0 * t);
        out[start + i] += static_cast<float>(v / 1.8 * envelope * gain);
    }
}

// A small wooden knock: a falling sine with a quick decay over a click of noise.
void Knock(Samples& out, size_t start, double fromHz, double toHz, double decaySeconds, float gain, Noise& noise)
{
    const size_t length = static_cast<size_t>(decaySeconds * 6 * kRate);
    double phase = 0.0;
    float noisy = 0.0f;
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = toHz + (fromHz - toHz) * std::exp(-t / (decaySeconds * 0.7));
        phase += 2 * kPi * frequency / kRate;
        const double body = std::sin(phase) * std::exp(-t / decaySeconds);
        noisy += (noise.Next() - noisy) * 0.5f;
        const double transient = noisy * std::exp(-t / 0.0015);
        out[start + i] += static_cast<float>((0.85 * body + 0.5 * transient) * gain);
    }
}

// Scales the samples so the loudest one reaches `peak`.
void Normalise(Samples& samples, float peak)
{
    float loudest = 0.0f;
    for (float v : samples) {
        loudest = std::max(loudest, std::fabs(v));
    }
    if (loudest > 0.0f) {
        for (float& v : samples) {
            v *= peak / loudest;
        }
    }
}

// The music: 16 bars of 4/4 at 84 beats a minute in the gong mode on D (D E F# A B). A melody of
// plucked notes, a bass on the first and third beats, a drone that follows the bass line every
// two bars, and a knock on each bar's last beat. What rings past the end is folded back onto the
// start, so the loop joins without a seam.
Samples Music()
{
    constexpr double kBeat = 60.0 / 84.0; // seconds
    constexpr int kBars = 16;
    const size_t loop = static_cast<size_t>(kBars * 4 * kBeat * kRate);
    Samples out(loop + 4 * kRate, 0.0f);
    Noise noise(20260101u);
    auto at = [&](double beats) { return static_cast<size_t>(beats * kBeat * kRate); };

    // Melody: MIDI note and length in beats; 0 is a rest. Four phrases of four bars.
    struct Note
    {
        int midi;
        double beats;
    };
    const std::vector<Note> melody = {
        // Phrase 1: rising from the tonic.
        {74, 1},
        {76, 0.5},
        {78, 0.5},
        {81, 1.5},
        {78, 0.5},
        {76, 1},
        {74, 1},
        {71, 1},
        {74, 1},
        {76, 2},
        {0, 1},
        {78, 0.5},
        {76, 0.5},
        {74, 3},
        {0, 1},
        // Phrase 2: the answer, higher.
        {81, 1},
        {83, 0.5},
        {81, 0.5},
        {78, 1},
        {76, 1},
        {78, 1.5},
        {81, 0.5},
        {83, 1},
        {86, 1},
        {83, 1},
        {81, 1},
        {78, 1},
        {76, 1},
        {78, 3},
        {0, 1},
        // Phrase 3: a turn in the middle register.
        {76, 0.5},
        {78, 0.5},
        {76, 0.5},
        {74, 0.5},
        {71, 1},
        {69, 1},
        {71, 1},
        {74, 1},
        {76, 1.5},
        {78, 0.5},
        {81, 2},
        {78, 1},
        {76, 1},
        {74, 1},
        {71, 1},
        {0, 2},
        // Phrase 4: home.
        {74, 1},
        {78, 1},
        {81, 1.5},
        {83, 0.5},
        {81, 1},
        {78, 1},
        {76, 1},
        {78, 1},
        {76, 1.5},
        {74, 0.5},
        {71, 1},
        {69, 1},
        {74, 3},
        {0, 1},
    };
    double beat = 0.0;
    for (const Note& n : melody) {
        if (n.midi > 0) {
            Pluck(out, at(beat), n.midi, std::max(1.2, n.beats * kBeat * 1.6), 0.55f, 0.7f, noise);
        }
        beat += n.beats;
    }
    // Bass and drone, two bars to a chord root: D, B, G, A, repeated.
    const int roots[] = {50, 47, 43, 45};
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = roots[(bar / 2) % 4];
        Pluck(out, at(bar * 4.0), root, 1.8, 0.5f, 0.3f, noise);
        Pluck(out, at(bar * 4.0 + 2.0), root + 7, 1.6, 0.35f, 0.3f, noise);
        if (bar % 2 == 0) {
            Drone(out, at(bar * 4.0), root + 12, 8 * kBeat + 0.8, 0.07f);
        }
        Knock(out, at(bar * 4.0 + 3.0), 700.0, 420.0, 0.018, 0.16f, noise);
    }
    // Fold the tail into the start.
    for (size_t i = loop; i < out.size(); ++i) {
        out[i - loop] += out[i];
    }
    out.resize(loop);
    Normalise(out, 0.7f);
    return out;
}

// The click: a 60 ms tick.
Samples Click()
{
    Samples out(static_cast<size_t>(0.06 * kRate), 0.0f);
    Noise noise(20260102u);
    Knock(out, 0, 1900.0, 1250.0, 0.006, 1.0f, noise);
    Normalise(out, 0.6f);
    return out;
}

// Mono MP3 through LAME, with its info frame so decoders know the encoder's delay and padding.
void WriteMp3(const std::string& file, const Samples& samples, int kbps)
{
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) {
        throw std::runtime_error("LAME could not start");
    }
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME refused the settings");
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 8192);
    const int encoded = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()), mp3.data(),
                                           static_cast<int>(mp3.size()));
    if (encoded < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME could not encode " + file);
    }
    const int flushed = lame_encode_flush(lame, mp3.data() + encoded, static_cast<int>(mp3.size()) - encoded);
    if (flushed < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME could not finish " + file);
    }
    mp3.resize(static_cast<size_t>(encoded + flushed));
    // The first frame was written as a placeholder for the info frame.
    std::vector<unsigned char> tag(8192);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    lame_close(lame);
    if (tagSize > 0 && tagSize <= mp3.size()) {
        std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), mp3.begin());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file);
    }
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Synthesises the game's background music and button click as MP3 files"};
    std::string music, click;
    app.add_option("--music", music, "the background music to write")->required();
    app.add_option("--click", click, "the button click to write")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        WriteMp3(music, Music(), 96);
        WriteMp3(click, Click(), 128);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundsynth: %s\n", e.what());
        return 1;
    }
    return 0;
}
