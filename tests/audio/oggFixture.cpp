#include "oggFixture.h"

#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace audiotest {

namespace {
void WritePages(ogg_stream_state& os, std::FILE* out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    std::fwrite(page.header, 1, page.header_len, out);
    std::fwrite(page.body, 1, page.body_len, out);
  }
}
}  // namespace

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
  WritePages(os, out, true);

  const long total = std::lround(seconds * rate);
  const long piece = 1024;
  for (long done = 0;;) {
    const long n = std::min(piece, total - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(done + i) / rate;
        const float v = static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * t));
        for (int ch = 0; ch < channels; ++ch) buffer[ch][i] = v;
      }
      done += n;
    }
    vorbis_analysis_wrote(&vd, static_cast<int>(std::max(0L, n)));  // 0 marks the end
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

TempFolder::TempFolder() {
  char pattern[] = "/tmp/glyphor-audio-XXXXXX";
  const char* made = mkdtemp(pattern);
  path_ = made ? made : "/tmp";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
}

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
