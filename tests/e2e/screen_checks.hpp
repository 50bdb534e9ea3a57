#pragma once
#include <ostream>
#include <string>

#include "app_driver.hpp"

struct Screen {
  int w, h;
};

// GoogleTest finds this by the argument's type and prints a failing parameter as 1024x768 instead
// of raw bytes.
inline void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }

// Every active button of the scene (under `path`, when given) lies whole inside the screen and
// is 48 px or more across (every screen from the window's minimum size on).
inline void expect_buttons_inside(App& app, const Screen& s, const std::string& where, const std::string& path = "") {
  Json request = {{"cmd", "find"}, {"component", "Button"}};
  if (!path.empty()) request["path"] = path;
  const Json r = app.ok(request);
  ASSERT_FALSE(r["objects"].empty()) << where << ": no buttons";
  for (const Json& o : r["objects"]) {
    const Json& rect = o["rect"];
    ASSERT_TRUE(rect.is_array()) << where << ": " << o.dump();
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    EXPECT_TRUE(w >= 48 && h >= 48 && x >= -0.5f && y >= -0.5f && x + w <= s.w + 0.5f && y + h <= s.h + 0.5f)
        << s.w << "x" << s.h << " " << where << ": " << o["path"].get<std::string>() << " at " << rect.dump();
  }
}
