#include <cstdlib>
#include <fstream>

#include "app_driver.hpp"

namespace {

// A second start on the same data folder says so and leaves with 0; the folder is free again
// once the first has ended.
TEST_F(E2E, OneCopyRunsPerDataFolder) {
  // Were it let in, it would end at the end of its (empty) input, without the line.
  const std::string second = bin("tobarin") + " --headless --automation --offline --data-dir '" + data().string() +
                             "' 2>'" + (dir / "second.err").string() + "' </dev/null >/dev/null";
  {
    App app(data(), {"--offline"});
    app.step(1);
    EXPECT_EQ(WEXITSTATUS(std::system(second.c_str())), 0);
    std::ifstream err(dir / "second.err");
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("tobarin: already running with the data folder " + data().string()), std::string::npos) << text;
    EXPECT_EQ(app.quit(), 0);
  }
  App again(data(), {"--offline"});
  EXPECT_TRUE(again.ok({{"cmd", "step"}, {"frames", 1}}).value("ok", false));
  EXPECT_EQ(again.quit(), 0);
}

}  // namespace
