#include "tunes.h"

#include <vector>

#include "instruments.h"

namespace sound {

namespace {

// Tunes sit well under the effects so words and chimes stay clear.
constexpr double kTuneRms = -17.0;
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
  for (const Note& n : notes) Lead(out, song.At(n.bar, n.beat), n.midi, song.Beats(n.length) * 0.92, gain, pan);
}

void Finish(Sound& mix, double roomSize, double wet) {
  ReverbSettings room;
  room.size = roomSize;
  room.wet = wet;
  room.damping = 0.45;
  room.preDelay = 0.02;
  ApplyReverb(mix, room);
  RemoveDc(mix);
  NormaliseRms(mix, kTuneRms, kCeiling);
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
    {4, 0, 1, 69},  {4, 1, 1, 72},    {4, 2, 2, 76},  {5, 0, 1.5, 76}, {5, 1.5, 0.5, 74},
    {5, 2, 2, 72},  {6, 0, 1, 74},    {6, 1, 1, 77},  {6, 2, 1, 74},   {6, 3, 1, 72},
    {7, 0, 3, 72},  {7, 3, 1, 67},    {12, 0, 1, 72}, {12, 1, 1, 69},  {12, 2, 1, 72},
    {12, 3, 1, 77}, {13, 0, 2, 76},   {13, 2, 1, 79}, {13, 3, 1, 76},  {14, 0, 1.5, 77},
    {14, 1.5, 0.5, 74}, {14, 2, 1, 70}, {14, 3, 1, 74}, {15, 0, 1, 76}, {15, 1, 1, 74},
    {15, 2, 2, 72},
};
const std::vector<Note> kMenuCounter = {
    {8, 0, 2, 74},  {8, 2, 2, 70},  {9, 0, 2, 72},  {9, 2, 2, 76},
    {10, 0, 3, 77}, {10, 3, 1, 74}, {11, 0, 2, 72}, {11, 2, 2, 70},
};

}  // namespace

