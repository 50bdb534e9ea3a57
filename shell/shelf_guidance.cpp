/*
 * Speaks the shelf's lines: Enter records the state of the volume items it finds and greets, then
 * update compares the states and speaks on a change.
 */
#include "shell/shelf_guidance.hpp"

#include "audio/spoken_guidance.hpp"
#include "engine/core/runtime.hpp"

void ShelfGuidance::Enter(Audio_Controller& table) {
  table_ = engine::Ref<Audio_Controller>(&table);
  items_.clear();
  engine::Runtime::current().for_each_object(
      [this](engine::Object& o) {
        if (auto* item = o.get_component<BookState_Controller>())
          items_.push_back({engine::Ref<BookState_Controller>(item), item->GetBookState()});
      },
      true);
  Say(kChooseClip);
}

void ShelfGuidance::Say(const char* clip) {
  if (line_ && table_) table_->SndStop(line_);
  line_ = SayGuidance(*table_, clip);
}

void ShelfGuidance::update() {
  if (!table_) return;
  for (auto& w : items_) {
    if (!w.item) continue;
    const BookItemState now = w.item->GetBookState();
    if (now == w.state) continue;
    if (now == BookItemState::DownLoad) Say(kWaitClip);
    // Only a download seen to finish is announced; a volume already playable at Enter stays
    // silent, since its state was recorded there.
    if (w.state == BookItemState::DownLoad && now == BookItemState::Play) Say(kReadyClip);
    w.state = now;
  }
}
