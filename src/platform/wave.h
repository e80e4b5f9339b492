#pragma once
// A PCM recording in memory, and its RIFF WAVE file form.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavo {

struct Wave {
  int sampleRate = 22050;
  int bitsPerSample = 8;  // as stored in the file: 8 (unsigned) or 16 (signed)
  // Mono samples, scaled to 16-bit signed whatever the stored format.
  std::vector<std::int16_t> samples;
  // Or, with `samples` empty, a mono 8-bit recording left where it was read (a built-in one):
  // its unsigned bytes there.
  std::span<const std::uint8_t> storedBytes;

  std::size_t length() const { return samples.empty() ? storedBytes.size() : samples.size(); }
  // Sample i as 16-bit signed, whichever way it is held.
  std::int16_t sample(std::size_t i) const {
    return samples.empty() ? static_cast<std::int16_t>((storedBytes[i] - 128) * 256) : samples[i];
  }
  double seconds() const { return sampleRate > 0 ? double(length()) / sampleRate : 0.0; }
};

// Longest recording the reader accepts (in samples), so that no header can make it allocate
// without bound.
constexpr std::size_t kMaxWaveSamples = 22050 * 60;

// Reads an uncompressed PCM RIFF WAVE file, 8-bit unsigned or 16-bit signed, mono or stereo
// (stereo is mixed down). Anything else, or a truncated file, gives nothing.
std::optional<Wave> decodeWav(std::span<const std::uint8_t> file);
// The same, except that a mono 8-bit recording keeps its samples in `file` (which must outlive
// the wave) instead of a copy.
std::optional<Wave> decodeWavInPlace(std::span<const std::uint8_t> file);

// A mono PCM RIFF WAVE file in the wave's bitsPerSample (8 or 16).
std::vector<std::uint8_t> encodeWav(const Wave& wave);

}  // namespace tavo
