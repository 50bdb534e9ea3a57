#include "tools/pack/pipeline.hpp"

#include "engine/core/sha256.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "content/ini_file.hpp"
#include "core/scene_names.hpp"
#include "core/volume_list.hpp"
#include "engine/core/resources.hpp"
#include "tools/pack/build_state.hpp"
#include "tools/pack/bundle.hpp"
#include "tools/pack/letter_content.hpp"
#include "tools/pack/media.hpp"
#include "tools/pack/process.hpp"
#include "tools/pack/sheet_layout.hpp"
#include "tools/pack/svg.hpp"
#include "tools/scenegen/game_skeleton.hpp"

namespace tobarin::pack {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Bump when a generator changes its output for the same source.
constexpr const char* kGeneratorVersion = "gen-2";
// Clips only: how frames are laid out on their sheets.
constexpr const char* kClipVersion = "cells-3";
// Sounds only: narrations carry their words; every sound is brought to its loudness.
constexpr const char* kSoundVersion = "mix-3";
// The template game's content folder: built and checked, never listed.
constexpr const char* kTemplateFolder = "game_template";
constexpr const char* kTemplateDigits = "NN";
// What every game shares, and where it goes in a package.
constexpr const char* kCommonFolder = "common";
constexpr const char* kCommonPrefix = "Game/Common/";

// Puts the file name into read and parse errors, which would otherwise not tell which manifest is
// meant.
json read_json(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot read");
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

void write_file(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // A failed write throws before the rename and leaves the old file alone; the inner block closes
  // the stream first.
  const auto tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }
  fs::rename(tmp, file);
}

std::vector<fs::path> json_files(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  // A missing directory means no files, so an asset kind can be absent altogether.
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  // Directory order is unspecified. Sorting fixes the order of manifests, and with it which of two
  // clashing items is reported and how the contact sheet is laid out.
  std::sort(out.begin(), out.end());
  return out;
}

// The game root of volume folder `nn` ("01", or "NN" for the template).
std::string game_root_name(const std::string& nn) { return scene_names::Name(std::string(scene_names::kGameRoot) + nn); }

class Packer {
 public:
  explicit Packer(const PackOptions& o)
      : o_(o), state_(o.work / "build-state.json"), art_(o.fonts, o.assets / "art"), pool_(o.jobs) {}

  PackReport run() {
    try {
      build_all();
    } catch (...) {
      // Outputs finished before the error stay recorded, so the next run does not repeat them.
      state_.save();  // keep what was built
      throw;
    }
    state_.save();
    report_.built = state_.built();
    report_.up_to_date = state_.skipped();
    return std::move(report_);
  }

 private:
  void build_all() {
    copy_scenes();
    app_icon();
    for (const auto& m : json_files(o_.assets / "art")) art_manifest(m, o_.app_data, "");
    for (const auto& m : json_files(o_.assets / "sound")) sound_manifest(m, o_.app_data, "");
    for (const auto& m : json_files(o_.assets / "video")) video_manifest(m);
    letters_content();
    common_sources();
    const auto games = find_games();
    const bool has_template = fs::is_regular_file(template_dir() / (game_root_name(kTemplateDigits) + ".json"));
    for (int v : games) {
      game_sources(volume_folder(v), game_dir(v));
      shelf_cover(v);
    }
    if (has_template) game_sources(kTemplateDigits, template_dir());
    for (auto& e : pool_.run()) report_.errors.push_back(e);
    if (report_.errors.empty()) {
      std::map<int, std::uint64_t> sizes;
      for (int v : games) sizes[v] = package_game(volume_folder(v), game_dir(v));
      if (has_template) package_game(kTemplateDigits, template_dir());  // packaged, never listed
      service_replies(sizes);
      write_contact_sheet();
      state_.prune();  // only after a complete run: outputs of removed sources go
    }
  }

