// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/replay.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "formats/fileAside.h"
#include "formats/translate.h"
#include "kit.h"
#include "util/utcDate.h"
#include "util/util.h"

namespace {

const char kSource[] = ".\\src\\formats\\replay";
const uint8_t kMagic[4] = {'G', 'L', 'Y', 'R'};
constexpr size_t kHeaderBytes = 6;  // magic and format version
constexpr size_t kCrcBytes = 4;
constexpr size_t kWellCells = 90;
constexpr size_t kShortestWord = 3, kLongestWord = 9;
constexpr uint32_t kLongestStepMs = 1000;
constexpr uint32_t kHighestLevel = 6;
constexpr uint8_t kHighestEnding = 2;
constexpr size_t kLanguageCodeLength = 2;

void Log(const std::string& message, int line) { ErrorReporter::Report(message.c_str(), kSource, line); }

// The length is counted in bytes, so the bounds 3 and 9 hold for letters only as long as a letter
// is one byte.
bool IsWordLetters(const std::string& word, const LanguageInfo& language) {
  return word.size() >= kShortestWord && word.size() <= kLongestWord && IsWordOfLanguage(word, language);
}

// An empty well passes. Any other must have exactly 90 characters, each a gap '.' or one of the
// LetterCount() characters counted on from 'A': with 26 letters, 'Z' is the last one accepted.
bool IsWell(const std::string& well, const LanguageInfo& language) {
  if (well.empty()) return true;
  if (well.size() != kWellCells) return false;
  for (char c : well)
    if (c != '.' && (c < 'A' || c >= 'A' + language.LetterCount())) return false;
  return true;
}

// A byte of 0x80 or more is refused whether char is signed (it is negative, so below 0x20) or
// unsigned (it is above 0x7e).
bool IsPrintable(const std::string& text) {
  for (char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// --- Writing.

void PutVarint(std::vector<uint8_t>& out, uint64_t value) {
  // Seven bits go out at a time, lowest first, and a set top bit says that more follow: 300
  // becomes AC 02. The loop stops once the rest fits in seven bits, so the last byte is 0 only for
  // the value 0, which is the one form Reader::Varint accepts.
  while (value >= 0x80) {
    // The cast keeps the low eight bits, so the higher bits of value need no masking here.
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  PutVarint(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

// Low byte first: the value 2 in two bytes is 02 00. At most 4 bytes may be asked for, as a shift
// by 32 or more is undefined for a uint32_t.
void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// --- Reading: a cursor over the bytes that says false, and stays false, at
// the first thing out of place.

class Reader {
 public:
  // The reader only borrows the bytes, which must stay in place while it is used.
  Reader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}

  // Puts together what PutVarint took apart: AC 02 gives 0x2C, then 2 << 7, which makes 44 + 256 =
  // 300.
  bool Varint(uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ == end_) return Fail("it ends too early");
      const uint8_t byte = *at_++;
      const uint64_t bits = byte & 0x7fu;
      // The tenth byte has room for one bit only; a last byte of 0 is a
      // longer form of a shorter number, which the writer never makes.
      if (shift == 63 && bits > 1) return Fail("a number in it is too large");
      value |= bits << shift;
      // A lone 00 is the number zero and passes through shift == 0; 80 00 would also mean zero,
      // but ends in a 0 byte at shift 7 and is refused.
      if (!(byte & 0x80)) return (byte != 0 || shift == 0) || Fail("a number in it is badly written");
    }
    // Reached when the tenth byte still announces another one.
    return Fail("a number in it is too large");
  }

  // A varint no larger than most.
  template <typename T>
  bool Number(T& value, uint64_t most, const char* what) {
    // The number is read in full width and compared before it is narrowed, otherwise 0x100000000
    // would turn into 0 in a 32-bit field. This holds only if most itself fits in T. On failure
    // value keeps what it had.
    uint64_t v = 0;
    if (!Varint(v)) return false;
    if (v > most) return Fail(std::string(what) + " is out of range");
    value = static_cast<T>(v);
    return true;
  }

  bool Byte(uint8_t& value) {
    if (at_ == end_) return Fail("it ends too early");
    value = *at_++;
    return true;
  }

  bool Text(std::string& text, size_t size) {
    // The size is compared with the bytes left, not by moving at_ first, since a pointer beyond
    // the end of the buffer must not even be formed.
    if (static_cast<size_t>(end_ - at_) < size) return Fail("it ends too early");
    text.assign(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return true;
  }

  size_t Left() const { return static_cast<size_t>(end_ - at_); }
  // Keeps the first reason, because later failures only follow from it. Returns false so that a
  // caller can fail and return in one statement.
  bool Fail(const std::string& why) {
    if (why_.empty()) why_ = why;
    at_ = end_;
    return false;
  }
  const std::string& Why() const { return why_; }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
  std::string why_;
};

bool ReadRuns(Reader& in, Replay& replay) {
  size_t count = 0;
  if (!in.Number(count, kMostReplayRuns, "the number of input runs")) return false;
  // Each run takes a byte at least: a count beyond the bytes left is a lie,
  // and reserving for it would take memory the file never fills.
  if (count > in.Left()) return in.Fail("it ends too early");
  replay.runs.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    uint64_t value = 0;
    // The limit makes the largest value >> 8 equal to 0xFFFFFFFE, so adding 1 gives at most
    // 0xFFFFFFFF and the step count cannot wrap to 0.
    if (!in.Number(value, (uint64_t{0xFFFFFFFFu} << 8) - 1, "an input run's length")) return false;
    replay.runs.push_back({static_cast<uint32_t>((value >> 8) + 1), static_cast<uint16_t>(value & 0xffu)});
  }
  return true;
}

bool ReadWords(Reader& in, Replay& replay) {
  size_t count = 0;
  if (!in.Number(count, kMostReplayWords, "the number of words")) return false;
  // A word takes at least two bytes, its length and its points, so a true count never exceeds the
  // bytes left. Words that are too short still pass here; CheckReplay refuses them.
  if (count > in.Left()) return in.Fail("it ends too early");
  replay.words.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    size_t length = 0;
    ReplayWord word;
    if (!in.Number(length, kLongestWord, "a word's length") || !in.Text(word.word, length) ||
        !in.Number(word.points, 0xFFFFFFFFu, "a word's points"))
      return false;
    replay.words.push_back(std::move(word));
  }
  return true;
}

// Version 1 recordings, made before other languages, end at the well: they
// were played in English.
bool ReadContent(Reader& in, Replay& r, uint16_t formatVersion) {
  size_t versionLength = 0, wellLength = 0, languageLength = 0;
  if (formatVersion == 1) r.language = "en";
  // The && chain runs left to right, so its order is the layout of the file and must match
  // EncodeReplay field by field. Each length has to be read before the Text that uses it. Most
  // limits here only keep a number within its field; whether it makes sense is left to
  // CheckReplay.
  return in.Number(versionLength, kMostGameVersion, "the game version") &&
         in.Text(r.gameVersion, versionLength) && in.Number(r.seed, 0xFFFFFFFFu, "the seed") &&
         in.Number(r.dailyDate, 0xFFFFFFFFu, "the date") && in.Byte(r.responsive) &&
         in.Number(r.stepMs, 0xFFFFFFFFu, "the step length") && ReadRuns(in, r) && in.Byte(r.ending) &&
         in.Number(r.level, 0xFFFFFFFFu, "the level") && in.Number(r.score, 0xFFFFFFFFu, "the score") &&
         ReadWords(in, r) && in.Number(wellLength, kWellCells, "the well") && in.Text(r.well, wellLength) &&
         (formatVersion == 1 || (in.Number(languageLength, kLanguageCodeLength, "the language") &&
                                 in.Text(r.language, languageLength)));
}

}  // namespace

void Replay::Append(uint16_t held, uint32_t steps) {
  // An empty run must not be stored: CheckReplay refuses it, and steps - 1 in EncodeReplay would
  // wrap.
  if (steps == 0) return;
  // Equal input in a row grows the last run: 3 steps and then 2 with the same held make one run of
  // 5. The subtraction tests for overflow without causing it; when the sum would not fit, a second
  // run with the same held begins.
  if (!runs.empty() && runs.back().held == held && runs.back().steps <= 0xFFFFFFFFu - steps) {
    runs.back().steps += steps;
    return;
  }
  runs.push_back({steps, held});
}

uint64_t Replay::TotalSteps() const {
  // Summed in 64 bits, as a few long runs can exceed 32.
  uint64_t total = 0;
  for (const ReplayRun& run : runs) total += run.steps;
  return total;
}

// Both WriteReplayFile and DecodeReplay ask this, so a file is held to the same rules going out
// and coming in. error may be null and is set only on refusal. The reasons are also the texts that
// Damaged looks up for translation, so rewording one here loses its translation until the
// catalogue follows.
bool CheckReplay(const Replay& r, std::string* error) {
  auto refuse = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  UtcDate date;
  if (r.gameVersion.size() > kMostGameVersion || !IsPrintable(r.gameVersion))
    return refuse("its game version is not one Glyphor writes");
  // A date of 0 is let through without being a calendar day.
  if (r.dailyDate != 0 && !DateOfNumber(r.dailyDate, date)) return refuse("its date is not a real day");
  if (r.responsive > 1) return refuse("its control feel is unknown");
  if (r.stepMs < 1 || r.stepMs > kLongestStepMs) return refuse("its step length is out of range");
  if (r.runs.size() > kMostReplayRuns) return refuse("it has more input runs than any game makes");
  for (const ReplayRun& run : r.runs) {
    if (run.steps == 0) return refuse("an input run is empty");
    if (run.held > ReplayInput::All) return refuse("an input run holds unknown actions");
  }
  if (r.TotalSteps() > kMostReplaySteps) return refuse("it is longer than any game");
  if (r.ending > kHighestEnding) return refuse("its ending is unknown");
  if (r.level > kHighestLevel) return refuse("its level is out of range");
  // Looked up before the words and the well, since the letters allowed in both depend on it.
  const LanguageInfo* language = FindLanguage(r.language);
  if (!language) return refuse("its language is not one Glyphor plays");
  if (r.words.size() > kMostReplayWords) return refuse("it has more words than any game finds");
  for (const ReplayWord& w : r.words)
    if (!IsWordLetters(w.word, *language))
      return refuse("a word in it is not 3 to 9 letters of its language");
  if (!IsWell(r.well, *language)) return refuse("its final well is not 90 cells of letters and gaps");
  return true;
}

// Checks nothing itself: the replay must have passed CheckReplay, as WriteReplayFile sees to. The
// current format version is written even for a replay read from a version 1 file.
std::vector<uint8_t> EncodeReplay(const Replay& r) {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  PutLittle(out, kReplayFormatVersion, 2);
  PutText(out, r.gameVersion);
  PutVarint(out, r.seed);
  PutVarint(out, r.dailyDate);
  out.push_back(r.responsive);
  PutVarint(out, r.stepMs);
  PutVarint(out, r.runs.size());
  // Steps less one sit above the low eight bits, which hold the input: 5 steps with held 3 give 4
  // << 8 | 3 = 1027, written as 83 08.
  for (const ReplayRun& run : r.runs) PutVarint(out, (uint64_t{run.steps} - 1) << 8 | (run.held & 0xffu));
  out.push_back(r.ending);
  PutVarint(out, r.level);
  PutVarint(out, r.score);
  PutVarint(out, r.words.size());
  for (const ReplayWord& w : r.words) {
    PutText(out, w.word);
    PutVarint(out, w.points);
  }
  PutText(out, r.well);
  PutText(out, r.language);
  // Must come last: the checksum covers every byte before it, magic and version included, and
  // DecodeReplay computes it over the same range.
  PutLittle(out, Crc32(out.data(), out.size()), 4);
  return out;
}

namespace {

// The player reads why a replay was refused, in the game's language; a
// detail the catalogue lacks stays English.
std::string Damaged(const std::string& detail) {
  return Fill(Tr("This replay is damaged: %s."), {Tr(detail.c_str())});
}

}  // namespace

// replay is assigned only after every check has passed, so a refused file leaves the caller's
// replay as it was.
bool DecodeReplay(const uint8_t* data, size_t size, Replay& replay, std::string* error) {
  auto refuse = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (size > kMostReplayBytes) return refuse(Tr("This replay is larger than any game makes."));
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0)
    return refuse(Tr("This is not a Glyphor replay."));
  // From here on there are at least 10 bytes, so the version can be read and neither size
  // subtraction below can wrap.
  if (size < kHeaderBytes + kCrcBytes) return refuse(Damaged("it ends too early"));
  const uint16_t version = static_cast<uint16_t>(data[4] | data[5] << 8);
  // Asked before the checksum: another version may keep it elsewhere.
  if (version != kReplayFormatVersion && version != 1)
    return refuse(Fill(Tr("This replay was made by another version of Glyphor (replay format %s)."),
                       {std::to_string(version)}));
  const size_t contentEnd = size - kCrcBytes;
  // The top byte is widened to unsigned before its shift; as a plain int, 0x80 << 24 would not
  // fit.
  const uint32_t stored = data[contentEnd] | data[contentEnd + 1] << 8 | data[contentEnd + 2] << 16 |
                          static_cast<uint32_t>(data[contentEnd + 3]) << 24;
  if (Crc32(data, contentEnd) != stored) return refuse(Damaged("its checksum does not match"));
  Reader in(data + kHeaderBytes, contentEnd - kHeaderBytes);
  Replay read;
  if (!ReadContent(in, read, version)) return refuse(Damaged(in.Why()));
  if (in.Left() != 0) return refuse(Damaged("something follows its end"));
  std::string why;
  if (!CheckReplay(read, &why)) return refuse(Damaged(why));
  replay = std::move(read);
  return true;
}

