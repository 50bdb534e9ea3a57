/*
 * Runs the content packer over a small fixture and inspects what it writes: pixels of drawn
 * pictures, clip descriptions, media streams, packages and the service's volume lists. The
 * PackTest cases share one temporary tree and the report of its first build, made once for the
 * suite. One of them edits and removes sources in that tree, so a case that compares with the
 * first report needs the assets as they were first built. The remaining tests use folders of their
 * own, read the finished content of this build, or start the packer as a program and read its
 * output and exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/ini_file.hpp"
#include "core/volume_list.hpp"
#include "engine/anim/clip.hpp"
#include "engine/core/resources.hpp"
#include "engine/package/package.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "tools/pack/art.hpp"
#include "tools/pack/pipeline.hpp"
#include "tools/pack/sheet_layout.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tobarin::pack::PackOptions;
using tobarin::pack::run_pack;

json read_json(const fs::path& file) {
  // A missing or empty file makes parse throw, so an output that was not written fails the test
  // that reads it.
  std::ifstream in(file);
  return json::parse(in);
}

std::string read_text(const fs::path& file) {
  // Binary mode keeps the bytes as they are for comparing. A file that cannot be opened reads as
  // an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

IniFile read_info(const fs::path& file) { return IniFile(IniFile::Text{read_text(file)}); }

// What FFmpeg finds in a media file.
struct Media {
  // In stream order, so {"h264", "aac"} also says that the video stream comes first.
  std::vector<std::string> codecs;
  double seconds = 0;
  int width = 0, height = 0;
};

Media probe(const fs::path& file) {
  Media m;
  AVFormatContext* ctx = nullptr;
  // A file that cannot be opened gives an empty Media, which then fails the comparison of codecs.
  // FFmpeg leaves no context to close in that case.
  if (avformat_open_input(&ctx, file.c_str(), nullptr, nullptr) != 0) return m;
  if (avformat_find_stream_info(ctx, nullptr) >= 0) {
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
      const AVCodecParameters* p = ctx->streams[i]->codecpar;
      m.codecs.emplace_back(avcodec_get_name(p->codec_id));
      if (p->codec_type == AVMEDIA_TYPE_VIDEO) {
        m.width = p->width;
        m.height = p->height;
      }
    }
    // FFmpeg counts the duration in units of 1/AV_TIME_BASE second: 240000 becomes 0.24.
    m.seconds = static_cast<double>(ctx->duration) / AV_TIME_BASE;
  }
  avformat_close_input(&ctx);
  return m;
}

class PackTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("pack_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The fixture is copied because tests edit and delete sources, which must not reach the source
    // tree. The copy has to be complete before the first run below.
    fs::copy(fs::path(TOBARIN_SOURCE_DIR) / "tests/pack/fixture", dir_ / "assets", fs::copy_options::recursive);
    first_ = run_pack(options());
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Each call names the same folders, so a repeated run meets the outputs and state of the one
  // before. The caller gets its own copy and may redirect single folders.
  static PackOptions options() {
    PackOptions o;
    o.assets = dir_ / "assets";
    o.app_data = dir_ / "appdata";
    o.server = dir_ / "server";
    o.work = dir_ / "work";
    o.jobs = 2;
    return o;
  }

  // Static because the suite's setup fills them once, before any test object exists.
  static inline fs::path dir_;
  static inline tobarin::pack::PackReport first_;
};

TEST_F(PackTest, FirstRunBuildsEverythingAndListsConsecutiveVolumes) {
  // front() is evaluated only when the assertion fails, which is when there is an error to print.
  ASSERT_TRUE(first_.errors.empty()) << first_.errors.front();
  EXPECT_GT(first_.built, 0);
  EXPECT_EQ(first_.volumes, (std::vector<int>{1, 2})) << "volume 4 follows a missing volume 3";
  // Being left out of the list does not stop a volume from being packaged.
  EXPECT_TRUE(fs::exists(dir_ / "server/content/04/vemo_b_kor_game_04.bundle"));
  EXPECT_TRUE(fs::exists(dir_ / "appdata/Scenes/Fixture_Scene.json"));
  EXPECT_TRUE(fs::exists(dir_ / "work/contact_sheet.png"));
}

TEST_F(PackTest, ArtIsDrawnAtItsSizeWithItsColours) {
  auto apple = tobarin::pack::read_png(dir_ / "appdata/Art/Test/apple.png");
  EXPECT_EQ(apple.width, 128);
  EXPECT_EQ(apple.height, 160);
  // at() leads to four bytes: red, green, blue and alpha.
  const std::uint8_t* rim = apple.at(64, 8);  // inside the green circle, outside the emoji
  EXPECT_GT(rim[1], 200);
  EXPECT_LT(rim[0], 60);
  EXPECT_EQ(apple.at(2, 2)[3], 0) << "corners stay transparent";
  const std::uint8_t* fruit = apple.at(64, 70);  // the emoji is drawn in colour: red, not green
  EXPECT_GT(fruit[0], 150);
  EXPECT_LT(fruit[1], 120);
  int dark = 0;  // the Korean label below is drawn
  // The box is 68 by 28, or 1904 pixels. Asking for just over 40 dark ones shows that text is
  // there without fixing the shape of its glyphs.
  for (int x = 30; x < 98; ++x)
    for (int y = 126; y < 154; ++y)
      if (apple.at(x, y)[3] > 128 && apple.at(x, y)[0] < 80) ++dark;
  EXPECT_GT(dark, 40);

  // An SVG layer fills the sprite's box with its aspect kept: a square document in a wide box
  // is drawn centred at the box's height.
  auto dot = tobarin::pack::read_png(dir_ / "appdata/Art/Test/svg_dot.png");
  // In a 64 by 32 box the square document becomes 32 by 32 and covers x from 16 to 47. So x = 12
  // must be empty, and (32, 16) is the middle of the circle.
  ASSERT_EQ(dot.width, 64);
  ASSERT_EQ(dot.height, 32);
  EXPECT_EQ(dot.at(32, 16)[0], 255);
  EXPECT_EQ(dot.at(32, 16)[3], 255);
  EXPECT_EQ(dot.at(32, 2)[3], 0) << "the circle's margin";
  EXPECT_EQ(dot.at(12, 16)[3], 0) << "beside the square the document fits in";

  auto box = tobarin::pack::read_png(dir_ / "appdata/Art/Test/blue_box.png");
  EXPECT_EQ(box.at(32, 16)[2], 255);
  EXPECT_EQ(box.at(32, 16)[3], 255);

  // A clip: three frames of 64x64 on one sheet, growing from the first frame on.
  const json clip = read_json(dir_ / "appdata/Art/Test/pulse.clip.json");
  EXPECT_EQ(clip["frame_rate"], 6);
  EXPECT_EQ(clip["sheet"]["texture"], "pulse_sheet.png");
  EXPECT_EQ(clip["sheet"]["frame_size"], json::array({64, 64}));
  EXPECT_EQ(clip["sheet"]["count"], 3);
  EXPECT_EQ(clip["sequences"][1], (json{{"name", "out"}, {"first", 2}, {"last", 2}}));
  auto sheet = tobarin::pack::read_png(dir_ / "appdata/Art/Test/pulse_sheet.png");
  // Three cells of 64 pixels side by side make 192.
  EXPECT_EQ(sheet.width, 192);
  EXPECT_EQ(sheet.height, 64);
  // Counts the opaque pixels of a cell's middle row. Cell 1 covers x from 64 to 127, and a wider
  // count there means a larger picture.
  auto opaque_in_row = [&](int cell) {
    int n = 0;
    for (int x = cell * 64; x < cell * 64 + 64; ++x) n += sheet.at(x, 32)[3] > 128;
    return n;
  };
  EXPECT_GT(opaque_in_row(1), opaque_in_row(0)) << "the second frame is scaled up";

  // A clip of parts: each part drawn from its own layers, frames one after another; the second
  // part's two frames are the same picture, stored once and shown twice.
  const json door = read_json(dir_ / "appdata/Art/Test/door.clip.json");
  EXPECT_EQ(door["sheet"]["count"], 2);
  // The order maps a frame to its cell: frames 1 and 2 both show cell 1, so three frames need two
  // cells. Sequences count frames, not cells, which is why the last one is 2.
  EXPECT_EQ(door["order"], json::array({0, 1, 1}));
  EXPECT_EQ(door["sequences"][0], (json{{"name", "play_1"}, {"first", 0}, {"last", 2}}));
  auto door_sheet = tobarin::pack::read_png(dir_ / "appdata/Art/Test/door_sheet.png");
  ASSERT_EQ(door_sheet.width, 80);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    // Frame 2 goes through cell 1, so its pixels are read at x = 44 and x = 70 of the 80 pixel
    // wide sheet.
    const int cell = door["order"][frame].get<int>();
    EXPECT_EQ(door_sheet.at(cell * 40 + 4, 20)[3], 255) << "every frame has the hinge side";
    EXPECT_EQ(door_sheet.at(cell * 40 + 30, 20)[3], frame == 0 ? 255 : 0) << "only the first frame is closed";
  }

  // Frames of one SVG, each with its own style: a frame differs from the first exactly where its
  // style hides, shows or moves a group (the eye shut; the hand moved down), the same elsewhere.
  auto blink = tobarin::pack::read_png(dir_ / "appdata/Art/Test/blink_sheet.png");
  ASSERT_EQ(blink.width, 120);
  ASSERT_EQ(blink.height, 40);
  struct Box {
    int x0, y0, x1, y1;
    // The right and bottom edges are outside, so {14, 14, 18, 18} holds 4 by 4 pixels.
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  };
  // Entry 0 belongs to cell 1 and entry 1 to cell 2. The moved hand needs two boxes, one where it
  // was and one where it went.
  const std::vector<std::vector<Box>> changed = {{{14, 14, 18, 18}}, {{30, 2, 36, 8}, {30, 32, 36, 38}}};
  for (int cell = 1; cell < 3; ++cell) {
    SCOPED_TRACE("frame " + std::to_string(cell));
    int differing = 0, stray = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // Compares all four bytes of a pixel with the same place in cell 0, so a change in alpha
        // alone counts too.
        const bool same = std::equal(blink.at(x, y), blink.at(x, y) + 4, blink.at(cell * 40 + x, y));
        const bool inside = std::any_of(changed[cell - 1].begin(), changed[cell - 1].end(),
                                        [&](const Box& b) { return b.holds(x, y); });
        if (!same && inside) ++differing;
        if (!same && !inside) ++stray;
      }
    // The boxes hold 16 pixels for the eye and 2 times 36 for the hand. Limits of 12 and 60 leave
    // room for pixels at the edges that come out equal.
    EXPECT_GE(differing, cell == 1 ? 12 : 60) << "the styled group changed";
    EXPECT_EQ(stray, 0) << "nothing else changed";
  }
  EXPECT_EQ(blink.at(40 + 15, 16)[0], 0) << "the shut eye is drawn in its place";
  EXPECT_EQ(blink.at(80 + 33, 35)[0], 255) << "the hand is drawn where it moved";
}

// Eleven distinct frames 800 px tall (one column would be 8,800 px, taller than a texture may be)
// and the first shown again at the end: the app loads a grid of eleven cells and shows the frames
// in their order, each a bar one step further right.
TEST_F(PackTest, AClipTallerThanATextureIsLaidOutInAGridAndPlaysInOrder) {
  const json doc = read_json(dir_ / "appdata/Art/Test/bars.clip.json");
  // Twelve frames use eleven cells: the last frame returns to cell 0.
  EXPECT_EQ(doc["order"], json::array({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
  auto sheet = tobarin::pack::read_png(dir_ / "appdata/Art/Test/bars_sheet.png");
  EXPECT_LE(sheet.width, tobarin::pack::kMaxTextureSide);
  EXPECT_LE(sheet.height, tobarin::pack::kMaxTextureSide);

  // The clip is loaded through the engine's own loaders, so the layout is checked as the app reads
  // it. The root and both loaders have to be set before load.
  engine::Resources resources;
  resources.set_root(dir_ / "appdata");
  engine::render::install_loaders(resources);
  engine::anim::install_loader(resources);
  auto clip = resources.load<engine::anim::Clip>("Art/Test/bars.clip.json");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->frame_count(), 12);
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    const auto& sprite = clip->frames[static_cast<std::size_t>(frame)];
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->rect.w, 60);
    ASSERT_EQ(sprite->rect.h, 800);
    // The cell's corner comes from the sprite, so the test holds for whatever grid the packer
    // chooses.
    const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
    // Frame 0 has its bar at 4 and frame 3 at 19. The remainder brings frame 11 back to 4, as it
    // repeats the first picture.
    const int bar = 4 + 5 * (frame % 11);
    for (int x = 0; x < 60; ++x) {
      const float alpha = sprite->texture->alpha_at(x0 + x, y0 + 400);
      // Only the two middle columns must be opaque, and the two on either side of them are left
      // unchecked for soft edges. With the bar at 19, columns 18 and 19 are solid, 16, 17, 20 and
      // 21 are free, and the rest must be clear.
      if (x >= bar - 1 && x < bar + 1) {
        EXPECT_GT(alpha, 0.9f) << x;
      } else if (x < bar - 3 || x >= bar + 3) {
        EXPECT_LT(alpha, 0.1f) << x;
      }
    }
  }
}

TEST_F(PackTest, SoundsAndVideosDecode) {
  struct Case {
    const char* file;
    std::vector<std::string> codecs;
    double seconds;  // < 0: only "longer than nothing"
  };
  // The lead and tail add 0.04 s to an effect, so 0.24 leaves 0.20 for the sound itself and 0.44
  // leaves 0.40. Music gets no such padding: four beats of half a second are exactly 2.0.
  const std::vector<Case> cases = {
      {"Sound/Test/na_hello.ogg", {"vorbis"}, -1},
      // Effects carry a 10 ms lead and a 30 ms tail of silence.
      {"Sound/Test/BtnSnd.ogg", {"vorbis"}, 0.24},
      {"Sound/Test/knock.ogg", {"vorbis"}, 0.44},  // a silent rest between two tones
      {"Sound/Test/bgm.ogg", {"vorbis"}, 2.0},  // four beats at 120 bpm: loops without a gap
      {"StreamingAssets/test_clip.mp4", {"h264", "aac"}, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Media m = probe(dir_ / "appdata" / c.file);
    EXPECT_EQ(m.codecs, c.codecs);
    if (c.seconds < 0) {
      EXPECT_GT(m.seconds, 0.1);
    } else {
      // The tolerance is smaller than the 0.04 s of added silence, so an effect that lost both its
      // lead and its tail would fail.
      EXPECT_NEAR(m.seconds, c.seconds, 0.03);
    }
  }
  const Media video = probe(dir_ / "appdata/StreamingAssets/test_clip.mp4");
  EXPECT_EQ(video.width, 160);
  EXPECT_EQ(video.height, 96);
}

TEST_F(PackTest, VolumesHaveInfoFilesPackagesAndServiceReplies) {
  // Volume 1 is built in: its game root is in the app data and in its package.
  EXPECT_TRUE(fs::exists(dir_ / "appdata/Game/vemo_b_kor_game_01.json"));
  // The app data holds loose files under the same paths that the package uses as entry names.
  EXPECT_TRUE(fs::exists(dir_ / "appdata/Game/vemo_b_kor_game_01/Art/face.png"));
  auto package = engine::package::Package::open(dir_ / "server/content/01/vemo_b_kor_game_01.bundle");
  EXPECT_EQ(package->entry_names(),
            (std::vector<std::string>{"Game/vemo_b_kor_game_01.json", "Game/vemo_b_kor_game_01/Art/face.png",
                                      "Game/vemo_b_kor_game_01/Sound/pop.ogg"}));
  // The load runs on its own while this thread only polls. Its result is read once it reports
  // being done.
  auto op = package->load_object_async("vemo_b_kor_game_01");
  while (!op->is_done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(op->failed()) << op->error();

  struct Case {
    int volume;
    int version;
    std::vector<std::string> files;
  };
  const json list = read_json(dir_ / "server/service/3225/list_cdn.json");
  // Only the listed volumes 1 and 2 have entries; volume 4 has none although its package exists.
  ASSERT_EQ(list.size(), 2u);
  // The files stand in the order of their keys: the package is Bundle0 and the voice file, where
  // there is one, Bundle1.
  for (const Case& c : {Case{1, 1, {"vemo_b_kor_game_01.bundle"}},
                        Case{2, 2, {"vemo_b_kor_game_02.bundle", "vemo_b_kor_game_02_voice.txt"}}}) {
    SCOPED_TRACE(c.volume);
    const fs::path folder = dir_ / "server/content" / tobarin::pack::volume_folder(c.volume);
    IniFile info = read_info(folder / "AssetBundleInfo.txt");
    // Keys are looked up inside the open group, so each group is closed before the next is opened,
    // and the group's odd spelling is part of the file format.
    info.BeginGroup("VerSion");
    EXPECT_EQ(info.GetInt("Ver", 0), c.version);
    info.EndGroup();
    info.BeginGroup("AssetBundleInfo");
    // The number of keys is compared first, so an extra file in the group is noticed as well as a
    // missing one.
    ASSERT_EQ(info.keys().size(), c.files.size());
    std::uintmax_t total = 0;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      EXPECT_EQ(info.GetString("Bundle" + std::to_string(i), ""), c.files[i]);
      // The sizes are taken from the files on disk, and their sum must be what the service
      // announces for the download.
      total += fs::file_size(folder / c.files[i]);
    }
    // Volume n sits at index n - 1, which works because listed volumes are consecutive from 1.
    const json& entry = list[static_cast<std::size_t>(c.volume - 1)];
    // The placeholder stays unfilled in the file on disk.
    EXPECT_EQ(entry["Url"], "{{base}}/content/");
    EXPECT_EQ(entry["Path"], tobarin::pack::volume_folder(c.volume) + "/");
    EXPECT_EQ(entry["ArticleNo"], volume_list::kVolumes[c.volume - 1].article);
    EXPECT_EQ(entry["FileSizeTotal"].get<std::uintmax_t>(), total);
  }
  // Both service ids answer with the same list, which also equals the list_cdn.json read above.
  for (const char* id : {"3225", "2202"}) {
    EXPECT_EQ(read_json(dir_ / "server/service" / id / "list.json"), list);
    EXPECT_EQ(read_json(dir_ / "server/service" / id / "version.json")["Version"], 3);
  }
}

TEST_F(PackTest, ASecondRunRebuildsNothingAndAnEditRebuildsOnlyItsOutput) {
  ASSERT_TRUE(first_.errors.empty());
  const auto again = run_pack(options());
  EXPECT_TRUE(again.errors.empty());
  EXPECT_EQ(again.built, 0);
  // Each item the first run built must now be counted as up to date, so none is dropped from the
  // tally.
  EXPECT_EQ(again.up_to_date, first_.built);

  const fs::path manifest = dir_ / "assets/art/shell.json";
  json art = read_json(manifest);
  art["sprites"][1]["layers"][0]["color"] = "#FF00FF";
  // The temporary stream closes at the end of this statement, so the edit is on disk before the
  // packer runs.
  std::ofstream(manifest) << art.dump();
  // Taken before the edited run, so an equal time afterwards shows that the sound was not written
  // again.
  const auto sound_time = fs::last_write_time(dir_ / "appdata/Sound/Test/bgm.ogg");
  const auto edited = run_pack(options());
  EXPECT_TRUE(edited.errors.empty());
  EXPECT_EQ(edited.built, 2) << "the sprite and the contact sheet";
  // The box was blue. Magenta adds full red, so the first byte shows that the new colour was
  // drawn.
  EXPECT_EQ(tobarin::pack::read_png(dir_ / "appdata/Art/Test/blue_box.png").at(5, 5)[0], 255);
  EXPECT_EQ(fs::last_write_time(dir_ / "appdata/Sound/Test/bgm.ogg"), sound_time);

  // An edited SVG file redraws the sprites that draw it.
  const fs::path svg = dir_ / "assets/art/svg/dot.svg";
  std::string dot = read_text(svg);
  // Both colours are seven characters long. If the fixture lost its red, find would give npos and
  // replace would throw instead of leaving the file unchanged.
  dot.replace(dot.find("#FF0000"), 7, "#00FF00");
  std::ofstream(svg) << dot;
  const auto redrawn = run_pack(options());
  EXPECT_TRUE(redrawn.errors.empty());
  // The manifest is untouched here, so the packer has to track the SVG file itself as an input of
  // the sprite.
  EXPECT_EQ(redrawn.built, 2) << "the sprite and the contact sheet";
  EXPECT_EQ(tobarin::pack::read_png(dir_ / "appdata/Art/Test/svg_dot.png").at(32, 16)[1], 255);

  // Outputs of removed sources go: a sprite, and a whole game with its package.
  art["sprites"].erase(1);
  std::ofstream(manifest) << art.dump();
  fs::remove_all(dir_ / "assets/games/game_04");
  const auto removed = run_pack(options());
  EXPECT_TRUE(removed.errors.empty());
  EXPECT_FALSE(fs::exists(dir_ / "appdata/Art/Test/blue_box.png"));
  EXPECT_FALSE(fs::exists(dir_ / "server/content/04/vemo_b_kor_game_04.bundle"));
  EXPECT_FALSE(fs::exists(dir_ / "server/content/04/AssetBundleInfo.txt"));
  // Cleaning up after volume 4 must leave the other volumes' files alone.
  EXPECT_TRUE(fs::exists(dir_ / "server/content/02/AssetBundleInfo.txt"));
}

// Every file a fresh run makes is byte for byte the first run's: sounds and videos too, whose
// tools draw random numbers (dither, an Ogg stream's serial number) unless told otherwise.
TEST_F(PackTest, AFreshRunMakesTheSameBytes) {
  ASSERT_TRUE(first_.errors.empty());
  PackOptions o = options();
  const fs::path again = dir_ / "again";
  // The assets stay the same while outputs and work folder are new, so nothing can count as up to
  // date and everything is made again.
  o.app_data = again / "appdata";
  o.server = again / "server";
  o.work = again / "work";
  const auto second = run_pack(o);
  ASSERT_TRUE(second.errors.empty()) << second.errors.front();
  EXPECT_EQ(second.built, first_.built);
  for (const char* tree : {"appdata", "server"}) {
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_ / tree)) {
      if (!e.is_regular_file()) continue;
      // The path below the tree is the same in both runs and pairs each file with its counterpart.
      const fs::path rel = fs::relative(e.path(), dir_ / tree);
      ++files;
      // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files. A
      // counterpart that is missing reads as empty and so differs from any file with content.
      EXPECT_TRUE(read_text(e.path()) == read_text(again / tree / rel)) << tree << "/" << rel.string() << " differs";
    }
    // Without this, an empty tree would pass with nothing compared.
    EXPECT_GT(files, 0) << tree;
  }
}

TEST(PackErrors, BadSourcesNameTheFileAndItem) {
  struct Case {
    const char* what;
    std::string file;  // relative to the assets folder
    std::string text;
    std::string expected;
  };
  // One past the end of the game list, so the case stays valid as volumes are added: with twelve
  // volumes it is 13.
  const std::string unlisted = tobarin::pack::volume_folder(volume_list::kCount + 1);
  const std::vector<Case> cases = {
      {"bad JSON", "art/broken.json", "{\"sprites\": [", "art/broken.json"},
      {"name leaving the folder", "art/escape.json",
       R"({"sprites": [{"name": "../escape", "size": [8, 8], "layers": []}]})", "\"../escape\""},
      {"bad colour", "art/colour.json",
       R"({"sprites": [{"name": "Art/x", "size": [8, 8], "layers": [{"shape": "circle", "color": "red"}]}]})",
       "sprite Art/x: bad colour"},
      {"game art outside its folder", "games/game_03/art.json",
       R"({"sprites": [{"name": "Art/elsewhere", "size": [8, 8], "layers": []}]})", "under Game/vemo_b_kor_game_03/"},
      {"missing SVG file", "art/nosvg.json",
       R"({"sprites": [{"name": "Art/x", "size": [8, 8], "layers": [{"svg": "svg/none.svg"}]}]})",
       "sprite Art/x: cannot read"},
      {"SVG outside the art folder", "art/svgout.json",
       R"({"sprites": [{"name": "Art/x", "size": [8, 8], "layers": [{"svg": "../service.json"}]}]})",
       "must be a relative path"},
      {"frame styles not one per frame", "art/styles.json",
       R"({"clips": [{"name": "Art/x", "size": [8, 8], "frames": 3, "layers": [], "frame_styles": ["", ""]}]})",
       "clip Art/x: frame_styles needs one style per frame (3)"},
      {"bad note", "sound/tune.json", R"({"music": [{"name": "Sound/x", "notes": "H9"}]})", "bad note \"H9\""},
      {"one output from two items", "art/twice.json",
       R"({"sprites": [{"name": "Art/x", "size": [8, 8], "layers": []}, {"name": "Art/x", "size": [4, 4], "layers": []}]})",
       "is also made by"},
      {"a game folder the list does not name", "games/game_" + unlisted + "/vemo_b_kor_game_" + unlisted + ".json",
       R"({"objects": [{"name": "r"}]})", "games/game_" + unlisted + ": volume \"" + unlisted + "\" is not in games/game_list.inc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::temp_directory_path() / ("pack_errors_" + std::to_string(::getpid()));
    // Cleared at the start as well, because a failed ASSERT leaves the test before the removal at
    // the end.
    fs::remove_all(dir);
    fs::create_directories((dir / "assets" / c.file).parent_path());
    // Gives the game a root object, so that the name in its art manifest is what the packer has to
    // object to.
    if (c.file.starts_with("games/game_03"))
      std::ofstream(dir / "assets/games/game_03/vemo_b_kor_game_03.json") << R"({"objects": [{"name": "r"}]})";
    std::ofstream(dir / "assets" / c.file) << c.text;
    PackOptions o;
    o.assets = dir / "assets";
    o.app_data = dir / "appdata";
    o.server = dir / "server";
    o.work = dir / "work";
    const auto report = run_pack(o);
    // Has to stop the test here, since front() on an empty list is undefined. The expected text
    // must be in the first error reported.
    ASSERT_FALSE(report.errors.empty());
    EXPECT_NE(report.errors.front().find(c.expected), std::string::npos) << report.errors.front();
    fs::remove_all(dir);
  }
}

// The content of this build: the two videos the app plays and the shell art.
TEST(BuildContent, VideosAndArtOfThisBuildAreThere) {
  // Reads the finished build folder, so the content has to be built before this test runs.
  const fs::path app_data = fs::path(TOBARIN_BINARY_DIR) / "appdata";
  for (const char* name : {"vemo_b_kor_intro.mp4", "vemo_b_kor_titleSong.mp4"}) {
    SCOPED_TRACE(name);
    const Media m = probe(app_data / "StreamingAssets" / name);
    EXPECT_EQ(m.codecs, (std::vector<std::string>{"h264", "aac"}));
    EXPECT_GT(m.seconds, 2.0);
    // The shift gives 1,048,576 bytes, or 1 MiB.
    EXPECT_LT(fs::file_size(app_data / "StreamingAssets" / name), 1u << 20) << "small";
  }
  EXPECT_TRUE(fs::exists(app_data / "Art/Shell/play_button.png"));
  EXPECT_TRUE(fs::exists(app_data / "Sound/Shell/BtnSnd.ogg"));
}

}  // namespace

namespace {

// Runs a command and returns its exit status and standard output.
std::pair<int, std::string> run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // A status of -1 stands for a command that could not be started or that did not exit by itself,
  // for example one ended by a signal.
  if (!pipe) return {-1, out};
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) out += buf;
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(PackProgram, BuildsFromACleanTreeThenNothing) {
  const fs::path dir = fs::temp_directory_path() / ("pack_program_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The pipe carries only standard output, so 2>&1 brings the error messages into the text being
  // searched.
  const std::string cmd = std::string(TOBARIN_BINARY_DIR) + "/bin/tobarin-pack --assets " + TOBARIN_SOURCE_DIR +
                          "/tests/pack/fixture --app-data " + (dir / "appdata").string() + " --server " +
                          (dir / "server").string() + " --work " + (dir / "work").string() + " --jobs 2 2>&1";
  const auto [first_status, first] = run(cmd);
  // A packaged but unlisted volume is reported in the output and still leaves the exit status at
  // 0.
  EXPECT_EQ(first_status, 0) << first;
  EXPECT_NE(first.find("volumes listed [1,2]"), std::string::npos) << first;
  EXPECT_NE(first.find("volume 4 is packaged but not listed"), std::string::npos) << first;
  const auto [second_status, second] = run(cmd);
  EXPECT_EQ(second_status, 0);
  EXPECT_NE(second.find("built 0,"), std::string::npos) << second;
  // The same folders spelled otherwise: still nothing to build.
  fs::create_directories(dir / "elsewhere");
  // The respelled command mixes a relative path, trailing slashes, "." and "..", so folders must
  // be compared by where they lead and not by their text. The folder elsewhere has to exist for
  // the path that goes through it and back to resolve.
  const fs::path relative = fs::relative(dir, fs::current_path());
  const std::string respelled = std::string(TOBARIN_BINARY_DIR) + "/bin/tobarin-pack --assets " + TOBARIN_SOURCE_DIR +
                                "/tests/pack/../pack/fixture/ --app-data " + (relative / "appdata").string() + "/ --server " +
                                (dir / "elsewhere/../server").string() + " --work " + (dir / "./work").string() +
                                " --jobs 2 2>&1";
  const auto [third_status, third] = run(respelled);
  EXPECT_EQ(third_status, 0) << third;
  EXPECT_NE(third.find("built 0,"), std::string::npos) << third;
  // The outputs and the state copied whole to another folder: up to date there too.
  const fs::path moved = dir.string() + "_moved";
  fs::remove_all(moved);
  // The copies get new modification times and a new location, so being up to date may depend
  // neither on the outputs' times nor on absolute paths in the saved state.
  fs::copy(dir, moved, fs::copy_options::recursive);
  const std::string in_moved = std::string(TOBARIN_BINARY_DIR) + "/bin/tobarin-pack --assets " + TOBARIN_SOURCE_DIR +
                               "/tests/pack/fixture --app-data " + (moved / "appdata").string() + " --server " +
                               (moved / "server").string() + " --work " + (moved / "work").string() + " --jobs 2 2>&1";
  const auto [moved_status, moved_run] = run(in_moved);
  EXPECT_EQ(moved_status, 0) << moved_run;
  EXPECT_NE(moved_run.find("built 0,"), std::string::npos) << moved_run;
  fs::remove_all(moved);

  const auto [bad_status, bad] = run(std::string(TOBARIN_BINARY_DIR) + "/bin/tobarin-pack --assets 2>&1");
  // The shell takes 2>&1 as a redirection, so --assets is the last argument and has no value. Such
  // a usage error exits with 2.
  EXPECT_EQ(bad_status, 2);
  EXPECT_NE(bad.find("tobarin-pack: missing value after --assets"), std::string::npos) << bad;
  fs::remove_all(dir);
}

TEST(PackProgram, PronouncePrintsTheTextAsItWillBeSpoken) {
  const auto [status, out] =
      run(std::string(TOBARIN_BINARY_DIR) + "/bin/tobarin-pack --pronounce '빈 곳에 꼭 맞는 조각!' 2>&1");
  EXPECT_EQ(status, 0);
  // Compared whole, including the newline, so any extra message would fail it. In 곳에 the final
  // consonant moves to the next syllable, giving 고세, and 꼭 맞는 changes across the space to 꽁만는, so
  // words cannot be converted one at a time.
  EXPECT_EQ(out, "빈 고세 꽁만는 조각!\n");
}

}  // namespace