  // True when `out` must be (re)built; counts the skip otherwise.
  bool stale(const fs::path& out, const std::string& signature) {
    // The check also marks the output as seen. An output that is neither checked here nor recorded
    // would be deleted by prune(), so every new kind of output has to pass through this.
    if (state_.up_to_date(out, signature)) {
      state_.count_skipped();
      return false;
    }
    return true;
  }

  fs::path temp_dir(const std::string& tag) {
    std::lock_guard lock(tmp_mutex_);
    // The counter gives each job its own directory, needed because the media makers use fixed
    // names such as "out.ogg". It restarts at 0 with each run, so leftovers under the same name
    // are cleared first.
    const fs::path dir = o_.work / "tmp" / (std::to_string(next_tmp_++) + "_" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }

  static std::string item_name(const json& item, const fs::path& manifest, const std::string& prefix) {
    const std::string name = item.at("name").get<std::string>();
    // The name becomes part of an output path, so it must stay below the root. For a game it must
    // also start with "Game/<root>/", so its files land in that game's own folder.
    if (!engine::is_safe_relative_path(name) || (!prefix.empty() && !name.starts_with(prefix)))
      throw std::runtime_error(manifest.string() + ": item name \"" + name + "\" must be a relative path" +
                               (prefix.empty() ? "" : " under " + prefix));
    return name;
  }

  // Notes an output that belongs to the game being gathered (its package contents), and
  // refuses a second source for the same output.
  void collect(const fs::path& out, const std::string& source = "") {
    if (collect_) collect_->push_back(out);
    if (source.empty()) return;
    auto [it, fresh] = claimed_.emplace(normalised_path(out), source);
    if (!fresh)
      throw std::runtime_error(source + ": " + out.string() + " is also made by " + it->second);
  }

  void copy_if_changed(const fs::path& src, const fs::path& dst) {
    collect(dst);
    // The signature is the content, so a new time stamp alone does not cause a copy.
    const std::string sig = file_digest(src);
    if (!stale(dst, sig)) return;
    fs::create_directories(dst.parent_path());
    fs::copy_file(src, dst, fs::copy_options::overwrite_existing);
    state_.record(dst, sig);
  }

  void write_if_changed(const fs::path& dst, const std::string& text) {
    collect(dst);
    // The text is its own signature: it is generated on each run but written only when it differs
    // from the last one.
    const std::string sig = digest(text);
    if (!stale(dst, sig)) return;
    write_file(dst, text);
    state_.record(dst, sig);
  }

  void copy_scenes() {
    const fs::path dir = o_.assets / "scenes";
    for (const auto& f : json_files(dir)) {
      read_json(f);  // bad JSON stops here with the file named
      // Keeps the subfolders below "scenes".
      copy_if_changed(f, o_.app_data / "Scenes" / fs::relative(f, dir));
    }
  }

  void art_manifest(const fs::path& manifest, const fs::path& root, const std::string& prefix) {
    art_items(read_json(manifest), manifest, root, prefix);
  }

  // The letters corner: its data file goes to the app data as it is, its pictures and clips
  // are made from it.
  void letters_content() {
    const fs::path source = o_.assets / "letters" / "letters.json";
    std::error_code ec;
    if (!fs::exists(source, ec)) return;
    const json letters = read_json(source);
    try {
      art_items(letter_art(letters), source, o_.app_data, "");
      sound_items(letter_sounds(letters), source, o_.app_data, "");
    } catch (const json::exception& e) {
      throw std::runtime_error(source.string() + ": " + e.what());
    }
    copy_if_changed(source, o_.app_data / "Letters" / "letters.json");
  }

  void art_items(const json& m, const fs::path& manifest, const fs::path& root, const std::string& prefix) {
    const std::string fonts = o_.fonts.text.string() + "|" + o_.fonts.emoji.string();
    for (const auto& sprite : m.value("sprites", json::array())) {
      const std::string name = item_name(sprite, manifest, prefix);
      const fs::path out = root / (name + ".png");
      sheet_.emplace_back(name, out);
      collect(out, manifest.string() + " (sprite " + name + ")");
      const std::string sig = digest(std::string(kGeneratorVersion) + fonts + sprite.dump() + svg_digests(sprite));
      if (!stale(out, sig)) continue;
      try {
        write_png(art_.render(sprite), out);
      } catch (const std::exception& e) {
        throw std::runtime_error(manifest.string() + ": sprite " + name + ": " + e.what());
      }
      state_.record(out, sig);
    }
    for (const auto& clip : m.value("clips", json::array())) {
      const std::string name = item_name(clip, manifest, prefix);
      const fs::path out = root / (name + ".clip.json");
      const std::string sig =
          digest(std::string(kGeneratorVersion) + kClipVersion + fonts + clip.dump() + svg_digests(clip));
      const int frames = clip_frames(clip);
      if (frames < 1 || frames > 240) throw std::runtime_error(manifest.string() + ": clip " + name + ": 1..240 frames");
      std::vector<FramePlan> plan;
      ClipCells cells;
      SheetLayout layout;
      try {
        plan = plan_frames(clip, frames);
        cells = clip_cells(plan);
        layout = clip_layout(clip, cells);
      } catch (const std::exception& e) {
        throw std::runtime_error(manifest.string() + ": clip " + name + ": " + e.what());
      }
      std::vector<fs::path> strips;
      for (int i = 0; i < layout.strips(); ++i)
        strips.push_back(root / (name + "_sheet" + (i == 0 ? std::string() : "_" + std::to_string(i + 1)) + ".png"));
      sheet_.emplace_back(name, strips.front());
      collect(out, manifest.string() + " (clip " + name + ")");
      bool fresh = !stale(out, sig);
      for (const fs::path& strip : strips) {
        collect(strip);
        fresh = !stale(strip, sig) && fresh;
      }
      if (fresh) continue;
      try {
        write_clip(clip, frames, plan, cells, layout, strips, out);
      } catch (const std::exception& e) {
        throw std::runtime_error(manifest.string() + ": clip " + name + ": " + e.what());
      }
      state_.record(out, sig);
      for (const fs::path& strip : strips) state_.record(strip, sig);
    }
  }

  // The contents of the SVG files an item's layers draw (an edited SVG redraws its sprites).
  std::string svg_digests(const json& item) const {
    std::string out;
    if (item.is_object() && item.contains("svg") && item["svg"].is_string()) {
      const std::string name = item["svg"].get<std::string>();
      const fs::path file = o_.assets / "art" / name;
      std::error_code ec;
      out += name + "=" + (engine::is_safe_relative_path(name) && fs::is_regular_file(file, ec) ? file_digest(file) : "-") + ";";
    }
    if (item.is_structured())
      for (const auto& child : item) out += svg_digests(child);
    return out;
  }

  // Frames of a clip: its own count, or the sum over its parts.
  static int clip_frames(const json& clip) {
    // The defaults differ: a clip without parts has 8 frames, a part has 1.
    if (!clip.contains("parts")) return clip.value("frames", 8);
    int n = 0;
    for (const auto& part : clip.at("parts")) n += part.value("frames", 1);
    return n;
  }

  // One frame of a clip: a picture (layers and a style over their SVG documents) turned,
  // scaled and lifted. Frames with the same key are the same pixels and share a cell.
  struct FramePlan {
    json sprite;
    std::string style;
    float turn = 0, scale = 1, lift = 0;
    std::string key() const {
      char numbers[96];
      std::snprintf(numbers, sizeof numbers, "|%a|%a|%a|", turn, scale, lift);
      return sprite.dump() + "|" + style + numbers;
    }
  };

  // A run of frames of one picture moved over one cycle: rotation runs through `rotate` once,
  // scale and bob swing there and back. With "frame_styles" (CSS, one per frame) each frame is
  // drawn from the run's layers with its own style.
  static void plan_run(const json& sprite, const json& source, int frames, std::vector<FramePlan>& out) {
    const json motion = source.value("motion", json::object());
    const float turn = motion.value("rotate", 0.f);
    const float s0 = motion.contains("scale") ? motion["scale"][0].get<float>() : 1.f;
    const float s1 = motion.contains("scale") ? motion["scale"][1].get<float>() : 1.f;
    const float bob = motion.value("bob", 0.f);
    const json* styles = source.contains("frame_styles") ? &source.at("frame_styles") : nullptr;
    if (styles && (!styles->is_array() || static_cast<int>(styles->size()) != frames))
      throw std::runtime_error("frame_styles needs one style per frame (" + std::to_string(frames) + ")");
    for (int k = 0; k < frames; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(frames);
      const float swing = 0.5f - 0.5f * std::cos(2 * 3.14159265f * t);
      out.push_back({sprite, styles ? (*styles)[static_cast<std::size_t>(k)].get<std::string>() : std::string(),
                     turn * t, s0 + (s1 - s0) * swing, -bob * swing});
    }
  }

  // Every frame of a clip: the whole clip as one run, or each part from its own layers and motion.
  static std::vector<FramePlan> plan_frames(const json& clip, int frames) {
    std::vector<FramePlan> plan;
    if (!clip.contains("parts")) {
      plan_run(clip, clip, frames, plan);
      return plan;
    }
    for (const auto& part : clip.at("parts")) {
      const int n = part.value("frames", 1);
      if (n < 1) throw std::runtime_error("a part needs at least one frame");
      plan_run(json{{"size", clip.at("size")}, {"layers", part.at("layers")}}, part, n, plan);
    }
    return plan;
  }

  // The cells a clip's frames need: each distinct frame once, in the order first shown.
  struct ClipCells {
    std::vector<int> order;        // frame -> cell
    std::vector<int> first_frame;  // cell -> the first frame showing it
  };

  static ClipCells clip_cells(const std::vector<FramePlan>& plan) {
    ClipCells cells;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const auto [it, added] = seen.emplace(plan[i].key(), static_cast<int>(cells.first_frame.size()));
      if (added) cells.first_frame.push_back(static_cast<int>(i));
      cells.order.push_back(it->second);
    }
    return cells;
  }

