#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A mono sound being made: samples in -1..1 at a fixed rate, and the building blocks the
// game's sounds are made of. Everything is deterministic: the same recipe gives the same file.
class Synth {
 public:
  static constexpr int kRate = 22050;

  explicit Synth(double seconds);
  size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(samples_.size()) / kRate; }

  enum class Wave { Sine, Saw, Square, Triangle };
  // Adds a tone from `at` for `length` seconds with a linear attack and release.
  void Tone(double at, double length, double frequency, double amplitude, Wave wave = Wave::Sine,
            double attack = 0.01, double release = 0.05, double vibratoHz = 0.0, double vibratoDepth = 0.0);
  // Adds noise through a one-pole low-pass (cutoff Hz) with an exponential decay (per second).
  void Noise(double at, double length, double amplitude, double cutoff, double decay = 0.0);
  // A band of noise around a centre frequency (a resonant two-pole filter).
  void BandNoise(double at, double length, double amplitude, double centre, double q, double decay = 0.0);
  // Mixes another sound in from the start.
  void Add(const Synth& other, double gain = 1.0);
  // Multiplies the whole sound by 1 + depth * sin(2 pi rate t): swells and murmurs.
  void Tremolo(double rate, double depth, double phase = 0.0);
  // Blends the last `seconds` into the start so the sound loops without a click.
  void MakeLoop(double seconds);
  // Scales so the loudest sample reaches `peak`.
  void Normalise(double peak);

  // 16-bit PCM WAV, written through a temporary file so readers never see half a file.
  bool Write(const std::string& path) const;

 private:
  double Random();  // -1..1
  std::vector<double> samples_;
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};
