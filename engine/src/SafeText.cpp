#include "engine/SafeText.h"

namespace engine {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF are not valid).
size_t SequenceLength(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// Escapes `text` into `out`, stopping before `longest` bytes of output; returns the bytes of
// `text` taken.
size_t Escape(std::string_view text, size_t longest, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  size_t at = 0;
  while (at < text.size() && out.size() < longest) {
    const auto u = static_cast<unsigned char>(text[at]);
    const size_t length = SequenceLength(text.substr(at));
    if (u == '\n') {
      out += "\\n";
    } else if (u == '\t') {
      out += "\\t";
    } else if (length == 0 || u < 0x20 || u == 0x7f) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    } else {
      out.append(text.substr(at, length));
      at += length;
      continue;
    }
    ++at;
  }
  return at;
}

}  // namespace

std::string SafeText::ValidUtf8(std::string_view text, size_t& replaced) {
  replaced = 0;
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceLength(text.substr(at));
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++replaced;
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

std::string SafeText::Quoted(std::string_view value, size_t longest) {
  std::string out = "'";
  const size_t taken = Escape(value, longest + 1, out);
  out += "'";
  if (taken < value.size()) {
    out.insert(out.size() - 1, "\xE2\x80\xA6");
    out += " (" + std::to_string(value.size()) + " bytes)";
  }
  return out;
}

std::string SafeText::OneLine(std::string_view line, size_t longest) {
  std::string out;
  const size_t taken = Escape(line, longest, out);
  if (taken < line.size()) out += "\xE2\x80\xA6 (" + std::to_string(line.size()) + " bytes)";
  return out;
}

}  // namespace engine