  static SheetLayout clip_layout(const json& clip, const ClipCells& cells) {
    const auto& size = clip.at("size");
    return sheet_layout(static_cast<int>(cells.first_frame.size()), size.at(0).get<int>(), size.at(1).get<int>());
  }

  // A frame-animation clip: its distinct frames on sheets of equal cells (one, or strips of whole
  // rows), and a description beside it; "order" lists the cell of each frame where cells repeat.
  void write_clip(const json& clip, int frames, const std::vector<FramePlan>& plan, const ClipCells& cells,
                  const SheetLayout& layout, const std::vector<fs::path>& strips, const fs::path& out) {
    const int cell_w = layout.cell_w, cell_h = layout.cell_h;
    Image sheet(cell_w * layout.columns, cell_h * layout.rows);
    std::map<std::string, Image> pictures;  // layers and style -> drawn picture
    for (int c = 0; c < layout.cells; ++c) {
      const FramePlan& f = plan[static_cast<std::size_t>(cells.first_frame[static_cast<std::size_t>(c)])];
      const std::string picture_key = f.sprite.dump() + "|" + f.style;
      auto it = pictures.find(picture_key);
      if (it == pictures.end()) it = pictures.emplace(picture_key, art_.render(f.sprite, f.style)).first;
      const Image frame = ArtRenderer::transformed(it->second, f.turn, f.scale, f.lift);
      if (frame.width != cell_w || frame.height != cell_h) throw std::runtime_error("frames differ from the clip's size");
      const int ox = (c % layout.columns) * cell_w, oy = (c / layout.columns) * cell_h;
      for (int y = 0; y < cell_h; ++y)
        std::copy_n(frame.at(0, y), static_cast<std::size_t>(cell_w) * 4, sheet.at(ox, oy + y));
    }
    json sheets = json::array();
    for (std::size_t n = 0; n < strips.size(); ++n) {
      const int strip = static_cast<int>(n);
      Image picture(sheet.width, cell_h * layout.strip_rows(strip));
      std::copy_n(sheet.at(0, strip * layout.rows_per_strip * cell_h), picture.rgba.size(), picture.rgba.data());
      write_png(picture, strips[n]);
      sheets.push_back({{"texture", strips[n].filename().string()},
                        {"frame_size", {cell_w, cell_h}},
                        {"count", layout.strip_cells(strip)},
                        {"columns", layout.columns}});
    }
    json doc = {{"frame_rate", clip.value("fps", 12)},
                {"sheet", sheets.size() == 1 ? sheets[0] : sheets},
                {"sequences", json::array()}};
    if (layout.cells < frames) doc["order"] = cells.order;
    for (const auto& s : clip.value("sequences", json::array({{{"name", "play"}, {"first", 0}, {"last", frames - 1}}}))) {
      const int a = s.at("first").get<int>(), b = s.at("last").get<int>();
      if (a < 0 || b < a || b >= frames) throw std::runtime_error("sequence " + s.dump() + " outside the frames");
      doc["sequences"].push_back({{"name", s.at("name")}, {"first", a}, {"last", b}});
    }
    write_file(out, doc.dump(1) + "\n");
  }

