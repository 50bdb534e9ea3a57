/*
 * Answers touches on the letter tiles and turns their pages. Touch shows the letter's picture,
 * speaks its clip and counts it as heard, while the page buttons go through TurnTo. Enabling the
 * component shows the current page again and hides the word pictures.
 */
#include "letters/letter_hear_play.hpp"

#include <algorithm>
#include <string>

#include "core/letter_progress.hpp"
#include "engine/core/object.hpp"
#include "letters/letter_names.hpp"

void LetterHearPlay::on_enable() {
  pages_.Show(pages_.page, pages, prevBtn.get(), nextBtn.get());
  for (auto& w : wordPictures)
    if (w) w->set_active(false);
}

void LetterHearPlay::TurnTo(int page) {
  // The touch sound plays when Show returns true.
  if (pages_.Show(page, pages, prevBtn.get(), nextBtn.get()) && controller) controller->Effect("touch");
}

void LetterHearPlay::NextPage() { TurnTo(pages_.page + 1); }

void LetterHearPlay::PrevPage() { TurnTo(pages_.page - 1); }

void LetterHearPlay::Touch(int letter) {
  if (letter < 0 || letter >= static_cast<int>(letters::kBasicLetters.size())) return;
  const auto i = static_cast<std::size_t>(letter);
  // Visits every picture, so the one shown before is hidden in the same pass.
  for (std::size_t k = 0; k < wordPictures.size(); ++k)
    if (wordPictures[k]) wordPictures[k]->set_active(k == i);
  if (controller) controller->Say("Letter_" + std::string(letters::kBasicLetters[i].id));
  // Counted even when there is no controller to speak the letter.
  letter_progress::Count(letter_progress::Play::heard, i);
}
