#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_codec_fwd.hpp"

namespace engine {
class Resources;
namespace render {
struct Sprite;
}
}  // namespace engine

namespace engine::anim {

// A named run of frames, first and last included (frame numbers of the whole clip, from 0).
struct Sequence {
  std::string name;
  int first = 0;
  int last = 0;
  int length() const { return last - first + 1; }
};

// A frame animation: pictures shown one after another at a fixed rate (see README.md).
struct Clip {
  std::string path;                                     // asset path it was loaded from
  float frame_rate = 30;                                // frames per second, > 0
  std::vector<std::shared_ptr<render::Sprite>> frames;  // a frame may lack a picture
  std::vector<std::string> frame_paths;                 // where each frame's picture came from
  std::vector<Sequence> sequences;

  int frame_count() const { return static_cast<int>(frames.size()); }
  const Sequence* find(std::string_view name) const;
  // The sequence of that name, or the whole clip (named "") when there is none.
  Sequence sequence_or_whole(std::string_view name) const;
  Sequence whole() const { return {"", 0, frame_count() - 1}; }
};

// Bad clip description: the message names the file and what is wrong.
class ClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds a clip from its JSON description. Frame pictures load through `resources` when it
// can load sprites; otherwise the frames stay without pictures (their paths are kept).
std::shared_ptr<Clip> parse_clip(std::string_view text, const std::string& path, Resources* resources);

// Lets Resources load clips ("anim/star.clip.json"); a bad file is logged and loads as missing.
void install_loader(Resources& resources);

}  // namespace engine::anim

namespace engine {

// Clip fields in scene data: the asset path as text, or null.
template <>
struct FieldCodec<std::shared_ptr<anim::Clip>> {
  static constexpr const char* kind = "animation clip";
  static void read(const Json& j, std::shared_ptr<anim::Clip>& out, ReadContext& ctx);
  static Json write(const std::shared_ptr<anim::Clip>& v);
};

}  // namespace engine
