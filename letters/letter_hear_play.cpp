#include "letters/letter_hear_play.hpp"

#include <algorithm>
#include <string>

#include "core/letter_progress.hpp"
#include "engine/core/object.hpp"
#include "letters/letter_names.hpp"

void LetterHearPlay::on_enable() {
  ShowPage(page_);
  for (auto& w : wordPictures)
    if (w) w->set_active(false);
}

void LetterHearPlay::ShowPage(int page) {
  page_ = std::clamp(page, 0, std::max(0, static_cast<int>(pages.size()) - 1));
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i]) pages[i]->set_active(static_cast<int>(i) == page_);
  if (prevBtn) prevBtn->set_active(page_ > 0);
  if (nextBtn) nextBtn->set_active(page_ + 1 < static_cast<int>(pages.size()));
}

void LetterHearPlay::NextPage() {
  if (page_ + 1 >= static_cast<int>(pages.size())) return;
  if (controller) controller->Effect("touch");
  ShowPage(page_ + 1);
}

void LetterHearPlay::PrevPage() {
  if (page_ <= 0) return;
  if (controller) controller->Effect("touch");
  ShowPage(page_ - 1);
}

void LetterHearPlay::Touch(int letter) {
  if (letter < 0 || letter >= static_cast<int>(letters::kBasicLetters.size())) return;
  const auto i = static_cast<std::size_t>(letter);
  for (std::size_t k = 0; k < wordPictures.size(); ++k)
    if (wordPictures[k]) wordPictures[k]->set_active(k == i);
  if (controller) controller->Say("Letter_" + std::string(letters::kBasicLetters[i].id));
  letter_progress::Count(letter_progress::Play::heard, i);
}