  void sound_manifest(const fs::path& manifest, const fs::path& root, const std::string& prefix) {
    sound_items(read_json(manifest), manifest, root, prefix);
  }

  void sound_items(const json& m, const fs::path& manifest, const fs::path& root, const std::string& prefix) {
    auto queue = [&](const char* kind, void (*make)(const json&, const fs::path&, const fs::path&)) {
      for (const auto& item : m.value(kind, json::array())) {
        const std::string name = item_name(item, manifest, prefix);
        const fs::path out = root / (name + ".ogg");
        collect(out, manifest.string() + " (" + kind + " " + name + ")");
        const std::string speech = std::string_view(kind) == "narration" ? narration_speech(item) : "";
        const std::string sig = digest(std::string(kGeneratorVersion) + kind + kSoundVersion + item.dump() + speech);
        if (!stale(out, sig)) continue;
        pool_.add([this, item, out, sig, make, name, manifest, tag = std::string(kind)] {
          try {
            const fs::path tmp = temp_dir(tag);
            make(item, out, tmp);
            fs::remove_all(tmp);
          } catch (const std::exception& e) {
            throw std::runtime_error(manifest.string() + ": " + tag + " " + name + ": " + e.what());
          }
          state_.record(out, sig);
        });
      }
    };
    queue("narration", &make_narration);
    queue("effects", &make_effect);
    queue("music", &make_music);
  }

