/*
 * Prepares narration text for the Korean voice. The text is first changed to its standard
 * pronunciation and cut into clauses at . , ! or ?. A clause of Hangul and spaces is transcribed
 * by espeak-ng, mended and wrapped in [[ ]], at the cost of one program run; other clauses stay
 * text, and the marks stay outside the brackets.
 */
#include "tools/pack/espeak_input.hpp"

#include "tools/pack/hangul.hpp"
#include "tools/pack/process.hpp"
#include "tools/pack/pronunciation.hpp"

namespace tobarin::pack {
namespace {

bool clause_end(char32_t c) { return c == U'.' || c == U',' || c == U'!' || c == U'?'; }

bool starts_with(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

// Voiced sounds of the Korean voice's transcription that a following ㄱ is voiced before.
bool voiced_next(std::string_view t, std::size_t at) {
  while (at < t.size() && (t[at] == '\'' || t[at] == ',')) ++at;  // stress marks
  return at < t.size() && std::string_view("aE@ouiejw*lLmnN").find(t[at]) != std::string_view::npos;
}

bool speakable_as_phonemes(std::u32string_view clause) {
  for (char32_t c : clause)
    if (!hangul::split(c) && c != U' ') return false;
  return true;
}

// Line ends become spaces and both ends are trimmed, so the result fits inside one [[ ]] block.
std::string transcription(const std::string& clause) {
  std::string out;
  for (char c : program_output({"espeak-ng", "-v", "ko", "-q", "-x", "--", clause})) {
    if (c == '\n' || c == '\r') c = ' ';
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out;
}

}  // namespace

std::string mended_phonemes(std::string_view t) {
  std::string out;
  for (std::size_t i = 0; i < t.size();) {
    if (starts_with(t, i, "tS;-")) {
      // A ':' already there is copied by the next round, so "tS;-" and "tS;-:" both come out as
      // "tS;-:".
      out += starts_with(t, i + 4, ":") ? "tS;-" : "tS;-:";
      i += 4;
    } else if (starts_with(t, i, "s-") && !starts_with(t, i + 2, ":")) {
      out += "s-:";
      i += 2;
    } else if (starts_with(t, i, "q-")) {
      out += "k-";
      i += 2;
    } else if (t[i] == 'q') {
      // "qa" becomes "ga" and "q'a" becomes "g'a", while a q at the end becomes k.
      out += voiced_next(t, i + 1) ? 'g' : 'k';
      ++i;
    } else {
      out += t[i++];
    }
  }
  return out;
}

std::string espeak_input(std::string_view text) {
  const std::u32string spoken = hangul::decode_utf8(standard_pronunciation(text));
  std::string out;
  for (std::size_t start = 0; start < spoken.size();) {
    std::size_t end = start;
    while (end < spoken.size() && !clause_end(spoken[end])) ++end;
    // In "가. 나" the tail is ". " and the next clause starts at 나.
    std::size_t stop = end;
    while (stop < spoken.size() && (clause_end(spoken[stop]) || spoken[stop] == U' ')) ++stop;
    const std::u32string_view words = std::u32string_view(spoken).substr(start, end - start);
    const std::string tail = hangul::encode_utf8(std::u32string_view(spoken).substr(end, stop - end));
    // An empty clause passes speakable_as_phonemes, so text that opens with a mark would otherwise
    // send espeak-ng nothing to transcribe.
    const bool has_words = words.find_first_not_of(U' ') != std::u32string_view::npos;
    if (has_words && speakable_as_phonemes(words))
      out += "[[" + mended_phonemes(transcription(hangul::encode_utf8(words))) + "]]" + tail;
    else
      out += hangul::encode_utf8(words) + tail;
    start = stop;
  }
  return out;
}

}  // namespace tobarin::pack
