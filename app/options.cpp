/*
 * Turns the settings files and the command line into one configuration or a one-line error.
 * parse_options binds each option to a config field or to a local text, puts the settings files in
 * front of the arguments as extra --config options, and has CLI11 parse the whole line at once.
 * Texts that need converting are checked during the parse and converted after it, when they are
 * known to be good. The helpers before it do the checking and reword CLI11's messages.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace app {
namespace {

// Splits at the first x, and both halves must be numbers to their last character: "1280x720" gives
// 1280 and 720, while "1280x720x2" fails on "720x2" and "x720" on its empty half.
bool parse_screen(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto num = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The error test comes first because a failed from_chars leaves out unwritten, and the option
    // check passes in uninitialized numbers.
    return ec == std::errc() && p == s.data() + s.size() && out >= 16 && out <= 16384;
  };
  return num(std::string_view(text).substr(0, x), w) && num(std::string_view(text).substr(x + 1), h);
}

// The target is unsigned, so "-1" is refused, as are "12a", which stops before its end, and a
// number too large for 64 bits.
bool parse_seed(const std::string& text, std::uint64_t& seed) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

// "on"/"off" and the other spellings of a yes or no; nullopt for anything else.
std::optional<bool> parse_switch(const std::string& text) {
  // The match is exact and in lower case: "ON" is neither a yes nor a no.
  for (const char* yes : {"on", "true", "yes", "1"})
    if (text == yes) return true;
  for (const char* no : {"off", "false", "no", "0"})
    if (text == no) return false;
  return std::nullopt;
}

// Builds a CLI11 validator from a yes-or-no test. CLI11 takes an empty result as a pass and any
// other text as the error, such as "must be on or off, not 'maybe'".
CLI::Validator check(std::function<bool(const std::string&)> ok, std::string message) {
  return CLI::Validator(
      [ok = std::move(ok), message = std::move(message)](std::string& value) {
        return ok(value) ? std::string() : message + ", not '" + value + "'";
      },
      "");
}

// one_line compares against the exact words "needs a value", so the two texts must change
// together.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("needs a value") : std::string(); }, "");

// One line for a parse error; `files` are the settings files that were read.
std::string one_line(const CLI::ParseError& e, const std::string& files) {
  // The rewording below matches the English wording of CLI11's own messages. A message that fits
  // no case is still returned, only with the program name in front.
  std::string text = e.what();
  for (char& c : text)
    if (c == '\n') c = ' ';
  // The option's name is what stands before the matched words, without its dashes: "headless was
  // given a disallowed flag override" becomes "option --headless takes no value".
  if (const auto at = text.find(" was given a disallowed flag override"); at != std::string::npos)
    return "tobarin: option --" + text.substr(0, at) + " takes no value";
  if (text.find(" required ") != std::string::npos && text.ends_with(" missing"))
    return "tobarin: option " + text.substr(0, text.find(':')) + " needs a value";
  // A settings error lists all the files in `files`, not the single one that holds the bad line.
  if (dynamic_cast<const CLI::ConfigError*>(&e)) {
    constexpr std::string_view unknown = "INI was not able to parse ";
    constexpr std::string_view not_a_key = ": This option is not allowed in a configuration file";
    if (text.starts_with(unknown)) text = "unknown key '" + text.substr(unknown.size()) + "'";
    else if (text.ends_with(not_a_key)) text = "'" + text.substr(0, text.size() - not_a_key.size()) + "' is not a settings key";
    return "tobarin: settings (" + files + "): " + text;
  }
  if (dynamic_cast<const CLI::ValidationError*>(&e)) {
    const auto colon = text.find(": ");
    if (colon != std::string::npos) {
      const std::string what = text.substr(colon + 2);
      // "--sound: must be on or off, not 'x'" loses its colon and reads on as a sentence; the bare
      // "needs a value" also gets the word "option" in front.
      return std::string("tobarin: ") + (what == "needs a value" ? "option " : "") + text.substr(0, colon) + " " + what;
    }
  }
  return "tobarin: " + text;
}

}  // namespace

std::vector<std::string> default_settings_files() {
  std::vector<std::string> files{"/etc/tobarin/tobarin.conf"};
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A variable that is set but empty counts as unset. With neither variable usable, only the file
  // in /etc is left.
  if (config_home && *config_home)
    files.push_back((std::filesystem::path(config_home) / "tobarin" / "tobarin.conf").string());
  else if (home && *home)
    files.push_back((std::filesystem::path(home) / ".config" / "tobarin" / "tobarin.conf").string());
  return files;
}

std::string usage_text() {
  return "usage: tobarin [--headless] [--automation] [--data-dir D] [--app-data D] [--service-url U]\n"
         "               [--content-url U] [--offline] [--platform android|ios] [--screen WxH] [--seed N]\n"
         "               [--permissions grant|deny|deny-forever] [--storage-root D] [--log-file F]\n"
         "               [--fullscreen] [--no-parental-gate] [--kiosk] [--hide-cursor] [--sound on|off]\n"
         "               [--config F] [--help] [--version]\n"
         "\n"
         "Settings files, read in this order (a later one wins, the command line over all):\n"
         "  /etc/tobarin/tobarin.conf, $XDG_CONFIG_HOME/tobarin/tobarin.conf (~/.config/...),\n"
         "  then each --config F. Lines are \"key = value\"; the keys:\n"
         "  service-url = U     the app service (unset: the program serves its installed copy)\n"
         "  content-url = U     the content address used without the service's list\n"
         "  fullscreen = true   the window fills the screen\n"
         "  kiosk = true        fullscreen that F11 cannot leave; closing opens the quit popup and\n"
         "                      the program ends only after the parents' question\n"
         "  hide-cursor = true  no mouse pointer (touch screens)\n"
         "  sound = off         everything silent\n"
         "  storage-root = D    the folder the gallery saves pictures below\n"
         "  data-dir = D        preferences and installed volumes\n"
         "  log-file = F        the log, also written to F\n"
         "  screen = WxH        the window size\n"
         "  no-parental-gate = true   the parents' question switched off\n";
}

std::string version_text() { return "tobarin 0.1.0"; }

std::variant<ParsedOptions, OptionsError> parse_options(const std::vector<std::string>& args,
                                                        const std::vector<std::string>& settings_files) {
  ParsedOptions out;
  engine::Config& c = out.config;
  CLI::App cli("tobarin");
  // Removes CLI11's built-in help, which reports itself by throwing a ParseError and would end up
  // in the catch below as a failure. The --help added further down is a plain flag that the caller
  // reads.
  cli.set_help_flag();
  cli.allow_extras();  // named in our own words below
  // Unlike an unknown argument, which is collected and reported after the parse, an unknown
  // settings key fails the parse itself.
  cli.allow_config_extras(CLI::config_extras_mode::error);
  // A repeated option keeps its last value, as a later settings file does.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // Switches of this run only: never read from a settings file, and never given a value.
  auto run_flag = [&](const char* name, bool& into) {
    cli.add_flag(name, into)->disable_flag_override()->configurable(false);
  };
  run_flag("--headless", c.headless);
  run_flag("--automation", c.automation);
  run_flag("--offline", c.offline);
  run_flag("--help,-h", out.show_help);
  run_flag("--version", out.show_version);
  bool no_gate = false;
  // These four are not run_flag switches, because settings files may hold them and give them a
  // value, as in "kiosk = true".
  cli.add_flag("--fullscreen", c.fullscreen);
  cli.add_flag("--no-parental-gate", no_gate);
  cli.add_flag("--kiosk", c.kiosk);
  cli.add_flag("--hide-cursor", c.hide_cursor);

  cli.add_option("--data-dir", c.data_dir)->check(kNotEmpty);
  cli.add_option("--app-data", c.app_data)->check(kNotEmpty)->configurable(false);
  // The two addresses may be empty, unlike the folders: an empty service_url is what makes
  // start_embedded_service start its own server.
  cli.add_option("--service-url", c.service_url);
  cli.add_option("--content-url", c.content_url);
  cli.add_option("--storage-root", c.storage_root)->check(kNotEmpty);
  cli.add_option("--log-file", c.log_file)->check(kNotEmpty);
  cli.add_option("--platform", c.platform)
      ->check(check([](const std::string& v) { return v == "android" || v == "ios"; }, "must be android or ios"))
      ->configurable(false);
  cli.add_option("--permissions", c.permissions)
      ->check(check([](const std::string& v) { return v == "grant" || v == "deny" || v == "deny-forever"; },
                    "must be grant, deny or deny-forever"))
      ->configurable(false);
  std::string screen, seed, sound;
  // The check parses into throwaway numbers and only judges the text; the config gets its size
  // after the parse.
  cli.add_option("--screen", screen)->check(check(
      [](const std::string& v) {
        int w, h;
        return parse_screen(v, w, h);
      },
      "must be WIDTHxHEIGHT (16 to 16384)"));
  cli.add_option("--seed", seed)
      ->check(check(
          [](const std::string& v) {
            std::uint64_t n;
            return parse_seed(v, n);
          },
          "must be a whole number"))
      ->configurable(false);
  cli.add_option("--sound", sound)
      ->check(check([](const std::string& v) { return parse_switch(v).has_value(); }, "must be on or off"));

  // The settings files that are there; each --config F on the command line comes after them.
  std::vector<std::string> line;
  std::string files;
  std::error_code ec;
  for (const std::string& file : settings_files) {
    // A default file that is absent is left out of the line. The error-code form keeps a path that
    // cannot be examined from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    line.insert(line.end(), {"--config", file});
    files += (files.empty() ? "" : ", ") + file;
  }
  // Written as i + 1 < size because size is unsigned: with no arguments, size - 1 would wrap to a
  // huge number.
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--config") files += (files.empty() ? "" : ", ") + args[i + 1];
  line.insert(line.end(), args.begin(), args.end());
  // Overrides the TakeLast default set above, under which only the last settings file would be
  // read.
  cli.set_config("--config")->expected(1, 64)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

  std::vector<std::string> reversed(line.rbegin(), line.rend());  // CLI11 takes them last first
  try {
    cli.parse(std::move(reversed));
  } catch (const CLI::ParseError& e) {
    return OptionsError{one_line(e, files)};
  }
  // Reached only when the parse succeeded, so a bad option value is reported before an unknown
  // argument. Only the first unknown one is named.
  if (!cli.remaining().empty()) return OptionsError{"tobarin: unknown argument '" + cli.remaining().front() + "' (see --help)"};

  // The result can be ignored because the option's check has already accepted this same text; with
  // no text the config's default size stays.
  if (!screen.empty()) parse_screen(screen, c.screen_width, c.screen_height);
  // seed_set is what makes main seed the random generator; without a seed that step is skipped.
  if (!seed.empty()) c.seed_set = parse_seed(seed, c.seed);
  if (!sound.empty()) c.sound = *parse_switch(sound);
  if (no_gate) c.parental_gate = false;
  // Done after the parse so that kiosk wins over a "fullscreen = false" from any source.
  if (c.kiosk) c.fullscreen = true;
  return out;
}

}  // namespace app
