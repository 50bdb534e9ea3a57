#pragma once
#include <functional>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine::tween {

// Blend of two values; exactly `a` at ratio 0 and exactly `b` at ratio 1.
inline float blend(float a, float b, float r) { return a * (1 - r) + b * r; }
inline Vec2 blend(Vec2 a, Vec2 b, float r) { return {blend(a.x, b.x, r), blend(a.y, b.y, r)}; }
inline Vec3 blend(Vec3 a, Vec3 b, float r) { return {blend(a.x, b.x, r), blend(a.y, b.y, r), blend(a.z, b.z, r)}; }
inline Color blend(Color a, Color b, float r) {
  return {blend(a.r, b.r, r), blend(a.g, b.g, r), blend(a.b, b.b, r), blend(a.a, b.a, r)};
}

// What a tween drives: it takes its start value when the tween begins (after the delay)
// and is then told the eased ratio, 0 at the start value and 1 at the target.
class Track {
 public:
  virtual ~Track() = default;
  virtual void begin() = 0;
  virtual void apply(float ratio) = 0;
  // False once the thing driven is gone; the tween then ends quietly.
  virtual bool alive() const { return true; }
};

// A value read and written through accessors. The start value is read at begin() unless
// it was fixed; the target is fixed or relative to the start value.
template <class T>
class PropertyTrack : public Track {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  PropertyTrack(Getter get, Setter set, T to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}

  PropertyTrack& from(T value) {
    from_ = value;
    fixed_from_ = true;
    return *this;
  }
  // The target is start value + `by` instead of a fixed value.
  PropertyTrack& relative(T by) {
    by_ = by;
    relative_ = true;
    return *this;
  }
  // Ends the tween quietly once this component is destroyed.
  PropertyTrack& guard(Component* component) {
    guard_ = Ref<Component>(component);
    guarded_ = true;
    return *this;
  }

  void begin() override {
    if (!fixed_from_ && get_) from_ = get_();
    if constexpr (requires(T a, T b) { a + b; }) {
      if (relative_) to_ = from_ + by_;
    }
  }
  void apply(float ratio) override { set_(blend(from_, to_, ratio)); }
  bool alive() const override { return !guarded_ || static_cast<bool>(guard_); }

 private:
  Getter get_;
  Setter set_;
  T from_{};
  T to_;
  T by_{};
  bool fixed_from_ = false;
  bool relative_ = false;
  Ref<Component> guard_;
  bool guarded_ = false;
};

}  // namespace engine::tween
