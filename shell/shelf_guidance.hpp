#pragma once
#include <memory>
#include <vector>

#include "audio/audio_controller.hpp"
#include "content/book_state_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

// What the shelf says to a child who cannot read yet: "choose a book" on entering, "the book
// is coming, wait a little" when a volume starts downloading, and a word when it is ready to
// play. Watches the volume items' states, so it needs nothing of the download flow. A line
// replaces the shelf's own line before it; it is not said over another narration, and it
// stops at the next touch.
class ShelfGuidance : public engine::Component {
 public:
  static constexpr const char* kChooseClip = "Sound/Shell/na_choose_book";
  static constexpr const char* kWaitClip = "Sound/Shell/na_download_wait";
  static constexpr const char* kReadyClip = "Sound/Shell/na_book_ready";

  // The shelf is there (its music plays): says "choose a book" and starts watching.
  void Enter(Audio_Controller& table);

 protected:
  void update() override;

 private:
  struct Watched {
    engine::Ref<BookState_Controller> item;
    BookItemState state;
  };
  void Say(const char* clip);
  engine::Ref<Audio_Controller> table_;
  std::shared_ptr<Sound> line_;
  std::vector<Watched> items_;
};
