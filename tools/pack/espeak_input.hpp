#pragma once
// What espeak-ng's Korean voice is given to say a narration: the text's standard pronunciation,
// each clause as phoneme input ([[...]]) taken from espeak-ng's own transcription with what
// that voice gets wrong mended.
#include <string>
#include <string_view>

namespace tobarin::pack {

// espeak-ng's Korean transcription (as `espeak-ng -v ko -x` prints it) with ㄱ velar instead of
// its uvular [q] (g between voiced sounds, k elsewhere), ㄲ as the voice's own velar k- and ㅆ ㅉ
// held longer than ㅅ ㅈ.
std::string mended_phonemes(std::string_view transcription);

// The input for `espeak-ng -v ko`; runs espeak-ng to transcribe each clause. A clause with
// anything but Hangul and spaces (digits, Latin) goes as text, which the voice reads itself.
std::string espeak_input(std::string_view text);

}  // namespace tobarin::pack
