// SPDX-License-Identifier: GPL-3.0-or-later
#include "oggFixture.h"

#include <vorbis/vorbisenc.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

namespace audiotest {

namespace {
// With flush set, the pages still being filled are forced out too; without it a page comes out
// only once libogg has gathered enough data. The page points into memory owned by the stream, so
// it is written before the next call.
void WritePages(ogg_stream_state& os, std::FILE* out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    std::fwrite(page.header, 1, page.header_len, out);
    std::fwrite(page.body, 1, page.body_len, out);
  }
}
}  // namespace

// Encodes the same sine on every channel as one Ogg Vorbis stream. False means the file could not
// be opened, the encoder refused the format, or closing the file failed.
bool WriteSineOgg(const std::string& path, double seconds, double frequency, double amplitude, int rate,
                  int channels) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.6f) != 0) {
    std::fclose(out);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Vorbis wants audio to begin on a fresh page, so the three header packets are flushed out
  // first.
  WritePages(os, out, true);

  // 0.3 s at 44100 Hz is 13230 frames: twelve pieces of 1024, one of 942, then a round with n = 0
  // that ends the stream.
  const long total = std::lround(seconds * rate);
  const long piece = 1024;
  for (long done = 0;;) {
    const long n = std::min(piece, total - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        // Time comes from the absolute frame index, so the phase runs on unbroken from one piece
        // to the next.
        const double t = static_cast<double>(done + i) / rate;
        const float v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * t));
        for (int ch = 0; ch < channels; ++ch) buffer[ch][i] = v;
      }
      done += n;
    }
    vorbis_analysis_wrote(&vd, static_cast<int>(std::max(0L, n)));  // 0 marks the end
    // A round may yield no block or several, as the encoder buffers input. The round with n = 0
    // must still pass through here to drain the last blocks, hence the exit at the bottom of the
    // outer loop.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        WritePages(os, out, false);
      }
    }
    if (n <= 0) break;
  }
  WritePages(os, out, true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return std::fclose(out) == 0;
}

namespace {

// Ogg's CRC-32 takes the high bit first, starts at zero and has no final inversion, so the common
// zlib CRC would not match. The single byte 0x01 gives 0x04C11DB7.
uint32_t OggCrc(const uint8_t* data, size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Walks the pages in place. Byte 26 of a page counts its segments and the table after it holds
// their sizes: segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294. A page cut short at
// the end is left as it is.
void RepairOggPageChecksums(std::vector<uint8_t>& bytes) {
  size_t at = 0;
  while (at + 27 <= bytes.size()) {
    if (std::memcmp(&bytes[at], "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const size_t segments = bytes[at + 26];
    if (at + 27 + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
    const size_t length = 27 + segments + body;
    if (at + length > bytes.size()) break;
    // The checksum is defined over the page with its own field zeroed; it is then stored low byte
    // first.
    std::fill(&bytes[at + 22], &bytes[at + 26], 0);
    const uint32_t crc = OggCrc(&bytes[at], length);
    for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    at += length;
  }
}

// Joins a good tone and a copy of it whose header claims 1,000,000 Hz. Returns an empty vector if
// either step fails; the scratch file stays on disk.
std::vector<uint8_t> ToneThenDamagedStream(const std::string& scratchPath, double seconds) {
  if (!WriteSineOgg(scratchPath, seconds, 440.0, 0.5)) return {};
  std::vector<uint8_t> tone = ReadFile(scratchPath);
  std::vector<uint8_t> second = tone;
  // A view into the copy: the edits below keep its size, so the view stays valid.
  const std::string_view text(reinterpret_cast<const char*>(second.data()), second.size());
  // A stream of its own needs its own serial number (bytes 14..17 of each page).
  for (size_t at = text.find("OggS"); at != std::string_view::npos; at = text.find("OggS", at + 4))
    second[at + 14] ^= 0x5A;
  // Identification packet: 1, "vorbis", version (4 bytes), channels (1), rate (4).
  const size_t id = text.find(std::string_view("\x01vorbis", 7));
  if (id == std::string_view::npos) return {};
  const uint32_t rate = 1000000;
  // Offset 12 is 7 bytes of signature, 4 of version and 1 of channels; the bytes written are 40 42
  // 0F 00.
  for (int i = 0; i < 4; ++i) second[id + 12 + i] = static_cast<uint8_t>(rate >> (8 * i));
  // Must follow the edits: libogg drops pages whose checksum does not match.
  RepairOggPageChecksums(second);
  tone.insert(tone.end(), second.begin(), second.end());
  return tone;
}

TempFolder::TempFolder() {
  char pattern[] = "/tmp/glyphor-audio-XXXXXX";
  const char* made = mkdtemp(pattern);
  path_ = made ? made : "/tmp";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The fallback folder is shared with the whole system and must not be deleted. The error code
  // keeps the destructor from throwing.
  if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
}

// A frame is 4 bytes, two 16-bit samples; a partly written one is not counted, and an unreadable
// size counts as 0.
size_t DiskOutput::Frames() const {
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  return error ? 0 : static_cast<size_t>(size / 4);
}

std::vector<int16_t> DiskOutput::Since(size_t frame) const {
  std::ifstream in(path_, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(frame * 4));
  std::vector<int16_t> samples;
  int16_t pair[2];
  while (in.read(reinterpret_cast<char*>(pair), sizeof pair)) {
    samples.push_back(pair[0]);
    samples.push_back(pair[1]);
  }
  return samples;
}

// Peaks take in every frame, while the first and last sound are frame indices where either side
// exceeds the threshold: sample 88 belongs to frame 44.
Levels Measure(const std::vector<int16_t>& frames, int threshold) {
  Levels levels;
  for (size_t i = 0; i + 1 < frames.size(); i += 2) {
    const int left = std::abs(frames[i]);
    const int right = std::abs(frames[i + 1]);
    levels.peakLeft = std::max(levels.peakLeft, left);
    levels.peakRight = std::max(levels.peakRight, right);
    if (std::max(left, right) > threshold) {
      if (levels.firstSound < 0) levels.firstSound = static_cast<long>(i / 2);
      levels.lastSound = static_cast<long>(i / 2);
    }
  }
  return levels;
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace audiotest
