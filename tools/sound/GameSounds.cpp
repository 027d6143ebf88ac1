// Makes the game's sounds into a folder: railrun_soundsynth <folder>.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace {
using Wave = Synth::Wave;

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

Synth ButtonClick() {
  Synth s(0.07);
  s.Noise(0.0, 0.02, 0.6, 7000.0, 220.0);
  s.Tone(0.0, 0.045, 1900.0, 0.5, Wave::Sine, 0.001, 0.035);
  s.Normalise(0.7);
  return s;
}

Synth ButtonClick2() {
  Synth s(0.1);
  s.Tone(0.0, 0.08, 880.0, 0.5, Wave::Triangle, 0.001, 0.07);
  s.Tone(0.0, 0.06, 1320.0, 0.3, Wave::Sine, 0.001, 0.05);
  s.Noise(0.0, 0.015, 0.4, 5000.0, 300.0);
  s.Normalise(0.7);
  return s;
}

// Three reeds in a chord, held while the button is: a seamless loop.
Synth Horn() {
  Synth s(2.2);
  for (double f : {311.1, 370.0, 493.9}) {
    s.Tone(0.0, 2.2, f, 0.28, Wave::Saw, 0.0, 0.0, 5.0, 0.002);
    s.Tone(0.0, 2.2, f * 1.003, 0.18, Wave::Square, 0.0, 0.0, 4.3, 0.002);
  }
  s.Noise(0.0, 2.2, 0.05, 2500.0);
  s.MakeLoop(0.2);
  s.Normalise(0.75);
  return s;
}

Synth BrakeSqueal() {
  Synth s(2.3);
  s.Tone(0.0, 2.3, 2380.0, 0.30, Wave::Sine, 0.0, 0.0, 6.0, 0.012);
  s.Tone(0.0, 2.3, 3610.0, 0.12, Wave::Sine, 0.0, 0.0, 7.5, 0.01);
  s.BandNoise(0.0, 2.3, 0.5, 3000.0, 6.0);
  s.Noise(0.0, 2.3, 0.25, 400.0);
  s.Tremolo(3.0, 0.25);
  s.MakeLoop(0.3);
  s.Normalise(0.7);
  return s;
}

// Steam chuffs; played at a fifth of its speed, it becomes a slow idle breath.
Synth TrainIdle() {
  Synth s(2.25);
  for (int i = 0; i < 9; ++i) {
    s.BandNoise(i * 0.25, 0.24, i % 2 ? 0.7 : 1.0, 1800.0, 1.5, 14.0);
    s.Noise(i * 0.25, 0.2, 0.3, 600.0, 20.0);
  }
  s.Tone(0.0, 2.25, 220.0, 0.05, Wave::Triangle, 0.0, 0.0);
  s.MakeLoop(0.25);
  s.Normalise(0.6);
  return s;
}

// Wheels over rail joints (two axles, then the next bogie) with rumble and chuffs.
Synth Running(double seconds, double jointEvery, double chuffEvery, double rumble) {
  Synth s(seconds + 0.2);
  for (double t = 0.05; t < seconds; t += jointEvery) {
    for (double axle : {0.0, 0.11, jointEvery * 0.45, jointEvery * 0.45 + 0.11}) {
      s.BandNoise(t + axle, 0.06, 0.9, 900.0, 3.0, 60.0);
      s.Tone(t + axle, 0.05, 140.0, 0.25, Wave::Sine, 0.001, 0.04);
    }
  }
  for (double t = 0.0; t < seconds; t += chuffEvery) s.BandNoise(t, chuffEvery * 0.9, 0.45, 1500.0, 1.2, 9.0);
  s.Noise(0.0, seconds + 0.2, rumble, 180.0);
  s.MakeLoop(0.2);
  s.Normalise(0.65);
  return s;
}
Synth TrainSlow() { return Running(4.0, 1.0, 0.5, 0.5); }
Synth TrainFast() { return Running(3.0, 0.5, 0.1667, 0.8); }

// Many voices at once: bands of noise around speech formants, swelling at different rates.
Synth StationCrowd() {
  Synth s(4.3);
  const double centres[] = {320.0, 480.0, 650.0, 900.0, 1200.0};
  for (int i = 0; i < 5; ++i) {
    Synth voice(4.3);
    voice.BandNoise(0.0, 4.3, 0.8, centres[i], 4.0);
    voice.Tremolo(1.3 + i * 0.7, 0.6, i * 0.21);
    s.Add(voice);
  }
  s.Tremolo(0.9, 0.3);
  s.MakeLoop(0.3);
  s.Normalise(0.5);
  return s;
}

