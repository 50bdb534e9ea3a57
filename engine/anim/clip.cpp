/*
 * Turns a JSON clip description into a Clip: frames from single pictures or from sheets, then an
 * optional reordering, then named sequences over the result. parse_clip keeps that order because
 * the later two steps check their numbers against the frames present by then. The lists of frames
 * and frame paths grow side by side, so one index serves both. Bad values end in a ClipError,
 * which the loader installed for Resources turns into a log line and a null clip.
 */
#include "engine/anim/clip.hpp"
#include "engine/core/asset_codec.hpp"

#include <filesystem>
#include <set>

#include "engine/anim/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace engine::anim {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) { throw ClipError(path + ": " + what); }

int integer(const Json& j, const char* key, const std::string& path, const std::string& where) {
  // A fraction such as 3.0 or a text such as "3" is refused, not converted.
  if (!j.contains(key) || !j[key].is_number_integer()) fail(path, where + ": \"" + key + "\" must be an integer");
  return j[key].get<int>();
}

// Asset path of a file named relative to the clip's own folder.
std::string beside(const std::string& clip_path, const std::string& name) {
  // The clip "anim/walk.json" with the name "a.png" gives "anim/a.png", with forward slashes on
  // every platform.
  return (std::filesystem::path(clip_path).parent_path() / name).generic_string();
}

void read_frame_list(Clip& clip, const Json& frames, Resources* resources) {
  if (!frames.is_array() || frames.empty()) fail(clip.path, "\"frames\" must be a non-empty list of picture paths");
  // Without resources or a sprite loader the pictures stay null, but their paths are still
  // recorded, so the frame numbers can be checked without loading anything.
  const bool load = resources && resources->has_loader<render::Sprite>();
  for (const auto& f : frames) {
    if (!f.is_string() || !is_safe_relative_path(f.get<std::string>()))
      fail(clip.path, "frame " + f.dump() + " is not a relative picture path");
    const std::string p = beside(clip.path, f.get<std::string>());
    std::shared_ptr<render::Sprite> sprite;
    if (load) {
      sprite = resources->load<render::Sprite>(p);
      if (!sprite) fail(clip.path, "frame picture " + p + " is missing or unreadable");
    }
    clip.frame_paths.push_back(p);
    clip.frames.push_back(std::move(sprite));
  }
}

