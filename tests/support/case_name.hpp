#pragma once
// Names for the cases of a parameterised suite, taken from how each case prints.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test_support {

// `text` as a test name: ASCII letters and digits stay, every other run of bytes becomes one '_'.
inline std::string case_name(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char ch : text) {
    const bool kept = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (!kept) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += ch;
  }
  return name;
}

// The 4th argument of INSTANTIATE_TEST_SUITE_P: each case is named after its PrintTo text.
struct PrintedCaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return case_name(::testing::PrintToString(info.param));
  }
};

}  // namespace test_support