  void video_manifest(const fs::path& manifest) {
    const json m = read_json(manifest);
    for (const auto& item : m.value("videos", json::array())) {
      const std::string name = item_name(item, manifest, "");
      // No extension is added, unlike for sprites and sounds: the name in the manifest has to
      // carry it.
      const fs::path out = o_.app_data / name;
      collect(out, manifest.string() + " (video " + name + ")");
      // Includes the text font because captions are drawn with it.
      const std::string sig = digest(std::string(kGeneratorVersion) + o_.fonts.text.string() + item.dump());
      if (!stale(out, sig)) continue;
      // Pictures are drawn here (the renderer is not shared with the worker threads).
      json job_item = item;
      fs::path picture;
      if (item.contains("picture")) {
        // Drawn into a directory of its own, apart from the one the job creates and removes, since
        // it must still exist when the job starts.
        picture = temp_dir("picture") / "picture.png";
        write_png(art_.render(item["picture"]), picture);
      }
      pool_.add([this, job_item, out, sig, name, manifest, picture] {
        try {
          const fs::path tmp = temp_dir("video");
          make_video(job_item, out, tmp, picture, o_.fonts);
          fs::remove_all(tmp);
        } catch (const std::exception& e) {
          throw std::runtime_error(manifest.string() + ": video " + name + ": " + e.what());
        }
        state_.record(out, sig);
      });
    }
  }