// A sheet: equal cells, left to right then top to bottom.
void read_sheet(Clip& clip, const Json& sheet, Resources* resources) {
  if (!sheet.is_object()) fail(clip.path, "\"sheet\" must be an object");
  if (!sheet.contains("texture") || !sheet["texture"].is_string() ||
      !is_safe_relative_path(sheet["texture"].get<std::string>()))
    fail(clip.path, "sheet: \"texture\" must be a relative picture path");
  // A missing key yields a JSON null, which fails the array test below and gets the same message
  // as a malformed size.
  const auto& size = sheet.value("frame_size", Json());
  if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
      size[0].get<int>() <= 0 || size[1].get<int>() <= 0)
    fail(clip.path, "sheet: \"frame_size\" must be [width, height] in pixels");
  const int w = size[0].get<int>();
  const int h = size[1].get<int>();
  const int count = integer(sheet, "count", clip.path, "sheet");
  if (count <= 0) fail(clip.path, "sheet: \"count\" must be at least 1");
  const std::string tex_path = beside(clip.path, sheet["texture"].get<std::string>());

  std::shared_ptr<render::Texture> texture;
  if (resources && resources->has_loader<render::Texture>()) {
    texture = resources->load<render::Texture>(tex_path);
    if (!texture) fail(clip.path, "sheet picture " + tex_path + " is missing or unreadable");
  }
  int columns = sheet.contains("columns") ? integer(sheet, "columns", clip.path, "sheet") : 0;
  // A missing, zero or negative column count is worked out: a texture 512 wide with cells 100 wide
  // gives 5. The lower bound of 1 prevents a division by zero when a cell is wider than the
  // texture; the fit check then rejects it. Without a texture all cells count as one row.
  if (columns <= 0) columns = texture ? std::max(1, texture->width() / w) : count;
  // Rounded up, so a partly filled last row counts: 10 cells in 4 columns need (10 + 3) / 4 = 3
  // rows.
  const int rows = (count + columns - 1) / columns;
  if (texture && (columns * w > texture->width() || rows * h > texture->height()))
    fail(clip.path, "sheet: " + std::to_string(count) + " frames of " + std::to_string(w) + "x" + std::to_string(h) +
                        " do not fit in " + tex_path);
  Vec2 pivot{0.5f, 0.5f};
  if (sheet.contains("pivot")) {
    const auto& p = sheet["pivot"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      fail(clip.path, "sheet: \"pivot\" must be [x, y]");
    pivot = {p[0].get<float>(), p[1].get<float>()};
  }
  const float ppu = sheet.value("pixels_per_unit", 100.0f);
  if (!(ppu > 0)) fail(clip.path, "sheet: \"pixels_per_unit\" must be above 0");

  for (int i = 0; i < count; ++i) {
    std::shared_ptr<render::Sprite> sprite;
    if (texture) {
      sprite = std::make_shared<render::Sprite>();
      sprite->path = tex_path + "#" + std::to_string(i);
      sprite->texture = texture;
      // With 4 columns of 64 x 64 cells, cell 5 is column 1 of row 1, so its rectangle starts at
      // (64, 64).
      sprite->rect = {static_cast<float>((i % columns) * w), static_cast<float>((i / columns) * h),
                      static_cast<float>(w), static_cast<float>(h)};
      sprite->pivot = pivot;
      sprite->pixels_per_unit = ppu;
    }
    // The cell number starts at 0 again in each sheet, unlike the frame's index in the clip.
    clip.frame_paths.push_back(tex_path + "#" + std::to_string(i));
    clip.frames.push_back(std::move(sprite));
  }
}

// Frames that show cells again: the frame list becomes the listed cells, in that order.
void read_order(Clip& clip, const Json& order) {
  if (!order.is_array() || order.empty()) fail(clip.path, "\"order\" must be a non-empty list of cell numbers");
  // Cells are counted over all the sheets or pictures read so far, not per sheet.
  const int cells = clip.frame_count();
  // Built apart from the clip, because a cell may be listed again later and must still be readable
  // then. The order [0, 1, 2, 1] turns three cells into four frames, the second and fourth sharing
  // one sprite.
  std::vector<std::shared_ptr<render::Sprite>> frames;
  std::vector<std::string> paths;
  for (const auto& n : order) {
    if (!n.is_number_integer() || n.get<int>() < 0 || n.get<int>() >= cells)
      fail(clip.path, "order: " + n.dump() + " is not a cell within 0.." + std::to_string(cells - 1));
    const auto cell = static_cast<std::size_t>(n.get<int>());
    frames.push_back(clip.frames[cell]);
    paths.push_back(clip.frame_paths[cell]);
  }
  clip.frames = std::move(frames);
  clip.frame_paths = std::move(paths);
}

void read_sequences(Clip& clip, const Json& list) {
  if (!list.is_array()) fail(clip.path, "\"sequences\" must be a list");
  std::set<std::string> names;
  for (const auto& s : list) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
      fail(clip.path, "every sequence needs a non-empty \"name\"");
    Sequence seq;
    seq.name = s["name"].get<std::string>();
    const std::string where = "sequence \"" + seq.name + "\"";
    seq.first = integer(s, "first", clip.path, where);
    seq.last = integer(s, "last", clip.path, where);
    // Both ends are inclusive, so first == last is a valid sequence of one frame.
    if (seq.first < 0 || seq.last < seq.first || seq.last >= clip.frame_count())
      fail(clip.path, where + ": frames " + std::to_string(seq.first) + ".." + std::to_string(seq.last) +
                          " are not within 0.." + std::to_string(clip.frame_count() - 1));
    // Clip::find stops at the first match, so a second sequence of the same name could not be
    // reached by name.
    if (!names.insert(seq.name).second) fail(clip.path, where + " appears twice");
    clip.sequences.push_back(std::move(seq));
  }
}

}  // namespace

