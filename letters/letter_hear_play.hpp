#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "letters/letters_controller.hpp"
#include "letters/tile_pages.hpp"

// Hear: big letter tiles on two pages (consonants, vowels); a touch says the letter's name and
// sound with its word and shows the word's picture.
class LetterHearPlay : public engine::Component {
 public:
  engine::Ref<Letters_Controller> controller;
  std::vector<engine::Ref<engine::Object>> pages;
  std::vector<engine::Ref<engine::Object>> wordPictures;  // entry i: letter i
  engine::Ref<engine::Object> prevBtn;
  engine::Ref<engine::Object> nextBtn;

  void Touch(int letter);
  void NextPage();
  void PrevPage();
  int Page() const { return pages_.page; }

 protected:
  void on_enable() override;

 private:
  void TurnTo(int page);
  letters::TilePages pages_;
};
