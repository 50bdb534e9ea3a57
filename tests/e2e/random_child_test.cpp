/*
 * Runs the random child through each registered volume, one test case per volume, over all screens
 * and seeds. Each run empties the data folder, starts the program, opens the volume from the shelf
 * and hands the open game to RandomChild. Its result is printed, then compared with the stored
 * finish count, the exit code and the log.
 */
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>

#include "core/volume_list.hpp"
#include "random_child.hpp"
#include "tests/support/case_name.hpp"

namespace {

// Every registered game, by its volume number.
std::vector<int> registered_volumes() {
  std::vector<int> volumes;
  for (const auto& volume : volume_list::kVolumes) volumes.push_back(volume.number);
  return volumes;
}

struct Volume {
  int number;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Volume. Volume 3 prints as game_03.
void PrintTo(const Volume& v, std::ostream* os) { *os << "game_" << (v.number < 10 ? "0" : "") << v.number; }

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

constexpr unsigned kSeeds[] = {1, 2, 3, 4, 5};

class RandomChildPlays : public E2E, public ::testing::WithParamInterface<Volume> {};

// A child who taps and drags everything opens the volume from the shelf and plays it to its
// end ("Nar_Retry"), on a wide and a 4:3 screen with five seeds each: no dialog, no error in the
// log, never a game that stops answering, and the finished play is counted.
TEST_P(RandomChildPlays, FromTheShelfToTheEnd) {
  const int v = GetParam().number;
  const std::string nn = two_digits(v);
  LocalService service(dir);
  for (const GameScreen& screen : kGameScreens) {
    for (const unsigned seed : kSeeds) {
      SCOPED_TRACE(screen.name() + " seed " + std::to_string(seed));
      // Clears the finish counts of the run before, so that the count checked below can only come
      // from this one.
      std::filesystem::remove_all(data());
      const auto run_start = std::chrono::steady_clock::now();
      App app(data(), {"--service-url", service.url(), "--seed", std::to_string(seed), "--screen", screen.name(),
                       "--storage-root", (dir / "pictures").string()});
      GameDriver game(app, "", "random_" + nn, screen);
      app.to_shelf();
      // Volume 1 is played straight from the shelf, while the others go through a download first.
      if (v == 1) {
        app.tap("Page_0/Items/Book_01/Play_Btn");
        app.run_until_scene("vemo_b_kor_Contaner");
        app.run_until_active("vemo_b_kor_game_01", 1200);
      } else {
        game.download_and_play(nn);
      }
      RandomChild child(app, screen, v, seed);
      // The game must already be open: any other scene counts as having left it, and the finish
      // count read at the start is the mark that the end is measured against.
      const RandomChild::Result r = child.play_to_end();
      std::cout << "random child, volume " << nn << ", " << screen.name() << ", seed " << seed << ": " << r.touches
                << " touches, " << std::fixed << std::setprecision(1) << r.virtual_seconds << " s virtual, "
                << r.real_seconds << " s real (the run from the start of the program "
                << std::chrono::duration<double>(std::chrono::steady_clock::now() - run_start).count() << " s)"
                << (r.failure.empty() ? "" : ", FAILED: " + r.failure) << std::endl;
      // Taken before quitting, while the screen still shows where the child got stuck.
      if (!r.failure.empty()) game.shoot("seed" + std::to_string(seed) + "_failed");
      EXPECT_EQ(r.failure, "");
      const Json finished = game.get("DataManager", "DataManager", "bookFinishList");
      // After a failed run the bound drops to 0, so the failure is not reported a second time as a
      // missing play.
      EXPECT_GE(finished[static_cast<std::size_t>(v - 1)].get<int>(), r.failure.empty() ? 1 : 0) << "the finished play counts";
      EXPECT_EQ(app.quit(), 0);
      // Read after quitting, so that errors logged while closing count too.
      EXPECT_EQ(error_lines(app.log_path()), std::vector<std::string>{}) << app.log_path();
    }
  }
}

std::vector<Volume> volumes() {
  std::vector<Volume> list;
  for (int v : registered_volumes()) list.push_back({v});
  return list;
}

INSTANTIATE_TEST_SUITE_P(Registered, RandomChildPlays, ::testing::ValuesIn(volumes()), test_support::PrintedCaseName{});

}  // namespace