// The pointer refers into the sequences list and holds only while that list is unchanged.
const Sequence* Clip::find(std::string_view name) const {
  for (const auto& s : sequences)
    if (s.name == name) return &s;
  return nullptr;
}

Sequence Clip::sequence_or_whole(std::string_view name) const {
  const Sequence* s = find(name);
  // An unknown name falls back to the whole clip. So does an empty one in a parsed clip, since
  // read_sequences refuses empty names.
  return s ? *s : whole();
}

std::shared_ptr<Clip> parse_clip(std::string_view text, const std::string& path, Resources* resources) {
  Json doc;
  try {
    doc = parse_document(text, path);
  } catch (const std::exception& ex) {
    // Rethrown as ClipError, the type the loader catches, so broken JSON is reported like a bad
    // value.
    throw ClipError(ex.what());
  }
  if (!doc.is_object()) fail(path, "a clip description is a JSON object");
  auto clip = std::make_shared<Clip>();
  clip->path = path;
  if (doc.contains("frame_rate")) {
    if (!doc["frame_rate"].is_number() || !(doc["frame_rate"].get<float>() > 0))
      fail(path, "\"frame_rate\" must be a number above 0");
    clip->frame_rate = doc["frame_rate"].get<float>();
  }
  const bool has_frames = doc.contains("frames");
  const bool has_sheet = doc.contains("sheet");
  // Equal flags mean that both keys or neither are given.
  if (has_frames == has_sheet) fail(path, "give either \"frames\" or \"sheet\"");
  if (has_frames) {
    read_frame_list(*clip, doc["frames"], resources);
  } else if (doc["sheet"].is_array()) {  // several sheets, their frames one after another
    // An empty list would pass the loop below without adding a frame.
    if (doc["sheet"].empty()) fail(path, "\"sheet\" must be an object or a non-empty list of them");
    // Frame numbers run on from sheet to sheet: after a sheet of 8 cells, the next one starts at
    // frame 8.
    for (const auto& sheet : doc["sheet"]) read_sheet(*clip, sheet, resources);
  } else {
    read_sheet(*clip, doc["sheet"], resources);
  }
  // The order comes first, so sequences number the reordered frames: with three cells and a
  // four-entry order, a sequence may end at 3.
  if (doc.contains("order")) read_order(*clip, doc["order"]);
  if (doc.contains("sequences")) read_sequences(*clip, doc["sequences"]);
  return clip;
}

void install_loader(Resources& resources) {
  resources.set_loader<Clip>([](Resources& r, const std::string& path) -> std::shared_ptr<Clip> {
    auto text = r.read_text(path);
    // A file that cannot be read gives null without a log line here; only an invalid description
    // is logged below.
    if (!text) return nullptr;
    try {
      return parse_clip(*text, path, &r);
    } catch (const ClipError& ex) {
      log::error(std::string("animation clip: ") + ex.what());
      return nullptr;
    }
  });
}

}  // namespace engine::anim

namespace engine {

void FieldCodec<std::shared_ptr<anim::Clip>>::read(const Json& j, std::shared_ptr<anim::Clip>& out, ReadContext& ctx) {
  read_asset_path(j, out, ctx, kind, "animation clip", "is missing or invalid (see the log)");
}

Json FieldCodec<std::shared_ptr<anim::Clip>>::write(const std::shared_ptr<anim::Clip>& v) {
  if (!v) return nullptr;
  // Only the path is written; frames and sequences come from the clip's own file when it is read
  // again.
  return v->path;
}

}  // namespace engine
