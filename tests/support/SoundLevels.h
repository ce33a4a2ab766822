#pragma once
// Measuring sound as a listener would: peaks, loudness, silence. Samples are interleaved
// 16-bit frames of `channels` channels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Sound {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 2;
    int rate = 44100;  // frames per second
    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0; }
};

// The decoded samples of a clip as SDL_mixer plays them (the device's format).
Sound Decoded(const std::string& path);
// A raw recording of the disk audio driver: 16-bit stereo at 44.1 kHz.
Sound ReadRaw(const std::string& path);

// The largest sample, in dB below full scale (-inf for silence).
double PeakDb(const Sound& sound);
// Loudness: the RMS level after the K-weighting of loudness meters (a high shelf of +4 dB
// above about 1.7 kHz and a high pass at 38 Hz), in dB below full scale, over the frames
// between the first and last one louder than -55 dBFS (all of them when `trimmed` is false).
double KWeightedLevelDb(const Sound& sound, bool trimmed = true);
// Frames whose samples all lie within +-`threshold` (0 = digital silence).
bool IsSilent(const Sound& sound, int threshold = 0);

}  // namespace test