bool WriteReplayFile(const std::string& path, const Replay& replay) {
  std::string why;
  if (!CheckReplay(replay, &why)) {
    Log("replay " + BaseName(path) + " not written: " + why, __LINE__);
    return false;
  }
  // The replays folder is made at the first game recorded.
  const size_t slash = path.find_last_of('/');
  // A path without a slash, or with its only slash at the front, needs no folder made. mkdir makes
  // just the last level, so the folder above must exist already.
  if (slash != std::string::npos && slash > 0) {
    const std::string folder = path.substr(0, slash);
    // EEXIST is the usual answer once the folder has been made.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
      Log("unable to make the replays folder " + folder + " (" + std::strerror(errno) + ")", __LINE__);
      return false;
    }
  }
  if (WriteFileAtomically(path, EncodeReplay(replay), &why)) return true;
  Log("unable to write replay " + BaseName(path) + " (" + why + ")", __LINE__);
  return false;
}

bool ReadReplayFile(const std::string& path, Replay& replay, std::string* error) {
  std::string why;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = Tr("This replay file cannot be opened.");
  } else {
    // The size is asked first, so that a huge file is never read whole.
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which has to be caught before the cast to unsigned below turns it
    // into a huge size.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
      why = Tr("This replay file cannot be read.");
    } else if (static_cast<uint64_t>(size) > kMostReplayBytes) {
      why = Tr("This replay is larger than any game makes.");
    } else {
      std::vector<uint8_t> bytes(static_cast<size_t>(size));
      in.read(reinterpret_cast<char*>(bytes.data()), size);
      // Fewer bytes than the size promised count as a failed read. An empty file passes this test
      // and is refused by DecodeReplay, which looks at the size before touching the data.
      if (in.gcount() != size)
        why = Tr("This replay file cannot be read.");
      else if (DecodeReplay(bytes.data(), bytes.size(), replay, &why))
        return true;
    }
  }
  // Every failure above sets why and ends up here; success has already returned.
  Log("replay " + BaseName(path) + " refused: " + why, __LINE__);
  if (error) *error = why;
  return false;
}