Sound MakeMenuTune() {
  const Song song(84.0, 16);
  const Chord* bars[16] = {&kFmaj7, &kAm7, &kBbmaj7, &kCadd9, &kFmaj7, &kAm7, &kBbmaj7, &kCadd9,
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
    const int up[8] = {v[0] + 12, v[1] + 12, v[2] + 12, v[3] + 12, v[0] + 24, v[3] + 12, v[2] + 12, v[1] + 12};
    for (int step = 0; step < 8; ++step) {
      if (opening && step % 2 == 1) continue;
      const double pan = step % 2 == 0 ? -0.35 : 0.35;
      EPiano(mix, song.At(bar, step * 0.5), up[step], song.Beats(opening ? 0.9 : 0.45), Vary(rng, 0.075), pan);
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

// ---- level tune: A minor, 108 beats a minute, 24 bars (about 53 s) ----

const Chord kAm{33, {57, 60, 64}};
const Chord kF{29, {57, 60, 65}};
const Chord kC{36, {55, 60, 64}};
const Chord kG{31, {55, 59, 62}};
const Chord kDm{38, {57, 62, 65}};
const Chord kE{28, {56, 59, 64}};

const std::vector<Note> kLevelTheme = {
    {8, 0, .5, 74},  {8, .5, .5, 77},  {8, 1, 1, 81},    {8, 2, .5, 79},   {8, 2.5, .5, 77}, {8, 3, 1, 76},
    {9, 0, 1.5, 76}, {9, 1.5, .5, 72}, {9, 2, 2, 69},    {10, 0, .5, 69},  {10, .5, .5, 72}, {10, 1, 1, 77},
    {10, 2, .5, 76}, {10, 2.5, .5, 77}, {10, 3, 1, 81},  {11, 0, 3, 79},   {11, 3, 1, 76},   {12, 0, .5, 77},
    {12, .5, .5, 76}, {12, 1, 1, 74},  {12, 2, 1, 77},   {12, 3, 1, 81},   {13, 0, 1, 79},   {13, 1, 1, 76},
    {13, 2, 1, 72},  {13, 3, 1, 76},   {14, 0, 1.5, 77}, {14, 1.5, .5, 76}, {14, 2, 1, 74},  {14, 3, 1, 72},
    {15, 0, 2, 71},  {15, 2, 1, 68},   {15, 3, 1, 71},
    {16, 0, 1, 81},  {16, 1, 1, 76},   {16, 2, 1, 72},   {16, 3, 1, 76},   {17, 0, 1.5, 77}, {17, 1.5, .5, 76},
    {17, 2, 1, 77},  {17, 3, 1, 81},   {18, 0, 2, 79},   {18, 2, 1, 76},   {18, 3, 1, 72},   {19, 0, 1, 74},
    {19, 1, 1, 79},  {19, 2, 1, 77},   {19, 3, 1, 74},   {20, 0, 1.5, 76}, {20, 1.5, .5, 69}, {20, 2, 1, 72},
    {20, 3, 1, 76},  {21, 0, 2, 81},   {21, 2, 1, 79},   {21, 3, 1, 77},   {22, 0, 1, 79},   {22, 1, 1, 77},
    {22, 2, 1, 74},  {22, 3, 1, 71},   {23, 0, 2, 76},   {23, 2, 1, 71},   {23, 3, 1, 68},
};

}  // namespace

Sound MakeLevelTune() {
  const Song song(108.0, 24);
  const Chord* bars[24] = {&kAm, &kF,  &kC, &kG, &kAm, &kF, &kC, &kG,  &kDm, &kAm, &kF, &kC,
                           &kDm, &kAm, &kF, &kE, &kAm, &kF, &kC, &kG,  &kAm, &kF,  &kG, &kE};
  Rng rng(0x1E7E1u);
  Sound mix = song.Buffer();
  Sound lead = song.Buffer();
  for (int bar = 0; bar < song.Bars(); ++bar) {
    const Chord& chord = *bars[bar];
    const std::vector<int>& v = chord.voicing;
    const bool verse = bar < 8;  // the first section holds back: eighths, no snare at first
    for (size_t i = 0; i < v.size(); ++i)
      Pad(mix, song.At(bar, 0), v[i], song.Beats(3.8), 0.045, -0.4 + 0.4 * static_cast<double>(i));
    // Driving eighth-note bass with octave jumps on the off-beats.
    const int jump[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int step = 0; step < 8; ++step)
      PulseBass(mix, song.At(bar, step * 0.5), chord.root + 12 + jump[step], song.Beats(0.38), Vary(rng, 0.2));
    // Arpeggio: eighths in the first section, sixteenths after.
    const int up[5] = {v[0] + 12, v[1] + 12, v[2] + 12, v[0] + 24, v[1] + 24};
    const int shape[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    const int steps = verse ? 8 : 16;
    const double stepBeats = 4.0 / steps;
    for (int step = 0; step < steps; ++step) {
      const double pan = step % 2 == 0 ? -0.4 : 0.4;
      Plink(mix, song.At(bar, step * stepBeats), up[shape[step % 8]], Vary(rng, verse ? 0.085 : 0.055), pan,
            verse ? 0.3 : 0.2);
    }
    if (verse && bar >= 4) Bell(mix, song.At(bar, 0), v[2] + 24, 1.2, 0.05, 0.3, 0.5);
    // Drums: kick on one and three, snare on two and four, eighth hats.
    Kick(mix, song.At(bar, 0), Vary(rng, 0.32));
    Kick(mix, song.At(bar, 2), Vary(rng, 0.27));
    if (bar % 2 == 1) Kick(mix, song.At(bar, 2.5), Vary(rng, 0.15));
    if (!(verse && bar < 4)) {
      Snare(mix, rng, song.At(bar, 1), Vary(rng, 0.2), 0.05);
      Snare(mix, rng, song.At(bar, 3), Vary(rng, 0.2), 0.05);
    }
    for (int step = 0; step < 8; ++step) {
      const bool open = step == 7 && bar % 4 == 3;
      Hat(mix, rng, song.At(bar, step * 0.5), open ? 0.22 : 0.04, Vary(rng, step % 2 ? 0.09 : 0.05), 0.3);
    }
  }
  PlayMelody(lead, song, kLevelTheme, 0.12, 0.0);
  ApplyEcho(lead, song.Beats(0.75), 0.3, 0.25);
  AddInto(mix, lead);
  Finish(mix, 0.8, 0.22);
  return mix;
}

}  // namespace sound