  // The listed volumes that have a game root. A game folder of a volume the list does not
  // name would be skipped by the app as well: it stops the build.
  std::vector<int> find_games() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(o_.assets / "games", ec)) {
      const std::string name = e.path().filename().string();
      if (!e.is_directory() || !name.starts_with("game_") || name == kTemplateFolder) continue;
      const std::string nn = name.substr(5);
      const bool listed = std::any_of(std::begin(volume_list::kVolumes), std::end(volume_list::kVolumes),
                                      [&](const volume_list::Volume& v) { return volume_folder(v.number) == nn; });
      if (!listed)
        throw std::runtime_error(e.path().string() + ": volume \"" + nn +
                                 "\" is not in games/game_list.inc (add its line: GAME(" + nn + ", <article number>))");
    }
    std::vector<int> out;
    for (const auto& volume : volume_list::kVolumes)
      if (fs::is_regular_file(game_dir(volume.number) / (game_root_name(volume_folder(volume.number)) + ".json")))
        out.push_back(volume.number);
    return out;
  }

  fs::path game_dir(int v) const { return o_.assets / "games" / ("game_" + volume_folder(v)); }
  fs::path template_dir() const { return o_.assets / "games" / kTemplateFolder; }
  fs::path game_work(const std::string& nn) const { return o_.work / "games" / nn; }

  // Generated art and sound of a game go to its asset folder "Game/<root>/...".
  void game_sources(const std::string& nn, const fs::path& dir) {
    const std::string root = game_root_name(nn);
    const std::string prefix = "Game/" + root + "/";
    const fs::path source = dir / (root + ".json");
    const json doc = read_json(source);
    collect_ = &game_files_[nn];
    const fs::path document = game_work(nn) / "Game" / (root + ".json");
    if (scenegen::is_game_part(doc)) {
      json whole;
      try {
        whole = scenegen::game_root(doc, root, shared_sounds_);
      } catch (const std::exception& e) {
        throw std::runtime_error(source.string() + ": " + e.what());
      }
      write_if_changed(document, whole.dump(1) + "\n");
    } else {
      copy_if_changed(source, document);  // a whole root written by hand
    }
    if (fs::exists(dir / "art.json")) art_manifest(dir / "art.json", game_work(nn), prefix);
    if (fs::exists(dir / "sound.json")) sound_manifest(dir / "sound.json", game_work(nn), prefix);
    collect_ = nullptr;
  }

  std::uint64_t package_game(const std::string& nn, const fs::path& dir) {
    try {
      return package_volume(nn, dir);
    } catch (const std::exception& e) {
      throw std::runtime_error("volume " + nn + " (" + dir.string() + "): " + e.what());
    }
  }

  // What every game shares (assets/games/common: the end sounds, the touch and fail sounds, the
  // next and retry buttons), made once under "Game/Common/" and put into every package; the
  // skeleton lists its sounds in every game's clip list.
  void common_sources() {
    const fs::path dir = o_.assets / "games" / kCommonFolder;
    collect_ = &common_files_;
    if (fs::exists(dir / "art.json")) art_manifest(dir / "art.json", common_work(), kCommonPrefix);
    if (fs::exists(dir / "sound.json")) {
      const json sounds = read_json(dir / "sound.json");
      sound_manifest(dir / "sound.json", common_work(), kCommonPrefix);
      for (const auto& [kind, items] : sounds.items())
        for (const auto& item : items) shared_sounds_.push_back(item.at("name").get<std::string>() + ".ogg");
    }
    collect_ = nullptr;
  }
  fs::path common_work() const { return o_.work / "games" / kCommonFolder; }

  // A volume's shelf cover from its folder's cover.json ("Art/Shelf/book_NN", into the app
  // data: the shelf shows it before the volume is downloaded).
  void shelf_cover(int v) {
    const fs::path manifest = game_dir(v) / "cover.json";
    if (fs::exists(manifest)) art_manifest(manifest, o_.app_data, "Art/Shelf/book_" + volume_folder(v));
  }

  // Bundle, further files and info file of one volume; returns the package size in bytes.
  std::uint64_t package_volume(const std::string& nn, const fs::path& dir) {
    const std::string root = game_root_name(nn);
    const fs::path work = game_work(nn);
    const fs::path folder = o_.server / "content" / nn;
    const json volume = fs::exists(dir / "volume.json") ? read_json(dir / "volume.json") : json::object();
    const int version = volume.value("version", 1);
    if (version < 1) throw std::runtime_error(dir.string() + "/volume.json: version must be a positive integer");

    std::vector<BundleEntry> entries;
    for (const auto& f : game_files_[nn]) entries.push_back({fs::relative(f, work).generic_string(), f});
    for (const auto& f : common_files_) entries.push_back({fs::relative(f, common_work()).generic_string(), f});
    // The document first, then its assets in name order.
    const std::string document = "Game/" + root + ".json";
    std::sort(entries.begin(), entries.end(), [&](const BundleEntry& a, const BundleEntry& b) {
      if ((a.name == document) != (b.name == document)) return a.name == document;
      return a.name < b.name;
    });
    std::string sig = kGeneratorVersion;
    for (const auto& e : entries) sig += "|" + e.name + "=" + file_digest(e.source);
    const fs::path bundle = folder / (root + ".bundle");
    if (stale(bundle, digest(sig))) {
      write_bundle(bundle, entries);
      state_.record(bundle, digest(sig));
    }

    // Volume 1 is built into the app: its game root goes to the app data as well.
    if (nn == volume_folder(1))
      for (const auto& e : entries) copy_if_changed(e.source, o_.app_data / e.name);

    std::vector<std::string> listed{root + ".bundle"};
    const fs::path extra = dir / "files";
    if (fs::is_directory(extra)) {
      std::vector<fs::path> more;
      for (const auto& e : fs::recursive_directory_iterator(extra))
        if (e.is_regular_file()) more.push_back(e.path());
      std::sort(more.begin(), more.end());
      for (const auto& f : more) {
        const std::string name = fs::relative(f, extra).generic_string();
        copy_if_changed(f, folder / name);
        listed.push_back(name);
      }
    }

    IniFile info;
    info.BeginGroup("VerSion");
    info.SetInt("Ver", version);
    info.EndGroup();
    info.BeginGroup("AssetBundleInfo");
    for (std::size_t i = 0; i < listed.size(); ++i) info.SetString("Bundle" + std::to_string(i), listed[i]);
    info.EndGroup();
    const fs::path info_file = folder / "AssetBundleInfo.txt";
    const std::string text = info.ToString();
    if (stale(info_file, digest(text))) {
      write_file(info_file, text);
      state_.record(info_file, digest(text));
    }
    // Beside it, in sha256sum's format, the digest of every listed file: the app checks
    // each file against it as it arrives.
    std::string manifest;
    for (const auto& name : listed) manifest += engine::Sha256::of_file(folder / name) + "  " + name + "\n";
    const fs::path manifest_file = folder / "AssetBundleInfo.sha256";
    if (stale(manifest_file, digest(manifest))) {
      write_file(manifest_file, manifest);
      state_.record(manifest_file, digest(manifest));
    }

    std::uint64_t total = 0;
    for (const auto& name : listed) total += fs::file_size(folder / name);
    return total;
  }

  void service_replies(const std::map<int, std::uint64_t>& sizes) {
    const fs::path settings_file = o_.assets / "service.json";
    const json settings = fs::exists(settings_file) ? read_json(settings_file) : json::object();
    // The list is by position (entry i is volume i + 1), so it ends at the first missing game.
    json list = json::array();
    for (int v = 1; v <= volume_list::kCount && sizes.count(v); ++v) {
      list.push_back({{"Url", settings.value("content_url", std::string("{{base}}/content/"))},
                      {"Path", volume_folder(v) + "/"},
                      {"ArticleNo", volume_list::kVolumes[v - 1].article},
                      {"FileSizeTotal", sizes.at(v)}});
      report_.volumes.push_back(v);
    }
    for (const auto& [v, size] : sizes)
      if (std::find(report_.volumes.begin(), report_.volumes.end(), v) == report_.volumes.end())
        std::fprintf(stderr, "tobarin-pack: volume %d is packaged but not listed (an earlier volume has no game)\n", v);
    const json version = {{"Version", settings.value("version", 3)},
                          {"NoticeUse", settings.value("notice_use", std::string("false"))},
                          {"upDataURL", settings.value("update_url", std::string())}};
    for (const auto& id : settings.value("app_ids", json::array({3225, 2202, 2206, 2207}))) {
      const fs::path dir = o_.server / "service" / std::to_string(id.get<int>());
      for (const auto& [file, body] : {std::pair<const char*, const json*>{"version.json", &version},
                                       {"list_cdn.json", &list},
                                       {"list.json", &list}}) {
        const std::string text = body->dump(1) + "\n";
        if (stale(dir / file, digest(text))) {
          write_file(dir / file, text);
          state_.record(dir / file, digest(text));
        }
      }
    }
  }

  // The program's icon: the SVG source and PNGs of the sizes desktops and home screens ask for.
  void app_icon() {
    const fs::path svg = o_.assets / "icon" / "tobarin.svg";
    if (!fs::exists(svg)) return;
    const fs::path dir = o_.app_data / "Icon";
    copy_if_changed(svg, dir / "tobarin.svg");
    for (int size : {48, 64, 128, 192, 256, 512}) {  // 192 and 512: a web page's home-screen icons
      const fs::path out = dir / (std::to_string(size) + ".png");
      collect(out, svg.string());
      const std::string sig = digest(std::string(kGeneratorVersion) + file_digest(svg) + std::to_string(size));
      if (!stale(out, sig)) continue;
      write_png(render_svg(svg, size), out);
      state_.record(out, sig);
    }
  }

  void write_contact_sheet() {
    std::string sig = kGeneratorVersion;
    // Uses the digests of the finished pictures, so the sheet is redrawn exactly when one of them
    // or the set of names changes.
    for (const auto& [name, file] : sheet_) sig += "|" + name + "=" + file_digest(file);
    const fs::path out = o_.work / "contact_sheet.png";
    if (!stale(out, digest(sig))) return;
    std::vector<std::pair<std::string, Image>> items;
    // Read back from disk, because pictures that were up to date have not been drawn in this run.
    for (const auto& [name, file] : sheet_) items.emplace_back(name, read_png(file));
    write_png(contact_sheet(items, art_, 200), out);
    state_.record(out, digest(sig));
  }

  const PackOptions& o_;
  BuildState state_;
  ArtRenderer art_;
  JobPool pool_;
  PackReport report_;
  std::vector<std::pair<std::string, fs::path>> sheet_;
  std::map<std::string, std::vector<fs::path>> game_files_;  // package contents per volume folder
  std::vector<fs::path> common_files_;                         // and those of every package
  std::vector<std::string> shared_sounds_;                     // the common sounds' paths
  // Null outside game_sources(), so outputs of the app itself do not end up in a package.
  std::vector<fs::path>* collect_ = nullptr;
  std::map<std::string, std::string> claimed_;  // output → the item that makes it
  // Guards next_tmp_, since jobs ask for temporary directories as well.
  std::mutex tmp_mutex_;
  int next_tmp_ = 0;
};

}  // namespace

// Two digits, so 1 becomes "01" and 12 stays "12"; used for folder names and for the root name.
std::string volume_folder(int volume) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", volume);
  return buf;
}

// Turns a thrown error into a report with that single message, so callers need to look only at
// errors; counts and volumes of the aborted run are not passed on.
PackReport run_pack(const PackOptions& options) {
  Packer packer(options);
  try {
    return packer.run();
  } catch (const std::exception& e) {
    PackReport failed;
    failed.errors.push_back(e.what());
    return failed;
  }
}

}  // namespace tobarin::pack
