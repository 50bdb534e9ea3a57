#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.hpp"
#include "engine/anim/clip_event.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::anim {

// Plays a Clip on its object, one sequence at a time, in game time. Frame numbers count
// from 0 over the whole clip; going to a frame clamps it into the current sequence.
//
// The finished notification is raised
//  - when a sequence in loop mode has played to its end: the player is still playing and
//    goes on from the sequence's first frame;
//  - when the player stops: stop() or go_to_and_stop() while playing, or a sequence in
//    once mode reaching its end; the player no longer reports playing.
// Listeners may change the player (or anything else) from inside the notification; the
// rest of that frame's time is then dropped. Scene data binds handlers in `on_finished`
// (see ClipEvent).
class ClipPlayer : public Component {
 public:
  using Listener = std::function<void(ClipPlayer&)>;

  // Scene data fields.
  bool loop = true;           // loop mode; false: once mode
  bool play_on_start = true;  // starts its sequence when first awake, unless told otherwise before
  float speed = 1;            // multiplier of the clip's frame rate
  std::vector<ClipEvent> on_finished;

  ~ClipPlayer() override;

  const std::shared_ptr<Clip>& clip() const { return clip_; }
  // A new clip starts at the first frame of the start sequence; playing goes on if it was.
  void set_clip(std::shared_ptr<Clip> clip);
  // The sequence a new clip starts in ("" or unknown: the first sequence, or the whole clip).
  const std::string& start_sequence() const { return start_sequence_; }
  void set_start_sequence(std::string name);

  // Goes to the first frame of the sequence and plays (or rests there). False, and nothing
  // changes, when the clip has no such sequence.
  bool set_sequence(const std::string& name, bool play = true);
  void play();
  void stop();
  void go_to_and_stop(int frame);
  void go_to_and_play(int frame);

  bool is_playing() const { return playing_; }
  const std::string& current_sequence() const { return sequence_.name; }
  const Sequence& current_sequence_frames() const { return sequence_; }
  int frame_count() const { return clip_ ? clip_->frame_count() : 0; }
  int current_frame() const { return frame_; }
  std::shared_ptr<render::Sprite> current_sprite() const;

  // Colour multiplied into the picture (alpha included).
  Color tint() const { return tint_; }
  void set_tint(Color tint);

  // "<object name> (ClipPlayer)".
  std::string to_string() const;

  int add_finished_listener(Listener fn);
  void remove_finished_listener(int id);

  // Advances to the clock reading `now` (seconds of game time); called by the animator.
  void advance(double now);
  // Where the picture goes: set by the module that draws (sprite renderer or UI image).
  using Presenter = void (*)(ClipPlayer& player, bool tint_changed);
  static void set_presenter(Presenter presenter);

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;

 private:
  void ensure_ready();
  void place(int frame);  // clamps into the sequence and shows the frame
  void present(bool tint_changed = false);
  void notify_finished();
  void changed() { ++generation_; }
  static double now();

  std::shared_ptr<Clip> clip_;
  std::string start_sequence_;
  Sequence sequence_;
  int frame_ = 0;
  bool playing_ = false;
  bool ended_ = false;      // once mode ran to the end
  bool ready_ = false;      // sequence chosen for the current clip
  bool told_ = false;       // an API call came before awake: play_on_start no longer applies
  int presented_frame_ = -1;
  double frame_time_ = 0;   // time shown on the current frame
  double last_time_ = 0;
  std::uint64_t generation_ = 0;
  Color tint_{1, 1, 1, 1};
  struct Subscription {
    int id;
    Listener fn;
  };
  std::vector<Subscription> listeners_;
  int next_listener_ = 1;
  std::size_t slot_ = SIZE_MAX;  // place in the animator's list while enabled
  friend class Animator;
};

}  // namespace engine::anim

namespace engine {

// A player as a method argument (handlers bound to finished notifications, automation):
// a component reference {"ref": id} resolved by the caller, or null.
template <>
struct FieldCodec<anim::ClipPlayer*> {
  static constexpr const char* kind = "clip player reference";
  static void read(const Json& j, anim::ClipPlayer*& out, ReadContext& ctx);
  static Json write(anim::ClipPlayer* const& v);
};

}  // namespace engine
