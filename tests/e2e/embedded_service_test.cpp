#include <fstream>
#include <regex>

#include "app_driver.hpp"

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool logged(App& app, const std::string& text) {
  return app.ok({{"cmd", "logs"}, {"since", 0}})["lines"].dump().find(text) != std::string::npos;
}

// A volume installed from the program's own copy (no service address) takes a newer version
// from a real service later, as one installed from that service would.
TEST_F(E2E, AVolumeFromTheOwnCopyUpdatesFromAServiceLater) {
  {
    App app(data(), {});
    app.to_shelf();
    app.tap("Page_0/Items/Book_07/Download_Btn");
    app.run_until_active("Page_0/Items/Book_07/Play_Btn", 2400);
    EXPECT_TRUE(logged(app, "embedded service: http://127.0.0.1:"));
    EXPECT_EQ(app.quit(), 0);
  }
  const fs::path root = dir / "server";
  fs::copy(LocalService::default_root(), root, fs::copy_options::recursive);
  const fs::path info = root / "content/07/AssetBundleInfo.txt";
  std::smatch m;
  std::string text = read_text(info);
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(Ver = (\d+))")));
  const int installed = std::stoi(m[1]);
  std::ofstream(info) << std::regex_replace(text, std::regex(R"(Ver = \d+)"), "Ver = " + std::to_string(installed + 1));

  LocalService service(dir, root);
  App app(data(), {"--service-url", service.url()});
  app.to_shelf();
  EXPECT_FALSE(logged(app, "embedded service")) << "an address given: no service of its own";
  // The play button asks the service; the newer version is fetched and put in place.
  app.tap("Page_0/Items/Book_07/Play_Btn");
  app.ok({{"cmd", "run_until"}, {"log", "모든 에셋번들 다운로드 완료"}, {"max_frames", 2400}});
  EXPECT_TRUE(logged(app, "Server Ver: " + std::to_string(installed + 1) + ", Local Ver " + std::to_string(installed)));
  app.run_until_active("Page_0/Items/Book_07/Play_Btn", 600);
  app.step(10);
  EXPECT_NE(read_text(data() / "Data/07/AssetBundleInfo.txt").find("Ver = " + std::to_string(installed + 1)),
            std::string::npos);
  app.tap("Page_0/Items/Book_07/Play_Btn");
  app.run_until_scene("vemo_b_kor_Contaner", 2400);
  app.run_until_active("vemo_b_kor_game_07", 1200);
  EXPECT_EQ(app.quit(), 0);
}

}  // namespace
