// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded games: what is written reads back the same, a long game stays
// small, and every damaged or foreign file is refused with a reason and
// without touching the replay it was read into.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iostream>

#include "fake/kitFake.h"
#include "formats/replay.h"
#include "kit.h"
#include "replaySamples.h"
#include "scratchFolder.h"

namespace {

using replaysamples::SampleGame;
using replaysamples::TenMinuteGame;

// Compares field by field, so a field added to Replay has to be added here too, or its loss in a
// file goes unnoticed. The sizes are asserted before the loops because these index both replays by
// the size of the first. A failed ASSERT leaves only this function; the calling test goes on.
void ExpectSame(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.gameVersion, b.gameVersion);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.dailyDate, b.dailyDate);
  EXPECT_EQ(a.responsive, b.responsive);
  EXPECT_EQ(a.stepMs, b.stepMs);
  ASSERT_EQ(a.runs.size(), b.runs.size());
  for (size_t i = 0; i < a.runs.size(); ++i) {
    EXPECT_EQ(a.runs[i].steps, b.runs[i].steps) << "run " << i;
    EXPECT_EQ(a.runs[i].held, b.runs[i].held) << "run " << i;
  }
  EXPECT_EQ(a.ending, b.ending);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.score, b.score);
  ASSERT_EQ(a.words.size(), b.words.size());
  for (size_t i = 0; i < a.words.size(); ++i) {
    EXPECT_EQ(a.words[i].word, b.words[i].word);
    EXPECT_EQ(a.words[i].points, b.words[i].points);
  }
  EXPECT_EQ(a.well, b.well);
  EXPECT_EQ(a.language, b.language);
}

// The bytes again with a checksum that fits them, so that the reader's other
// checks are reached.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes) {
  // Takes off the old checksum, the last four bytes. The input must have at least four, or the
  // size would wrap round to a huge number.
  bytes.resize(bytes.size() - 4);
  const uint32_t crc = Crc32(bytes.data(), bytes.size());
  // Lowest byte first: 0xCBF43926 would be stored as 26 39 F4 CB.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  return bytes;
}

// The single Drop step and the four after it become one run of 5, and appending 0 steps changes
// nothing. Two empty steps and one more Drop make the second and third runs, so the total is 5 + 2
// + 1 = 8.
TEST(ReplayTest, AppendMergesHeldRunsAndEveryFieldComesBack) {
  Replay r;
  r.Append(ReplayInput::Drop);
  r.Append(ReplayInput::Drop, 4);
  r.Append(ReplayInput::Drop, 0);
  r.Append(0, 2);
  r.Append(ReplayInput::Drop);
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[0].steps, 5u);
  EXPECT_EQ(r.runs[1].held, 0u);
  EXPECT_EQ(r.TotalSteps(), 8u);

  // The array has a tenth byte, the string's closing zero, which must stay out of the checksum;
  // hence the 9 below.
  const uint8_t check[] = "123456789";
  EXPECT_EQ(Crc32(check, 9), 0xCBF43926u) << "the standard CRC-32, so other tools can check a file";
  for (const Replay& game : {Replay(), SampleGame(), replaysamples::SpanishGame()}) {
    const std::vector<uint8_t> bytes = EncodeReplay(game);
    Replay back;
    std::string error;
    ASSERT_TRUE(DecodeReplay(bytes.data(), bytes.size(), back, &error)) << error;
    ExpectSame(game, back);
  }
}

// A 10-minute game stays far below what a player minds sharing.
TEST(ReplayTest, ATenMinuteGameStaysSmall) {
  const Replay r = TenMinuteGame();
  // 3,000 runs of 1 to 79 steps average 40 each, which gives 120,000; the tolerance is 5 percent
  // of that.
  EXPECT_NEAR(static_cast<double>(r.TotalSteps()), 120000.0, 6000.0);
  const std::vector<uint8_t> bytes = EncodeReplay(r);
  EXPECT_LT(bytes.size(), 20000u);
  std::cout << "10-minute game: " << r.runs.size() << " runs, " << bytes.size() << " bytes\n";
  Replay back;
  ASSERT_TRUE(DecodeReplay(bytes.data(), bytes.size(), back, nullptr));
  EXPECT_EQ(back.TotalSteps(), r.TotalSteps());
}

