/*
 * Checks how saved pictures are found, shrunk and turned into thumbnails. Listing and shrinking
 * are plain calls with a result, but thumbnails take several steps: Get asks for one and returns
 * without a texture, a worker makes it, Collect takes in the finished work, and a later Get
 * returns it from the cache. Files that can't be shown go the same way and end as placeholders
 * marked failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/render/pixel_image.hpp"
#include "shell/picture_files.hpp"
#include "shell/thumbnail_maker.hpp"
#include "tests/support/crafted_png.hpp"

namespace {

namespace fs = std::filesystem;
using engine::render::PixelImage;

class PicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name give each test its own directory, so tests can run side by
    // side. Leftovers are cleared first, since an extra file would change a listing.
    dir = fs::temp_directory_path() /
          ("tobarin_pictures_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // A failed test keeps its files so that they can be looked at.
    if (!HasFailure()) fs::remove_all(dir);
  }
  void touch(const std::string& name, const std::string& bytes = "x") {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  fs::path dir;
};

TEST_F(PicturesTest, PicturesAreListedNewestFirstAndOnlyPngFilesCount) {
  // All of these hold the single byte "x", so the listing has to go by name and file type without
  // decoding. The copies marked (10) and (2) are ordered as numbers, where plain text order would
  // put (2) first; the unmarked one is the oldest of the three. The hidden temporary file is left
  // out although it ends in .png.
  for (const char* name : {"2026-01-02_10-00-00.png", "2026-01-02_10-00-00 (2).png", "2026-01-02_10-00-00 (10).png",
                           "2025-12-31_23-59-59.png", "2026-01-03_08-00-00.png", "notes.txt", ".tmp-123.png"})
    touch(name);
  fs::create_directories(dir / "2027-01-01_00-00-00.png");  // a folder, not a picture
  std::vector<std::string> names;
  for (const auto& p : ListPictures(dir)) names.push_back(p.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"2026-01-03_08-00-00.png", "2026-01-02_10-00-00 (10).png",
                                             "2026-01-02_10-00-00 (2).png", "2026-01-02_10-00-00.png",
                                             "2025-12-31_23-59-59.png"}));
  EXPECT_TRUE(ListPictures(dir / "missing").empty());
}

TEST(Thumbnails, ShrinkAveragesThePixelsEachNewPixelCovers) {
  struct Case {
    int w, h, max_w, max_h, out_w, out_h;
  };
  // The tighter side sets the scale: 1920 x 1080 is held by its width to 480 x 270, and 1024 x 768
  // by its height to 400 x 300. A picture that already fits isn't enlarged.
  const Case cases[] = {{4, 2, 2, 2, 2, 1}, {1920, 1080, 480, 300, 480, 270}, {1024, 768, 480, 300, 400, 300},
                        {100, 50, 480, 300, 100, 50}};
  for (const Case& c : cases) {
    PixelImage image(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) image.set(x, y, {static_cast<std::uint8_t>(x % 2 ? 200 : 100), 50, 0, 255});
    const PixelImage small = ThumbnailMaker::Shrink(image, c.max_w, c.max_h);
    EXPECT_EQ(small.width(), c.out_w) << c.w << "x" << c.h;
    EXPECT_EQ(small.height(), c.out_h) << c.w << "x" << c.h;
    // Only the 4 x 2 picture is exactly halved. Each new pixel then covers one column of 100 and
    // one of 200, which average 150.
    if (c.out_w * 2 == c.w) {
      EXPECT_EQ(small.at(0, 0), (std::array<std::uint8_t, 4>{150, 50, 0, 255}));
    }
  }
}

TEST_F(PicturesTest, ThumbnailsAreMadeOnTheWorkerAndKept) {
  PixelImage picture(640, 360);
  picture.fill({255, 0, 0, 255});
  ASSERT_TRUE(picture.save_png((dir / "a.png").string()));
  touch("b.png", "not a picture");
  ThumbnailMaker maker;
  EXPECT_FALSE(maker.Get(dir / "a.png", 320, 200).texture) << "asked, not made yet";
  EXPECT_FALSE(maker.Get(dir / "b.png", 320, 200).texture);
  // The worker's pace is the machine's: wait for it (a minute at most, so a lost job fails).
  for (int i = 0; i < 60000 && maker.MadeCount() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(maker.MadeCount(), 2u);
  // Finished work reaches the cache through Collect, so it is called before asking again; true
  // means that something new came in.
  EXPECT_TRUE(maker.Collect());
  const auto a = maker.Get(dir / "a.png", 320, 200);
  ASSERT_TRUE(a.texture);
  EXPECT_EQ(a.texture->width(), 320);
  // 640 x 360 is halved to fit the width, and 180 rows keep its shape inside the 200 allowed.
  EXPECT_EQ(a.texture->height(), 180);
  const auto b = maker.Get(dir / "b.png", 320, 200);
  ASSERT_TRUE(b.texture) << "a placeholder";
  // The broken file counted as made too, so it isn't tried again on each request.
  EXPECT_TRUE(b.failed);
  EXPECT_EQ(maker.MadeCount(), 2u) << "kept: asking again makes nothing";
  EXPECT_EQ(maker.CachedCount(), 2u);
  maker.Forget(dir / "a.png");
  EXPECT_EQ(maker.CachedCount(), 1u);
}

// Files the gallery cannot show get a placeholder of the asked size, and the log says why;
// nothing is read or decoded beyond the caps (the big file is sparse, the big picture a header).
TEST_F(PicturesTest, UnshowableFilesGetAPlaceholderThumbnail) {
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> make;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"folder.png", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"huge.png", [](const fs::path& p) {
         std::ofstream(p, std::ios::binary) << test_support::png_claiming(1920, 1080);
         // The header is already on disk, as the stream closed with its statement. The size is
         // 2300 MiB, about 2.4 thousand million bytes, more than a 32-bit int holds, hence the
         // ull.
         fs::resize_file(p, 2300ull << 20);
       }, "too large"},
      {"claims.png", [](const fs::path& p) {
         // The header claims 16384 * 4096 = 67108864 pixels in a tiny file, so the refusal must
         // come from the claimed size and not the file's length.
         std::ofstream(p, std::ios::binary) << test_support::png_claiming(16384, 4096);
       }, "pixels"},
      {"text.png", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "not a picture"; }, "not a picture"},
  };
  ThumbnailMaker maker;
  // Marks the present end of the log, so that messages from earlier tests can't satisfy the checks
  // below.
  const std::size_t log_from = engine::log::record_size();
  for (const Case& c : cases) {
    // The file has to be there before Get, because the worker may open it at once.
    c.make(dir / c.file);
    EXPECT_FALSE(maker.Get(dir / c.file, 320, 200).texture);
  }
  for (int i = 0; i < 60000 && maker.MadeCount() < cases.size(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(maker.MadeCount(), cases.size());
  maker.Collect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto picture = maker.Get(dir / c.file, 320, 200);
    EXPECT_TRUE(picture.failed);
    ASSERT_TRUE(picture.texture);
    EXPECT_EQ(picture.texture->width(), 320);
    // With no picture shape to keep, the placeholder fills the whole box that was asked for.
    EXPECT_EQ(picture.texture->height(), 200);
    EXPECT_TRUE(engine::log::record_contains_since(log_from, std::string(c.file) + " cannot be shown: ")) << c.logged;
    EXPECT_TRUE(engine::log::record_contains_since(log_from, c.logged));
  }
}

}  // namespace
