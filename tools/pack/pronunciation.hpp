#pragma once
// Korean text as it is spoken: its standard pronunciation respelled in Hangul (linking,
// neutralised finals, tensing, aspiration, palatalisation, nasal and lateral assimilation,
// the silent ㅎ, ㄴ insertion). Sound changes cross the words of a breath group: words a
// change crosses are written together ("꼭 맞는" → "꽁만는"); punctuation ends a group.
// What the rules cannot know (compounds, Sino-Korean tensing, the letter names' finals) comes from
// a small word list.
#include <string>
#include <string_view>

namespace tobarin::pack {

// Anything that is not Hangul (punctuation, digits, Latin) is kept as it is.
std::string standard_pronunciation(std::string_view text);

}  // namespace tobarin::pack
