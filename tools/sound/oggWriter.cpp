// SPDX-License-Identifier: GPL-3.0-or-later
#include "oggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

#include "common/atomicFile.h"

namespace sound {

namespace {

// The encoder's five state records, cleared in reverse order of setup.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Becomes true once dsp, block and stream are set up. If the encoder refuses the settings,
  // Encode returns before that, and the destructor must then leave those three untouched.
  bool analysis = false;
  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (analysis) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // The records own library memory and point at each other, so a copy would free the same memory
  // twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

bool WritePage(FILE* file, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, file) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
}

// Moves every finished block through the packetiser into pages on disk.
bool Drain(Encoder& e, FILE* file) {
  // A block can yield no packet yet or several, and a page comes out only once enough packets have
  // gathered. What is left stays in the stream for the next call.
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      ogg_page page;
      while (ogg_stream_pageout(&e.stream, &page)) {
        if (!WritePage(file, page)) return false;
      }
    }
  }
  return true;
}

bool Encode(const Sound& sound, float quality, int serial, FILE* file) {
  const int channels = sound.stereo ? 2 : 1;
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, channels, kRate, quality) != 0) return false;
  vorbis_comment_add_tag(&e.comment, "TITLE", "Glyphor");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, serial);
  e.analysis = true;

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // Flushing forces the headers out even though they do not fill a page, because Vorbis audio has
  // to begin on a fresh page.
  while (ogg_stream_flush(&e.stream, &page)) {
    if (!WritePage(file, page)) return false;
  }

  const size_t total = sound.Frames();
  const size_t chunk = 4096;
  for (size_t at = 0; at < total; at += chunk) {
    // The last chunk takes what remains: 10000 frames go in as 4096, 4096 and 1808.
    const size_t count = std::min(chunk, total - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
      buffer[0][i] = static_cast<float>(sound.left[at + i]);
      if (channels == 2) buffer[1][i] = static_cast<float>(sound.right[at + i]);
    }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
    if (!Drain(e, file)) return false;
  }
  // A count of zero tells the encoder that the input has ended, so it releases the blocks it still
  // holds and marks the last packet as the end of the stream.
  vorbis_analysis_wrote(&e.dsp, 0);
  if (!Drain(e, file)) return false;
  while (ogg_stream_flush(&e.stream, &page)) {
    if (!WritePage(file, page)) return false;
  }
  return true;
}

}  // namespace

bool WriteOgg(const std::string& path, const Sound& sound, float quality, int serial) {
  AtomicFile file;
  // The order matters: Commit runs only after Encode has written everything, so a failed encode is
  // never committed.
  if (!file.Open(path) || !Encode(sound, quality, serial, file.Stream()) || !file.Commit()) {
    std::fprintf(stderr, "cannot write %s%s%s\n", path.c_str(), file.Error().empty() ? "" : ": ",
                 file.Error().c_str());
    return false;
  }
  return true;
}

}  // namespace sound
