/*
 * Builds a sound in memory as a buffer of doubles and writes it out as a WAV file. The constructor
 * fixes the length; tones and noise are then added to what is there and cut off at the buffer's
 * end. Both noise generators draw from one random state, so reordering or lengthening a noise call
 * changes the noise that follows. MakeLoop shortens the buffer, and Write clips what lies beyond
 * -1..1, so Normalise belongs after the last step that changes levels.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {
constexpr double kTau = 6.283185307179586;

// Phase counts cycles, not radians, and is wrapped to 0..1, so 2.25 reads the wave at 0.25. The
// triangle starts at its top: 1 at 0, 0 at 0.25, -1 at 0.5.
double WaveAt(Synth::Wave wave, double phase) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Synth::Wave::Saw: return 2.0 * p - 1.0;
    case Synth::Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Synth::Wave::Triangle: return 4.0 * std::abs(p - 0.5) - 1.0;
    default: return std::sin(kTau * p);
  }
}

void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

Synth::Synth(double seconds) : samples_(static_cast<size_t>(std::max(0.0, seconds) * kRate), 0.0) {}

double Synth::Random() {
  // xorshift64*: the same numbers on every platform.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  // The top 53 bits fit a double exactly; dividing by 2^52 gives 0 up to just under 2, so the
  // result can be -1 but never 1.
  return static_cast<double>(r >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

void Synth::Tone(double at, double length, double frequency, double amplitude, Wave wave, double attack,
                 double release, double vibratoHz, double vibratoDepth) {
  const size_t start = static_cast<size_t>(std::max(0.0, at) * kRate);
  const size_t n = static_cast<size_t>(length * kRate);
  double phase = 0.0;
  for (size_t i = 0; i < n && start + i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = 1.0;
    if (attack > 0.0 && t < attack) env = t / attack;
    // Where attack and release overlap, the lower one wins: a 0.04 s tone with a 0.05 s release
    // has reached only 0.6 at 0.01 s.
    if (release > 0.0 && t > length - release) env = std::min(env, std::max(0.0, (length - t) / release));
    const double f = frequency * (1.0 + vibratoDepth * std::sin(kTau * vibratoHz * t));
    // Phase is summed step by step, so vibrato bends the pitch without jumps in the wave.
    phase += f / kRate;
    samples_[start + i] += amplitude * env * WaveAt(wave, phase);
  }
}

void Synth::Noise(double at, double length, double amplitude, double cutoff, double decay) {
  const size_t start = static_cast<size_t>(std::max(0.0, at) * kRate);
  const size_t n = static_cast<size_t>(length * kRate);
  const double a = 1.0 - std::exp(-kTau * cutoff / kRate);
  double y = 0.0;
  for (size_t i = 0; i < n && start + i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    y += a * (Random() - y);
    samples_[start + i] += amplitude * std::exp(-decay * t) * y;
  }
}

void Synth::BandNoise(double at, double length, double amplitude, double centre, double q, double decay) {
  const size_t start = static_cast<size_t>(std::max(0.0, at) * kRate);
  const size_t n = static_cast<size_t>(length * kRate);
  // A state-variable band-pass; its output is normalised by q so loudness stays comparable.
  const double f = 2.0 * std::sin(kTau * 0.5 * centre / kRate);
  // The floor on q keeps this at 2 or less and avoids dividing by zero.
  const double damping = 1.0 / std::max(q, 0.5);
  double low = 0.0, band = 0.0;
  for (size_t i = 0; i < n && start + i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double high = Random() - low - damping * band;
    band += f * high;
    low += f * band;
    samples_[start + i] += amplitude * std::exp(-decay * t) * band * damping;
  }
}

void Synth::Add(const Synth& other, double gain) {
  for (size_t i = 0; i < samples_.size() && i < other.samples_.size(); ++i) samples_[i] += gain * other.samples_[i];
}

void Synth::Tremolo(double rate, double depth, double phase) {
  for (size_t i = 0; i < samples_.size(); ++i)
    samples_[i] *= 1.0 + depth * std::sin(kTau * (rate * static_cast<double>(i) / kRate + phase));
}

void Synth::MakeLoop(double seconds) {
  const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(seconds * kRate));
  if (n == 0) return;
  const size_t keep = samples_.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const double w = static_cast<double>(i) / static_cast<double>(n);
    // The first sample becomes the one that followed the new last sample, which hides the seam.
    // With 10 samples and n = 2, sample 0 becomes old 8, and sample 1 is half old 1 and half old
    // 9.
    samples_[i] = samples_[i] * w + samples_[keep + i] * (1.0 - w);
  }
  samples_.resize(keep);
}

void Synth::Normalise(double peak) {
  double loudest = 0.0;
  for (double s : samples_) loudest = std::max(loudest, std::abs(s));
  // Silence stays as it is; scaling it would divide by zero.
  if (loudest <= 0.0) return;
  for (double& s : samples_) s *= peak / loudest;
}

bool Synth::Write(const std::string& path) const {
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t bytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (double s : samples_) {
      const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
      Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    if (!out) return false;
  }
  // The block above has closed the stream by now, so the rename moves a finished file.
  return std::rename(temp.c_str(), path.c_str()) == 0;
}
