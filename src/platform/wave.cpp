/*
 * Converts between RIFF WAVE bytes and the Wave struct. Both public readers share one chunk
 * walker, which takes the format from one chunk and then returns at the first data chunk after it.
 * They differ in a single flag that lets a mono 8-bit recording stay a view into the caller's
 * bytes. The writer goes through Wave::length() and Wave::sample(), so it handles either form
 * alike.
 */
#include "platform/wave.h"

#include <algorithm>

#include "platform/little_endian.h"

namespace tavo {

namespace {

using le::putU16;
using le::putU32;
using le::readU16;
using le::readU32;
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
// Does no bounds check: the caller must have made sure that at + 4 bytes exist.
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

namespace {

std::optional<Wave> decode(std::span<const std::uint8_t> file, bool inPlace) {
  if (file.size() < 12 || !tagIs(file, 0, "RIFF") || !tagIs(file, 8, "WAVE")) return std::nullopt;
  int channels = 0, bits = 0, rate = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= file.size()) {
    const std::uint32_t size = readU32(file, at + 4);
    const std::size_t body = at + 8;
    // Compared by subtraction, because body + size could wrap where size_t has 32 bits. Passing it
    // also bounds the reads inside this chunk.
    if (size > file.size() - body) return std::nullopt;
    if (tagIs(file, at, "fmt ")) {
      if (size < 16 || readU16(file, body) != 1) return std::nullopt;  // PCM only
      channels = readU16(file, body + 2);
      rate = static_cast<int>(readU32(file, body + 4));
      bits = readU16(file, body + 14);
      if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < 1000 || rate > 192000)
        return std::nullopt;
      haveFormat = true;
    } else if (tagIs(file, at, "data")) {
      // Until a format is read, channels and bits are 0 and frameBytes would be a zero divisor.
      if (!haveFormat) return std::nullopt;
      const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
      // Drops a partial last frame: 7 bytes of 16-bit stereo, at 4 bytes a frame, give 1 frame.
      const std::size_t frames = size / frameBytes;
      if (frames > kMaxWaveSamples) return std::nullopt;
      Wave wave;
      wave.sampleRate = rate;
      wave.bitsPerSample = bits;
      if (inPlace && bits == 8 && channels == 1) {
        wave.storedBytes = file.subspan(body, frames);
        return wave;
      }
      wave.samples.resize(frames);
      for (std::size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) {
          const std::size_t p = body + f * frameBytes + static_cast<std::size_t>(c) * (bits / 8);
          // Unsigned bytes are centred on 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
          // 32512.
          sum += bits == 8 ? (file[p] - 128) * 256 : static_cast<std::int16_t>(readU16(file, p));
        }
        wave.samples[f] = static_cast<std::int16_t>(sum / channels);
      }
      return wave;
    }
    // Chunks start at even distances, and size leaves out the pad byte: a 5-byte body moves on by
    // 8 + 5 + 1.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Wave> decodeWav(std::span<const std::uint8_t> file) { return decode(file, false); }

std::optional<Wave> decodeWavInPlace(std::span<const std::uint8_t> file) { return decode(file, true); }

std::vector<std::uint8_t> encodeWav(const Wave& wave) {
  const int bits = wave.bitsPerSample == 16 ? 16 : 8;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(wave.length() * (bits / 8));
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes + 1);
  putTag(out, "RIFF");
  putU32(out, 36 + dataBytes + (dataBytes & 1));
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putU32(out, 16);
  putU16(out, 1);
  putU16(out, 1);
  putU32(out, static_cast<std::uint32_t>(wave.sampleRate));
  putU32(out, static_cast<std::uint32_t>(wave.sampleRate * (bits / 8)));
  putU16(out, static_cast<std::uint16_t>(bits / 8));
  putU16(out, static_cast<std::uint16_t>(bits));
  putTag(out, "data");
  putU32(out, dataBytes);
  for (std::size_t i = 0; i < wave.length(); ++i) {
    const std::int16_t s = wave.sample(i);
    if (bits == 8) {
      // Adding 128 rounds to the nearest byte; 32767 would then give 256, hence the clamp.
      const int v = std::clamp((s + 32768 + 128) >> 8, 0, 255);
      out.push_back(static_cast<std::uint8_t>(v));
    } else {
      putU16(out, static_cast<std::uint16_t>(s));
    }
  }
  if (dataBytes & 1) out.push_back(0);
  return out;
}

}  // namespace tavo
