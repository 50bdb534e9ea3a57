/*
 * Turns the command line into a Config with help and version flags, or into the first error met.
 * parse_options walks the arguments once from left to right, and its lambdas share the loop index
 * and the split option, so a value can follow '=' or be the next argument. When an option is
 * repeated, the last value wins. Help and version are only flagged here; main prints the texts,
 * and an error elsewhere in the line comes before them.
 */
#include "app/options.hpp"

#include <charconv>

namespace app {
namespace {

// Splits at the first 'x': "1280x720" gives w 1280 and h 720, while "1280x720x2" fails because
// "720x2" is not a number to its end. w may already be changed when h fails; parse_options then
// returns an error instead of the Config.
bool parse_screen(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  // from_chars skips no spaces and takes no plus sign, and the test on p refuses trailing text
  // such as "720p". An empty side fails too.
  auto num = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 16 && out <= 16384;
  };
  return num(std::string_view(text).substr(0, x), w) && num(std::string_view(text).substr(x + 1), h);
}

}  // namespace

std::string usage_text() {
  return "usage: tobarin [--headless] [--automation] [--data-dir D] [--app-data D] [--service-url U]\n"
         "               [--content-url U] [--offline] [--platform android|ios] [--screen WxH] [--seed N]\n"
         "               [--permissions grant|deny|deny-forever] [--storage-root D] [--log-file F]\n"
         "               [--fullscreen] [--no-parental-gate] [--help] [--version]\n";
}

std::string version_text() { return "tobarin 0.1.0"; }

std::variant<ParsedOptions, OptionsError> parse_options(const std::vector<std::string>& args) {
  ParsedOptions out;
  engine::Config& c = out.config;
  bool no_gate = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool has_inline = false;
    // Only the first '=' splits, so a value may hold more of them: "--service-url=a=b" gives the
    // value "a=b".
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        has_inline = true;
      }
    }
    // The ++i moves the loop's own index, so the loop does not read the value again as an option.
    // An inline value counts as given even when it is empty, which is why some callers test for
    // empty as well.
    auto take = [&](std::string& into) -> bool {
      if (has_inline) {
        into = value;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    auto missing = [&] { return OptionsError{"tobarin: option " + arg + " needs a value"}; };
    // A flag with an inline value is refused, so "--headless=0" ends in an error and does not turn
    // headless on.
    auto flag = [&](bool& into) -> bool {
      if (has_inline) return false;
      into = true;
      return true;
    };

    if (arg == "--headless" || arg == "--automation" || arg == "--offline" || arg == "--fullscreen" ||
        arg == "--no-parental-gate" || arg == "--help" || arg == "-h" || arg == "--version") {
      bool ok = arg == "--headless"     ? flag(c.headless)
                : arg == "--automation" ? flag(c.automation)
                : arg == "--offline"    ? flag(c.offline)
                : arg == "--fullscreen" ? flag(c.fullscreen)
                : arg == "--version"    ? flag(out.show_version)
                : arg == "--no-parental-gate" ? flag(no_gate)
                                        : flag(out.show_help);
      if (!ok) return OptionsError{"tobarin: option " + arg + " takes no value"};
      // flag can only set a bool to true, but this option has to clear one, so it goes through
      // no_gate.
      if (no_gate) c.parental_gate = false;
    } else if (arg == "--data-dir") {
      if (!take(c.data_dir) || c.data_dir.empty()) return missing();
    } else if (arg == "--app-data") {
      if (!take(c.app_data) || c.app_data.empty()) return missing();
    } else if (arg == "--service-url") {
      // The two URLs may be set to nothing with "--service-url=" or "--content-url="; the folder
      // and file options treat that as a missing value.
      if (!take(c.service_url)) return missing();
    } else if (arg == "--content-url") {
      if (!take(c.content_url)) return missing();
    } else if (arg == "--storage-root") {
      if (!take(c.storage_root) || c.storage_root.empty()) return missing();
    } else if (arg == "--log-file") {
      if (!take(c.log_file) || c.log_file.empty()) return missing();
    } else if (arg == "--platform") {
      if (!take(c.platform)) return missing();
      if (c.platform != "android" && c.platform != "ios")
        return OptionsError{"tobarin: --platform must be android or ios, not '" + c.platform + "'"};
    } else if (arg == "--permissions") {
      if (!take(c.permissions)) return missing();
      if (c.permissions != "grant" && c.permissions != "deny" && c.permissions != "deny-forever")
        return OptionsError{"tobarin: --permissions must be grant, deny or deny-forever, not '" + c.permissions + "'"};
    } else if (arg == "--screen") {
      std::string s;
      if (!take(s)) return missing();
      if (!parse_screen(s, c.screen_width, c.screen_height))
        return OptionsError{"tobarin: --screen must be WIDTHxHEIGHT (16 to 16384), not '" + s + "'"};
    } else if (arg == "--seed") {
      std::string s;
      if (!take(s)) return missing();
      // ec also reports a number too large for the type of the seed, and the test on p refuses
      // "12abc".
      auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), c.seed);
      if (ec != std::errc() || p != s.data() + s.size() || s.empty())
        return OptionsError{"tobarin: --seed must be a whole number, not '" + s + "'"};
      // Tells main that a seed was given, so that 0 works as a seed like other numbers.
      c.seed_set = true;
    } else {
      // arg may have been cut at '=', so the message quotes the whole argument from args.
      return OptionsError{"tobarin: unknown argument '" + args[i] + "' (see --help)"};
    }
  }
  return out;
}

}  // namespace app
