// SPDX-License-Identifier: GPL-3.0-or-later
#include "aviWriter.h"

#include <cstdio>
#include <utility>

#include "common/atomicFile.h"

namespace {

// Little-endian byte sink with back-patched chunk sizes.
class RiffBuffer {
 public:
  void U8(std::uint8_t v) { bytes.push_back(v); }
  void U16(std::uint32_t v) {
    U8(v & 0xff);
    U8((v >> 8) & 0xff);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xffff);
    U16(v >> 16);
  }
  void FourCc(const char* code) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(code[i]));
  }
  void Bytes(const std::vector<std::uint8_t>& data) { bytes.insert(bytes.end(), data.begin(), data.end()); }

  // Starts a chunk (or a LIST/RIFF with its form type) and returns the offset
  // of its size field, which EndChunk fills in.
  std::size_t BeginChunk(const char* id, const char* formType = nullptr) {
    FourCc(id);
    const std::size_t sizeAt = bytes.size();
    U32(0);
    if (formType) FourCc(formType);
    return sizeAt;
  }
  void EndChunk(std::size_t sizeAt) {
    const std::uint32_t size = static_cast<std::uint32_t>(bytes.size() - sizeAt - 4);
    for (int i = 0; i < 4; ++i) bytes[sizeAt + i] = static_cast<std::uint8_t>(size >> (8 * i));
    if (bytes.size() % 2) U8(0);  // RIFF chunks start on even offsets
  }
  std::size_t Size() const { return bytes.size(); }
  std::vector<std::uint8_t> bytes;
};

constexpr std::uint32_t kHasIndex = 0x10;  // AVIF_HASINDEX
constexpr std::uint32_t kKeyFrame = 0x10;  // AVIIF_KEYFRAME

}  // namespace

MjpegAviWriter::MjpegAviWriter(int frameWidth, int frameHeight, int fps)
    : width(frameWidth), height(frameHeight), framesPerSecond(fps) {}

void MjpegAviWriter::AddFrame(std::vector<std::uint8_t> jpeg) { frames.push_back(std::move(jpeg)); }

std::vector<std::uint8_t> MjpegAviWriter::Build() const {
  std::uint32_t largest = 0;
  std::size_t total = 0;
  for (const auto& f : frames) {
    if (f.size() > largest) largest = static_cast<std::uint32_t>(f.size());
    total += f.size();
  }
  const std::uint32_t count = static_cast<std::uint32_t>(frames.size());
  const std::uint32_t bytesPerSecond =
      count ? static_cast<std::uint32_t>(total / count * static_cast<std::size_t>(framesPerSecond)) : 0;
  const std::uint32_t w = static_cast<std::uint32_t>(width);
  const std::uint32_t h = static_cast<std::uint32_t>(height);

  RiffBuffer out;
  const std::size_t riff = out.BeginChunk("RIFF", "AVI ");
  const std::size_t hdrl = out.BeginChunk("LIST", "hdrl");

  const std::size_t avih = out.BeginChunk("avih");
  out.U32(1000000u / static_cast<std::uint32_t>(framesPerSecond));  // microseconds per frame
  out.U32(bytesPerSecond);
  out.U32(0);  // padding granularity
  out.U32(kHasIndex);
  out.U32(count);
  out.U32(0);  // initial frames
  out.U32(1);  // streams
  out.U32(largest);
  out.U32(w);
  out.U32(h);
  for (int i = 0; i < 4; ++i) out.U32(0);
  out.EndChunk(avih);

  const std::size_t strl = out.BeginChunk("LIST", "strl");
  const std::size_t strh = out.BeginChunk("strh");
  out.FourCc("vids");
  out.FourCc("MJPG");
  out.U32(0);  // flags
  out.U16(0);  // priority
  out.U16(0);  // language
  out.U32(0);  // initial frames
  out.U32(1);  // scale: the rate is frames per second
  out.U32(static_cast<std::uint32_t>(framesPerSecond));
  out.U32(0);  // start
  out.U32(count);
  out.U32(largest);
  out.U32(0xffffffffu);  // quality: default
  out.U32(0);            // sample size: varies per frame
  out.U16(0);            // frame rectangle left, top, right, bottom
  out.U16(0);
  out.U16(w);
  out.U16(h);
  out.EndChunk(strh);

  const std::size_t strf = out.BeginChunk("strf");
  out.U32(40);  // BITMAPINFOHEADER size
  out.U32(w);
  out.U32(h);  // positive: a bottom-up picture once decoded
  out.U16(1);  // planes
  out.U16(24);
  out.FourCc("MJPG");
  out.U32(w * h * 3);
  out.U32(0);
  out.U32(0);
  out.U32(0);  // colours used
  out.U32(0);  // colours important
  out.EndChunk(strf);
  out.EndChunk(strl);
  out.EndChunk(hdrl);

  // Index offsets count from the 'movi' form type, as the common readers expect.
  const std::size_t movi = out.BeginChunk("LIST", "movi");
  const std::size_t moviBase = movi + 4;
  std::vector<std::uint32_t> offsets;
  for (const auto& f : frames) {
    offsets.push_back(static_cast<std::uint32_t>(out.Size() - moviBase));
    const std::size_t chunk = out.BeginChunk("00dc");
    out.Bytes(f);
    out.EndChunk(chunk);
  }
  out.EndChunk(movi);

  const std::size_t idx1 = out.BeginChunk("idx1");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    out.FourCc("00dc");
    out.U32(kKeyFrame);
    out.U32(offsets[i]);
    out.U32(static_cast<std::uint32_t>(frames[i].size()));
  }
  out.EndChunk(idx1);
  out.EndChunk(riff);
  return std::move(out.bytes);
}

bool MjpegAviWriter::Write(const std::string& path, std::string& error) const {
  if (WriteFileAtomically(path, Build(), &error)) return true;
  error = "cannot write " + path + ": " + error;
  return false;
}