Synth LevelComplete() {
  Synth s(2.4);
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    s.Tone(i * 0.14, 0.5, Note(notes[i]), 0.35, Wave::Triangle, 0.005, 0.3);
    s.Tone(i * 0.14, 0.5, Note(notes[i] + 12), 0.08, Wave::Sine, 0.005, 0.3);
  }
  for (int n : {3, 7, 10, 15}) s.Tone(0.62, 1.7, Note(n), 0.22, Wave::Triangle, 0.01, 1.2);
  s.Tone(0.62, 1.7, Note(-9), 0.25, Wave::Sine, 0.01, 1.2);
  s.Normalise(0.8);
  return s;
}

// A star landing on the results: a bright two-note chime with a sparkle on top.
Synth StarPop() {
  Synth s(0.6);
  s.Tone(0.0, 0.45, Note(15), 0.35, Wave::Triangle, 0.002, 0.35);  // C6
  s.Tone(0.06, 0.4, Note(22), 0.25, Wave::Sine, 0.002, 0.3);       // G6
  s.Tone(0.06, 0.25, Note(34), 0.06, Wave::Sine, 0.001, 0.15);
  s.Noise(0.0, 0.03, 0.15, 9000.0, 120.0);
  s.Normalise(0.7);
  return s;
}

Synth LevelFailed() {
  Synth s(2.2);
  const int notes[] = {-2, -3, -4, -5};  // G4 F#4 F4 E4, falling
  for (int i = 0; i < 4; ++i) {
    const double length = i == 3 ? 1.1 : 0.32;
    s.Tone(i * 0.34, length, Note(notes[i]), 0.3, Wave::Square, 0.01, length * 0.6, 5.0, i == 3 ? 0.01 : 0.0);
    s.Tone(i * 0.34, length, Note(notes[i] - 12), 0.2, Wave::Triangle, 0.01, length * 0.6);
  }
  s.Normalise(0.7);
  return s;
}

// Eight bars at 120 beats a minute, C - Am - F - G twice, looping seamlessly.
Synth BackgroundMusic() {
  constexpr double kBeat = 0.5;
  Synth s(16.0);
  const int roots[] = {-9, -12, -16, -14};  // C4 A3 F3 G3 as semitones from A4
  const int thirds[][3] = {{0, 4, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}};
  for (int bar = 0; bar < 8; ++bar) {
    const int chord = (bar / 2) % 4;
    const double at = bar * 4 * kBeat;
    for (int k : thirds[chord]) s.Tone(at, 4 * kBeat, Note(roots[chord] + k), 0.07, Wave::Sine, 0.2, 0.3);
    for (int beat = 0; beat < 4; ++beat) {
      const int bass = roots[chord] - 12 + (beat % 2 ? 7 : 0);
      s.Tone(at + beat * kBeat, kBeat * 0.9, Note(bass), 0.22, Wave::Triangle, 0.005, 0.15);
      s.Noise(at + beat * kBeat + kBeat * 0.5, 0.05, 0.08, 8000.0, 80.0);
    }
  }
  // A pentatonic tune over the chords.
  const int tune[] = {3, 5, 7, 10, 7, 5, 3, 0, 0, 3, 5, 3, 0, -2, 0, 3, 5, 7, 10, 12, 10, 7, 5, 7,
                      5, 3, 5, 7, 3, 0, -2, 0};
  for (int i = 0; i < 32; ++i)
    s.Tone(i * kBeat, kBeat * 0.85, Note(tune[i]), 0.12, Wave::Square, 0.01, 0.2, 5.0, 0.003);
  s.MakeLoop(0.02);
  s.Normalise(0.6);
  return s;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: railrun_soundsynth <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<std::pair<const char*, std::function<Synth()>>> sounds = {
      {"ButtonClick", ButtonClick},   {"ButtonClick2", ButtonClick2}, {"Horn", Horn},
      {"Brake", BrakeSqueal},         {"TrainIdle", TrainIdle},       {"TrainSlow", TrainSlow},
      {"TrainFast", TrainFast},       {"TrainCrowd", StationCrowd},   {"LevelComplete", LevelComplete},
      {"LevelFailed", LevelFailed},   {"BackgroundMusic", BackgroundMusic}, {"StarPop", StarPop}};
  for (const auto& [name, make] : sounds) {
    const std::string path = folder + "/" + name + ".wav";
    if (!make().Write(path)) {
      std::fprintf(stderr, "railrun_soundsynth: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
