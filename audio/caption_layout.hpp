#pragma once
#include "engine/core/object.hpp"
#include "engine/ui/text.hpp"

// Where the caption band goes and how big it is.

// Sizes the band to its words: two lines grow it up to its tallest, more shrink the words, so
// the words never run over the band's border.
void FitCaption(engine::Object& band, engine::ui::Text& words);

// Puts the band (fitted to its words) at the bottom or the top edge of the screen, in the
// middle or a little to one side, wide or narrower, wherever it covers least of what a child can
// touch (buttons, touch areas); the middle of the bottom when nothing is in
// the way there.
void PlaceCaption(engine::Object& band, engine::ui::Text& words);
