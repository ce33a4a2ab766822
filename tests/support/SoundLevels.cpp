/*
 * Turns 16-bit samples, taken from a loaded clip or a raw file, into decibel figures and a silence
 * test. The two loaders fill a Sound and the measuring functions read it without changing it.
 * Levels are computed on samples divided by 32768, so full scale is 1 and comes out as 0 dB. The
 * loudness path trims the quiet ends, runs each channel through two filters in series and averages
 * the squared output over frames and channels.
 */
#include "support/SoundLevels.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/AudioClip.h"

namespace test {

namespace {

constexpr double kAudible = 0.0017782794;  // -55 dBFS

// An amplitude of 0.5 gives about -6.02 dB; zero has no logarithm and is answered with -inf.
double ToDb(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

// One second-order section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // The last two inputs and outputs. They carry over from call to call, so one Biquad serves one
    // channel from its first sample onwards.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values move first; the other way round x1 and y1 would be lost before x2 and
        // y2 took them.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two K-weighting stages of loudness meters, designed for any sample rate.
Biquad HighShelf(int rate) {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gain / 20),
           vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
    // The five values fill b0, b1, b2, a1, a2 in that order, divided by a0 so the section needs no
    // sixth coefficient. Low frequencies pass at gain 1, high ones approach vh, about 1.58.
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}
Biquad HighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(M_PI * f0 / rate), a0 = 1 + k / q + k * k;
    // The first three coefficients sum to zero, which removes a constant offset.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// One channel above the limit is enough. The limit is about 58.3 sample steps, so 59 counts as
// loud and 58 does not.
bool Loud(const Sound& s, std::size_t frame) {
    for (int c = 0; c < s.channels; ++c)
        if (std::abs(s.samples[frame * std::size_t(s.channels) + std::size_t(c)]) / 32768.0 >
            kAudible)
            return true;
    return false;
}

}  // namespace

Sound Decoded(const std::string& path) {
    Sound sound;
    auto clip = engine::AudioClip::Load(path);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The bytes are copied below without conversion, so another device format, like a failed load
    // or a closed mixer, gives an empty Sound.
    if (!clip || !Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS)
        return sound;
    sound.channels = channels;
    sound.rate = frequency;
    sound.samples.resize(clip->chunk()->alen / sizeof(std::int16_t));
    std::memcpy(sound.samples.data(), clip->chunk()->abuf,
                sound.samples.size() * sizeof(std::int16_t));
    return sound;
}

Sound ReadRaw(const std::string& path) {
    Sound sound;
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Rounds down: an odd last byte is dropped. Channels and rate keep the defaults of Sound.
    sound.samples.resize(bytes.size() / sizeof(std::int16_t));
    std::memcpy(sound.samples.data(), bytes.data(), sound.samples.size() * sizeof(std::int16_t));
    return sound;
}

double PeakDb(const Sound& sound) {
    int peak = 0;
    // Widened to int before abs, so -32768 becomes 32768 and reads as 0 dB.
    for (std::int16_t s : sound.samples)
        peak = std::max(peak, std::abs(int(s)));
    return ToDb(peak / 32768.0);
}

double KWeightedLevelDb(const Sound& sound, bool trimmed) {
    std::size_t first = 0, last = sound.frames();
    if (trimmed) {
        while (first < last && !Loud(sound, first))
            ++first;
        // `last` is one past the final frame kept. Without a loud frame `first` has already
        // reached it.
        while (last > first && !Loud(sound, last - 1))
            --last;
    }
    // Also keeps the division below from being by zero.
    if (first == last) return ToDb(0);
    double sum = 0;
    for (int c = 0; c < sound.channels; ++c) {
        // New filters for each channel, so the history of one does not leak into the next.
        Biquad shelf = HighShelf(sound.rate), pass = HighPass(sound.rate);
        for (std::size_t f = first; f < last; ++f) {
            double y = pass(
                shelf(sound.samples[f * std::size_t(sound.channels) + std::size_t(c)] / 32768.0));
            sum += y * y;
        }
    }
    return ToDb(std::sqrt(sum / double((last - first) * std::size_t(sound.channels))));
}

// A Sound without samples counts as silent.
bool IsSilent(const Sound& sound, int threshold) {
    return std::all_of(sound.samples.begin(), sound.samples.end(),
                       [threshold](std::int16_t s) { return std::abs(int(s)) <= threshold; });
}

}  // namespace test
