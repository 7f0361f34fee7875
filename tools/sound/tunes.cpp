// SPDX-License-Identifier: GPL-3.0-or-later
#include "tunes.h"

#include <vector>

#include "instruments.h"

namespace sound {

namespace {

// Tunes sit under the effects so the sounds of play and the spoken words
// stay clear over them (the effects are levelled against this).
constexpr double kTuneLufs = -21.0;
constexpr double kCeiling = -1.3;

struct Chord {
  int root;                  // bass note
  std::vector<int> voicing;  // pad notes, low to high
};

struct Note {
  int bar;
  double beat;    // within the bar
  double length;  // in beats
  int midi;
};

// Positions in a 4/4 piece. The tempi are chosen so a beat is a whole
// number of samples, which keeps the loop length exact.
class Song {
 public:
  Song(double bpm, int bars) : beat_(60.0 / bpm), bars_(bars) {}
  double At(int bar, double beat) const { return (bar * 4 + beat) * beat_; }
  double Beats(double count) const { return count * beat_; }
  Sound Buffer() const { return Sound(SecondsToFrames(At(bars_, 0)), true, true); }
  int Bars() const { return bars_; }

 private:
  double beat_;
  int bars_;
};

// Small random changes of loudness so repeated notes do not sound pasted.
double Vary(Rng& rng, double gain) { return gain * (1.0 + 0.12 * rng.Bipolar()); }

void PlayMelody(Sound& out, const Song& song, const std::vector<Note>& notes, double gain, double pan) {
  for (const Note& n : notes)
    Lead(out, song.At(n.bar, n.beat), n.midi, song.Beats(n.length) * 0.92, gain, pan);
}

void Finish(Sound& mix, double roomSize, double wet) {
  ReverbSettings room;
  room.size = roomSize;
  room.wet = wet;
  room.damping = 0.45;
  room.preDelay = 0.02;
  ApplyReverb(mix, room);
  RemoveDc(mix);
  Normalise(mix, kTuneLufs, kCeiling);
}

void AddInto(Sound& mix, const Sound& part) {
  for (size_t i = 0; i < mix.Frames(); ++i) {
    mix.left[i] += part.left[i];
    mix.right[i] += part.right[i];
  }
}

// ---- menu tune: F major, 84 beats a minute, 16 bars (about 46 s) ----

const Chord kFmaj7{41, {53, 57, 60, 64}};
const Chord kAm7{45, {52, 55, 57, 60}};
const Chord kBbmaj7{46, {53, 57, 58, 62}};
const Chord kCadd9{48, {52, 55, 60, 62}};
const Chord kGm7{43, {53, 55, 58, 62}};
const Chord kC7sus4{48, {53, 55, 58, 60}};

const std::vector<Note> kMenuTheme = {
    {4, 0, 1, 69},  {4, 1, 1, 72},    {4, 2, 2, 76},      {5, 0, 1.5, 76}, {5, 1.5, 0.5, 74}, {5, 2, 2, 72},
    {6, 0, 1, 74},  {6, 1, 1, 77},    {6, 2, 1, 74},      {6, 3, 1, 72},   {7, 0, 3, 72},     {7, 3, 1, 67},
    {12, 0, 1, 72}, {12, 1, 1, 69},   {12, 2, 1, 72},     {12, 3, 1, 77},  {13, 0, 2, 76},    {13, 2, 1, 79},
    {13, 3, 1, 76}, {14, 0, 1.5, 77}, {14, 1.5, 0.5, 74}, {14, 2, 1, 70},  {14, 3, 1, 74},    {15, 0, 1, 76},
    {15, 1, 1, 74}, {15, 2, 2, 72},
};
const std::vector<Note> kMenuCounter = {
    {8, 0, 2, 74},  {8, 2, 2, 70},  {9, 0, 2, 72},  {9, 2, 2, 76},
    {10, 0, 3, 77}, {10, 3, 1, 74}, {11, 0, 2, 72}, {11, 2, 2, 70},
};

}  // namespace

Sound MakeMenuTune() {
  const Song song(84.0, 16);
  const Chord* bars[16] = {&kFmaj7, &kAm7, &kBbmaj7, &kCadd9,  &kFmaj7, &kAm7, &kBbmaj7, &kCadd9,
                           &kGm7,   &kAm7, &kBbmaj7, &kC7sus4, &kFmaj7, &kAm7, &kBbmaj7, &kCadd9};
  Rng rng(0x3E7u);
  Sound mix = song.Buffer();
  Sound lead = song.Buffer();
  for (int bar = 0; bar < song.Bars(); ++bar) {
    const Chord& chord = *bars[bar];
    const bool opening = bar < 4;  // the first phrase breathes: no drums, slower arpeggio
    const std::vector<int>& v = chord.voicing;
    for (size_t i = 0; i < v.size(); ++i)
      Pad(mix, song.At(bar, 0), v[i], song.Beats(3.8), 0.06, -0.5 + static_cast<double>(i) / 3.0);
    SoftBass(mix, song.At(bar, 0), chord.root, song.Beats(2.6), 0.18);
    SoftBass(mix, song.At(bar, 3), chord.root + 7, song.Beats(0.85), 0.13);
    if (bar >= 8 && bar < 12) SoftBass(mix, song.At(bar, 2.5), chord.root + 12, song.Beats(0.4), 0.12);
    // Electric-piano arpeggio over the chord an octave up.
    const int up[8] = {v[0] + 12, v[1] + 12, v[2] + 12, v[3] + 12,
                       v[0] + 24, v[3] + 12, v[2] + 12, v[1] + 12};
    for (int step = 0; step < 8; ++step) {
      if (opening && step % 2 == 1) continue;
      const double pan = step % 2 == 0 ? -0.35 : 0.35;
      EPiano(mix, song.At(bar, step * 0.5), up[step], song.Beats(opening ? 0.9 : 0.45), Vary(rng, 0.075),
             pan);
    }
    if (!opening) {
      Kick(mix, song.At(bar, 0), Vary(rng, 0.2), 0.3);
      Kick(mix, song.At(bar, 2.5), Vary(rng, 0.13), 0.3);
      for (int step = 0; step < 8; ++step)
        Shaker(mix, rng, song.At(bar, step * 0.5), Vary(rng, step % 2 ? 0.12 : 0.06), 0.3);
    }
  }
  for (int bar = 4; bar < song.Bars(); bar += 2)  // glints over the steady part
    Bell(mix, song.At(bar, 0), bars[bar]->voicing.back() + 24, 1.8, 0.035, 0.45, 0.6);
  Bell(mix, song.At(0, 0), 84, 2.5, 0.08, 0.4, 0.6);  // a glint as the tune comes round
  PlayMelody(lead, song, kMenuTheme, 0.16, 0.1);
  PlayMelody(lead, song, kMenuCounter, 0.11, -0.1);
  ApplyEcho(lead, song.Beats(0.75), 0.35, 0.3);
  AddInto(mix, lead);
  Finish(mix, 0.86, 0.4);
  return mix;
}

namespace {

// ---- level tune: A minor, 108 beats a minute, 56 bars (about 2 minutes 4 s) ----
// One tune serves all six levels and starts again at every level and resume,
// so it runs long and changes as it goes: an intro groove, two themes on the
// singing lead, a breakdown with bells over electric piano and half-time
// drums, a build with a brass line, the first theme again on bells with a
// counter-line, and an outro that thins back into the intro.

const Chord kAm{33, {57, 60, 64}};
const Chord kF{29, {57, 60, 65}};
const Chord kC{36, {55, 60, 64}};
const Chord kG{31, {55, 59, 62}};
const Chord kDm{38, {57, 62, 65}};
const Chord kE{28, {56, 59, 64}};
const Chord kEm{28, {55, 59, 64}};

// The two themes, bars counted from the start of their section.
const std::vector<Note> kFirstTheme = {
    {0, 0, .5, 74},  {0, .5, .5, 77},  {0, 1, 1, 81},   {0, 2, .5, 79},   {0, 2.5, .5, 77}, {0, 3, 1, 76},
    {1, 0, 1.5, 76}, {1, 1.5, .5, 72}, {1, 2, 2, 69},   {2, 0, .5, 69},   {2, .5, .5, 72},  {2, 1, 1, 77},
    {2, 2, .5, 76},  {2, 2.5, .5, 77}, {2, 3, 1, 81},   {3, 0, 3, 79},    {3, 3, 1, 76},    {4, 0, .5, 77},
    {4, .5, .5, 76}, {4, 1, 1, 74},    {4, 2, 1, 77},   {4, 3, 1, 81},    {5, 0, 1, 79},    {5, 1, 1, 76},
    {5, 2, 1, 72},   {5, 3, 1, 76},    {6, 0, 1.5, 77}, {6, 1.5, .5, 76}, {6, 2, 1, 74},    {6, 3, 1, 72},
    {7, 0, 2, 71},   {7, 2, 1, 68},    {7, 3, 1, 71},
};
const std::vector<Note> kSecondTheme = {
    {0, 0, 1, 81}, {0, 1, 1, 76}, {0, 2, 1, 72}, {0, 3, 1, 76},   {1, 0, 1.5, 77},  {1, 1.5, .5, 76},
    {1, 2, 1, 77}, {1, 3, 1, 81}, {2, 0, 2, 79}, {2, 2, 1, 76},   {2, 3, 1, 72},    {3, 0, 1, 74},
    {3, 1, 1, 79}, {3, 2, 1, 77}, {3, 3, 1, 74}, {4, 0, 1.5, 76}, {4, 1.5, .5, 69}, {4, 2, 1, 72},
    {4, 3, 1, 76}, {5, 0, 2, 81}, {5, 2, 1, 79}, {5, 3, 1, 77},   {6, 0, 1, 79},    {6, 1, 1, 77},
    {6, 2, 1, 74}, {6, 3, 1, 71}, {7, 0, 2, 76}, {7, 2, 1, 71},   {7, 3, 1, 68},
};
// Breakdown: long bell tones.
const std::vector<Note> kBellLine = {
    {0, 0, 2, 81}, {0, 2, 2, 77}, {1, 0, 3, 79}, {1, 3, 1, 74}, {2, 0, 2, 76}, {2, 2, 2, 72},
    {3, 0, 4, 76}, {4, 0, 2, 77}, {4, 2, 2, 74}, {5, 0, 2, 79}, {5, 2, 2, 76}, {6, 0, 1, 77},
    {6, 1, 1, 76}, {6, 2, 1, 74}, {6, 3, 1, 72}, {7, 0, 2, 71}, {7, 2, 2, 68},
};
// Build: a rising brass line.
const std::vector<Note> kBrassLine = {
    {0, 0, 1.5, 69}, {0, 1.5, .5, 72}, {0, 2, 2, 76},   {1, 0, 1.5, 74},  {1, 1.5, .5, 71},
    {1, 2, 2, 67},   {2, 0, 1, 69},    {2, 1, 1, 72},   {2, 2, 1, 77},    {2, 3, 1, 76},
    {3, 0, 3, 76},   {3, 3, 1, 80},    {4, 0, 1.5, 81}, {4, 1.5, .5, 79}, {4, 2, 2, 76},
    {5, 0, 1.5, 79}, {5, 1.5, .5, 77}, {5, 2, 2, 74},   {6, 0, 1, 77},    {6, 1, 1, 76},
    {6, 2, 1, 74},   {6, 3, 1, 72},    {7, 0, 2, 71},   {7, 2, 1, 74},    {7, 3, 1, 76},
};
// Under the first theme's return: a slow counter-line.
const std::vector<Note> kCounterLine = {
    {0, 0, 2, 65}, {0, 2, 2, 69}, {1, 0, 4, 64}, {2, 0, 2, 65}, {2, 2, 2, 69}, {3, 0, 4, 67}, {4, 0, 2, 69},
    {4, 2, 2, 65}, {5, 0, 2, 64}, {5, 2, 2, 60}, {6, 0, 2, 65}, {6, 2, 2, 69}, {7, 0, 4, 68},
};

// How a section accompanies its melody.
enum class Arp { Eighths, Sixteenths, Falling, Broken, Stabs };
enum class Drums { Sparse, Full, HalfTime, Build };
struct Section {
  int firstBar;
  std::vector<const Chord*> chords;  // one a bar
  Arp arp;
  Drums drums;
  bool pulseBass;  // driving eighths, or long soft notes
};

std::vector<Section> LevelSections() {
  return {
      {0, {&kAm, &kF, &kC, &kG, &kAm, &kF, &kC, &kG}, Arp::Eighths, Drums::Sparse, true},
      {8, {&kDm, &kAm, &kF, &kC, &kDm, &kAm, &kF, &kE}, Arp::Sixteenths, Drums::Full, true},
      {16, {&kAm, &kF, &kC, &kG, &kAm, &kF, &kG, &kE}, Arp::Sixteenths, Drums::Full, true},
      {24, {&kF, &kG, &kC, &kAm, &kDm, &kEm, &kF, &kE}, Arp::Stabs, Drums::HalfTime, false},
      {32, {&kAm, &kG, &kF, &kE, &kAm, &kG, &kF, &kE}, Arp::Falling, Drums::Build, true},
      {40, {&kDm, &kAm, &kF, &kC, &kDm, &kAm, &kF, &kE}, Arp::Sixteenths, Drums::Full, true},
      {48, {&kAm, &kF, &kC, &kG, &kAm, &kF, &kG, &kE}, Arp::Broken, Drums::Full, true},
  };
}

void PlayChordBar(Sound& mix, Rng& rng, const Song& song, int bar, const Section& section, int inSection) {
  const Chord& chord = *section.chords[inSection];
  const std::vector<int>& v = chord.voicing;
  const double padGain = section.arp == Arp::Stabs ? 0.06 : 0.045;
  for (size_t i = 0; i < v.size(); ++i)
    Pad(mix, song.At(bar, 0), v[i], song.Beats(3.8), padGain, -0.4 + 0.4 * static_cast<double>(i));
  if (section.pulseBass) {
    // Driving eighths with octave jumps on the off-beats.
    const int jump[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int step = 0; step < 8; ++step)
      PulseBass(mix, song.At(bar, step * 0.5), chord.root + 12 + jump[step], song.Beats(0.38),
                Vary(rng, 0.2));
  } else {
    SoftBass(mix, song.At(bar, 0), chord.root + 12, song.Beats(2.7), 0.13);
    SoftBass(mix, song.At(bar, 3), chord.root + 19, song.Beats(0.8), 0.09);
  }
  const int up[5] = {v[0] + 12, v[1] + 12, v[2] + 12, v[0] + 24, v[1] + 24};
  switch (section.arp) {
    case Arp::Eighths:
    case Arp::Sixteenths:
    case Arp::Falling:
    case Arp::Broken: {
      const int rising[8] = {0, 1, 2, 3, 4, 3, 2, 1};
      const int falling[8] = {4, 3, 2, 1, 0, 1, 2, 3};
      const int broken[8] = {0, 2, 1, 3, 2, 4, 1, 3};
      const int* shape = section.arp == Arp::Falling ? falling : section.arp == Arp::Broken ? broken : rising;
      const bool eighths = section.arp == Arp::Eighths || section.arp == Arp::Broken;
      const int steps = eighths ? 8 : 16;
      for (int step = 0; step < steps; ++step) {
        const int note = up[shape[step % 8]];
        Plink(mix, song.At(bar, step * 4.0 / steps), note, Vary(rng, eighths ? 0.085 : 0.055),
              step % 2 == 0 ? -0.4 : 0.4, eighths ? 0.3 : 0.2);
      }
      break;
    }
    case Arp::Stabs:  // electric-piano chords on the off-beats
      for (double beat : {0.5, 1.5, 2.5, 3.5})
        for (size_t i = 0; i < v.size(); ++i)
          EPiano(mix, song.At(bar, beat), v[i] + 12, song.Beats(0.3), Vary(rng, 0.05), -0.3 + 0.3 * i);
      break;
  }
}

void PlayDrumBar(Sound& mix, Rng& rng, const Song& song, int bar, const Section& section, int inSection) {
  const bool lastBar = inSection == 7;
  switch (section.drums) {
    case Drums::HalfTime:
      Kick(mix, song.At(bar, 0), Vary(rng, 0.3));
      if (inSection % 2 == 1) Kick(mix, song.At(bar, 2.5), Vary(rng, 0.15));
      Snare(mix, rng, song.At(bar, 2), Vary(rng, 0.14), 0.05);
      for (int step = 0; step < 8; ++step)
        Shaker(mix, rng, song.At(bar, step * 0.5), Vary(rng, step % 2 ? 0.11 : 0.06), 0.3);
      return;
    case Drums::Sparse:
    case Drums::Full:
    case Drums::Build: break;
  }
  Kick(mix, song.At(bar, 0), Vary(rng, 0.32));
  Kick(mix, song.At(bar, 2), Vary(rng, 0.27));
  if (bar % 2 == 1) Kick(mix, song.At(bar, 2.5), Vary(rng, 0.15));
  const bool snare = section.drums != Drums::Sparse || inSection >= 4;
  if (snare) {
    Snare(mix, rng, song.At(bar, 1), Vary(rng, 0.2), 0.05);
    Snare(mix, rng, song.At(bar, 3), Vary(rng, 0.2), 0.05);
  }
  if (section.drums == Drums::Build && lastBar)  // a roll into the theme's return
    for (int step = 0; step < 8; ++step)
      Snare(mix, rng, song.At(bar, 2 + step * 0.25), Vary(rng, 0.06 + 0.015 * step), -0.1);
  const int hats = section.drums == Drums::Build ? 16 : 8;
  for (int step = 0; step < hats; ++step) {
    const bool open = step == hats - 1 && bar % 4 == 3;
    Hat(mix, rng, song.At(bar, step * 4.0 / hats), open ? 0.22 : 0.04, Vary(rng, step % 2 ? 0.09 : 0.05),
        0.3);
  }
}

// Plays a melody whose bars count from `firstBar` with `voice` (start, pitch, length in seconds).
template <typename Voice>
void PlayLine(const Song& song, const std::vector<Note>& notes, int firstBar, Voice voice) {
  for (const Note& n : notes) voice(song.At(firstBar + n.bar, n.beat), n.midi, song.Beats(n.length));
}

}  // namespace

Sound MakeLevelTune() {
  const Song song(108.0, 56);
  const std::vector<Section> sections = LevelSections();
  Rng rng(0x1E7E1u);
  Sound mix = song.Buffer();
  Sound lead = song.Buffer();
  for (const Section& section : sections) {
    for (int i = 0; i < static_cast<int>(section.chords.size()); ++i) {
      const int bar = section.firstBar + i;
      PlayChordBar(mix, rng, song, bar, section, i);
      PlayDrumBar(mix, rng, song, bar, section, i);
      // Glints over the intro and the outro, where there is no melody.
      if ((bar >= 4 && bar < 8) || bar >= 48)
        Bell(mix, song.At(bar, 0), section.chords[i]->voicing[2] + 24, 1.2, 0.05, 0.3, 0.5);
    }
  }
  auto lead1 = [&](double at, double midi, double length) { Lead(lead, at, midi, length * 0.92, 0.12, 0.0); };
  PlayLine(song, kFirstTheme, 8, lead1);
  PlayLine(song, kSecondTheme, 16, lead1);
  PlayLine(song, kBellLine, 24, [&](double at, double midi, double length) {
    Bell(lead, at, midi, length + 1.0, 0.11, 0.15, 0.7);
    EPiano(lead, at, midi - 12, length * 0.9, 0.045, -0.2);
  });
  PlayLine(song, kBrassLine, 32,
           [&](double at, double midi, double length) { Brass(lead, at, midi, length * 0.9, 0.15, 0.1); });
  PlayLine(song, kFirstTheme, 40, [&](double at, double midi, double length) {
    Bell(lead, at, midi + 12, 0.5 + length * 0.5, 0.09, 0.2, 0.5);
  });
  PlayLine(song, kCounterLine, 40,
           [&](double at, double midi, double length) { Lead(lead, at, midi, length * 0.95, 0.08, -0.25); });
  // The outro remembers the second theme's opening on a soft electric piano.
  const std::vector<Note> memory(kSecondTheme.begin(), kSecondTheme.begin() + 8);
  for (int firstBar : {48, 52})
    PlayLine(song, memory, firstBar, [&](double at, double midi, double length) {
      EPiano(lead, at, midi, length * 0.8, 0.07, 0.25);
    });
  ApplyEcho(lead, song.Beats(0.75), 0.3, 0.25);
  AddInto(mix, lead);
  Finish(mix, 0.8, 0.22);
  return mix;
}

}  // namespace sound