TEST(ReplayTest, DamagedAndForeignBytesAreRefusedAndLeaveTheReplayAlone) {
  const std::vector<uint8_t> good = EncodeReplay(SampleGame());
  // Each case changes a good file; the text is what the reason must say.
  using Change = std::function<std::vector<uint8_t>(std::vector<uint8_t>)>;
  // Ignores the bytes it is given and encodes an edited sample game instead. EncodeReplay writes
  // the bad value with a checksum that fits, so the reader gets as far as checking that field. The
  // inner lambda copies edit because it outlives this call.
  auto replayWith = [](std::function<void(Replay&)> edit) {
    return [edit](std::vector<uint8_t>) {
      Replay r = SampleGame();
      edit(r);
      return EncodeReplay(r);
    };
  };
  const struct {
    const char* name;
    Change change;
    const char* reason;
  } cases[] = {
      {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }, "not a Glyphor replay"},
      {"bad magic",
       [](std::vector<uint8_t> b) {
         b[0] = 'X';
         return b;
       },
       "not a Glyphor replay"},
      {"a later format",
       [](std::vector<uint8_t> b) {
         // The checksum is left unfitting on purpose: the format number has to be checked first,
         // so that a file from another version is not called damaged.
         b[4] = 3;
         return b;
       },
       "made by another version"},
      {"bad checksum",
       [](std::vector<uint8_t> b) {
         b[20] ^= 0x10;
         return b;
       },
       "checksum"},
      {"a byte more",
       [](std::vector<uint8_t> b) {
         // The extra byte goes in before the four checksum bytes, so it is left over once the last
         // field has been read.
         b.insert(b.end() - 4, 0);
         return Resealed(b);
       },
       "follows"},
      {"over 4 MB",
       [](std::vector<uint8_t> b) {
         b.resize(kMostReplayBytes + 1);
         return b;
       },
       "larger"},
      // The game version's length byte follows the header: 127 claims more than there is.
      {"absurd version length",
       [](std::vector<uint8_t> b) {
         b[6] = 127;
         return Resealed(b);
       },
       "game version"},
      {"overlong number",
       [](std::vector<uint8_t> b) {
         // The high bit says that another byte follows, and each byte carries seven bits of the
         // number: 0x85 0x00 is 5 + 0 * 128 = 5. The value is right, but the longer spelling must
         // be refused.
         b[6] = 0x85;  // the length 5 of "1.4.0" written in two bytes
         b.insert(b.begin() + 7, 0x00);
         return Resealed(b);
       },
       "badly written"},
      {"absurd run count",
       [](std::vector<uint8_t>) {
         Replay r;
         std::vector<uint8_t> b = EncodeReplay(r);
         const size_t runCount = 4 + 2 + 1 + 1 + 1 + 1 + 1;  // empty version, seed 0, date 0, feel, 5 ms
         EXPECT_EQ(b[runCount], 0) << "the run count is where the layout says";
         // Four bytes of seven set bits each give 2^28 - 1 = 268,435,455. The reason expected is
         // the count itself, so the limit has to be checked before the runs are read.
         b[runCount] = 0xff;
         b.insert(b.begin() + runCount + 1, {0xff, 0xff, 0x7f});  // 268 million
         return Resealed(b);
       },
       "number of input runs"},
      {"runs beyond the bytes",
       [](std::vector<uint8_t>) {
         std::vector<uint8_t> b = EncodeReplay(Replay());
         // Byte 11 is the run count, as worked out in the case above. 0x80 0x08 is 0 + 8 * 128 =
         // 1,024, a count within the limit, so the refusal has to come from running out of bytes.
         b[11] = 0x80;
         b.insert(b.begin() + 12, 0x08);  // 1,024 runs in a file of 20 bytes
         return Resealed(b);
       },
       "ends too early"},
      {"too many words", replayWith([](Replay& r) {
         r.words.resize(kMostReplayWords + 1, {"cat", 1});
       }),
       "number of words"},
      {"ten-letter word", replayWith([](Replay& r) { r.words[0].word = "abcdefghij"; }), "word's length"},
      {"capital in a word", replayWith([](Replay& r) { r.words[0].word = "Cubes"; }), "a word in it"},
      {"short well", replayWith([](Replay& r) { r.well.pop_back(); }), "well"},
      {"bad well cell", replayWith([](Replay& r) { r.well[0] = 'a'; }), "well"},
      {"13th month", replayWith([](Replay& r) { r.dailyDate = 20261317; }), "date"},
      {"29 February 2027", replayWith([](Replay& r) { r.dailyDate = 20270229; }), "date"},
      {"feel 2", replayWith([](Replay& r) { r.responsive = 2; }), "control feel"},
      {"step of 0 ms", replayWith([](Replay& r) { r.stepMs = 0; }), "step length"},
      {"ending 3", replayWith([](Replay& r) { r.ending = 3; }), "ending"},
      {"level 7", replayWith([](Replay& r) { r.level = 7; }), "level"},
      {"unprintable version", replayWith([](Replay& r) { r.gameVersion = "1.4\n"; }), "game version"},
      {"a language the game does not have", replayWith([](Replay& r) { r.language = "sv"; }), "its language"},
      {"no language", replayWith([](Replay& r) { r.language.clear(); }), "its language"},
      {"a language code of three letters", replayWith([](Replay& r) { r.language = "deu"; }), "the language"},
      {"Spanish's letter in an English word", replayWith([](Replay& r) { r.words[0].word = "a{o"; }),
       "a word in it"},
      {"German's letter in a Spanish word", replayWith([](Replay& r) {
         r.language = "es";
         r.words[0].word = "t}r";
       }),
       "a word in it"},
      {"Spanish's letter in an English well", replayWith([](Replay& r) { r.well[0] = '['; }), "well"},
      {"too long", replayWith([](Replay& r) {
         // Together the runs have 8,589,934,590 steps, more than 32 bits hold; a 32-bit sum would
         // wrap round to 4,294,967,294. They hold different actions because Append would have made
         // equal neighbours one run.
         r.runs.assign(2, {0xFFFFFFFFu, 0});
         r.runs[1].held = 1;
       }),
       "longer than any game"},
  };
  const Replay before = SampleGame();
  // The seed 777 is in none of the files tried, so a reader that fills in the replay before it has
  // checked everything would show. An empty reason is found in any error text and so accepts
  // whichever refusal comes.
  auto expectRefused = [&before](const std::vector<uint8_t>& bytes, const char* reason) {
    Replay r = before;
    r.seed = 777;
    std::string error;
    EXPECT_FALSE(DecodeReplay(bytes.data(), bytes.size(), r, &error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_EQ(r.seed, 777u) << "the replay read into is untouched";
    EXPECT_EQ(r.runs.size(), before.runs.size());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused(c.change(good), c.reason);
  }
  // Cut at every byte: never read past the end, never taken.
  const std::vector<uint8_t> small = EncodeReplay(Replay());
  for (const std::vector<uint8_t>* file : {&small, &good}) {
    for (size_t size = 0; size < file->size(); ++size) {
      SCOPED_TRACE(size);
      // The cut is a copy, so the rest of the file does not lie behind its end, where a read too
      // far would find plausible bytes.
      const std::vector<uint8_t> cut(file->begin(), file->begin() + static_cast<std::ptrdiff_t>(size));
      expectRefused(cut, size < 4 ? "not a Glyphor replay" : "");
    }
  }
}

TEST(ReplayTest, FilesAreWrittenWholeAndRefusedOnesAreLoggedAndKept) {
  ScratchFolder folder;
  fakekit::Reset();
  // The log is written to the executable's folder, so this has to be set before the first refusal
  // for errorLog.txt to land in the scratch folder.
  fakekit::SetExecutableFolder(folder.path);
  const std::string path = folder.path + "/replays/2026-12-17.replay";
  ASSERT_TRUE(WriteReplayFile(path, SampleGame())) << "the replays folder is made at the first write";
  Replay back;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(path, back, &error)) << error;
  ExpectSame(SampleGame(), back);

  Replay wrong = SampleGame();
  wrong.words[0].word = "CUBES";
  // The path still holds the good file from above, so a refusal that came only after opening it
  // for writing would show in the next check.
  EXPECT_FALSE(WriteReplayFile(path, wrong)) << "what would not read back is not written";
  EXPECT_TRUE(ReadReplayFile(path, back, nullptr)) << "and the file there is kept";

  std::string damaged = folder.Read("replays/2026-12-17.replay");
  // Byte 10 is the second dot of "1.4.0", which becomes a slash. That is still printable, so the
  // checksum is what gives the damage away.
  damaged[10] ^= 1;
  folder.Write("replays/damaged.replay", damaged);
  EXPECT_FALSE(ReadReplayFile(folder.path + "/replays/damaged.replay", back, &error));
  EXPECT_NE(error.find("checksum"), std::string::npos) << error;
  EXPECT_EQ(folder.Read("replays/damaged.replay"), damaged) << "a refused file is left as it is";
  EXPECT_FALSE(ReadReplayFile(folder.path + "/replays/missing.replay", back, &error));

  const std::string log = folder.Read("errorLog.txt");
  // The writer logs the same reason that the reader gives for a capital in a word, and names the
  // file without its folder.
  EXPECT_NE(log.find("replay 2026-12-17.replay not written: a word in it"), std::string::npos) << log;
  EXPECT_NE(log.find("replay damaged.replay refused: This replay is damaged: its checksum"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("replay missing.replay refused"), std::string::npos) << log;
}

}  // namespace
