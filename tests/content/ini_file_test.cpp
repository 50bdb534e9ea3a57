/*
 * Feeds INI text to IniFile and checks what comes back, from parsing and writing through typed
 * access, groups, edits and equality to files on disk. The parse and write tables hold one small
 * text per rule, and the write table parses its own output again, so both directions must agree.
 * Refused input is checked through the shared log: a test takes record_size() as a mark, acts,
 * then searches the records after that mark.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/ini_file.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "tests/support/case_name.hpp"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;  // full key, value

// Keys come back relative to the open group, so these are full keys only while the file is at the
// root.
Entries entries_of(const IniFile& ini) {
  Entries out;
  for (const auto& e : ini.values()) out.emplace_back(e.key, e.value);
  return out;
}

struct Point {
  int x, y;
  friend std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }
};

// The mark has to be taken before the call under test; without it, an equal message from an
// earlier step would let the check pass.
bool logged(std::size_t since, const std::string& text) { return engine::log::record_contains_since(since, text); }

struct ParseCase {
  const char* name;
  std::string text;
  Entries expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class IniParse : public testing::TestWithParam<ParseCase> {};

TEST_P(IniParse, ReadsEntriesInOrder) {
  const ParseCase& c = GetParam();
  // The Text wrapper marks the string as content; a bare string given to the constructor is taken
  // as a path to load.
  IniFile ini(IniFile::Text{c.text});
  EXPECT_EQ(entries_of(ini), c.expected);
  EXPECT_EQ(ini.currentGroup(), "") << "reading ends at the root";
}

// A repeated key overwrites in place: a = 1, b = 2, a = 3 gives a = 3 followed by b = 2. An
// unclosed header changes nothing, so k after [g] and [broken is still g/k. In the byte order mark
// text the key must not start with a hex digit such as a or b, because the \xBF escape would take
// that letter in as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniParse,
    testing::Values(
        ParseCase{"blanks_around_key_and_value", "[VerSion]\n   Ver   =   3   \n", {{"VerSion/Ver", "3"}}},
        ParseCase{"crlf_and_lone_cr", "a = 1\r\nb = 2\rc = 3\n", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        ParseCase{"byte_order_mark", "\xEF\xBB\xBFk = v\n", {{"k", "v"}}},
        ParseCase{"quoted_value_keeps_inner_blanks", "k = \"  v \"\n", {{"k", "  v "}}},
        ParseCase{"single_quote_char_stays", "k = \"\n", {{"k", "\""}}},
        ParseCase{"only_first_equals_splits", "k = a=b\n", {{"k", "a=b"}}},
        ParseCase{"lines_without_key_skipped", "= x\nnoequals\nk = v\n", {{"k", "v"}}},
        ParseCase{"empty_value", "k =\n", {{"k", ""}}},
        ParseCase{"header_without_bracket_keeps_group", "[g]\n[broken\nk = v\n", {{"g/k", "v"}}},
        ParseCase{"empty_header_is_root", "[g]\na = 1\n[]\nb = 2\n", {{"g/a", "1"}, {"b", "2"}}},
        ParseCase{"nested_group_path", "[a/b]\nk = v\n", {{"a/b/k", "v"}}},
        ParseCase{"group_name_not_trimmed", "[ g ]\nk = v\n", {{" g /k", "v"}}},
        ParseCase{"two_groups_of_same_name_merge",
                  "[AssetBundleInfo]\nBundle0 = a\n[VerSion]\nVer = 1\n[AssetBundleInfo]\nBundle1 = b\n",
                  {{"AssetBundleInfo/Bundle0", "a"}, {"VerSion/Ver", "1"}, {"AssetBundleInfo/Bundle1", "b"}}},
        ParseCase{"repeated_key_takes_later_value_at_first_place", "a = 1\nb = 2\na = 3\n",
                  {{"a", "3"}, {"b", "2"}}},
        ParseCase{"keys_are_case_sensitive", "K = 1\nk = 2\n", {{"K", "1"}, {"k", "2"}}}),
    test_support::PrintedCaseName{});

TEST(IniComments, AttachToTheNextEntry) {
  // Both ; and # open a comment, and its text is trimmed. The last comment has no entry after it,
  // so it adds nothing and the count stays at two.
  IniFile ini(IniFile::Text{"; first\n# second\n\nk = v\nj = w\n;  orphan  \n"});
  auto values = ini.values();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].comment, "second") << "a later comment replaces the pending one, empty lines keep it";
  EXPECT_EQ(values[1].comment, "") << "a comment is used once";
  // A line that is no entry leaves the pending comment in place.
  IniFile kept(IniFile::Text{"; c\nnot an entry\nk = v\n"});
  EXPECT_EQ(kept.values()[0].comment, "c");
}

TEST(IniParseErrors, HeaderWithoutBracketIsLogged) {
  const auto mark = engine::log::record_size();
  IniFile ini(IniFile::Text{"[oops\n"});
  EXPECT_TRUE(logged(mark, "Trailing ']' character not found in line: [oops"));
}

TEST(IniParse, ReadingClearsEarlierContent) {
  IniFile ini;
  // Leaves g open: if Parse kept the open group, the new entry would come back as g/new instead of
  // new.
  ini.BeginGroup("g");
  ini.SetString("old", "x");
  ini.Parse("new = y\n");
  EXPECT_EQ(entries_of(ini), (Entries{{"new", "y"}}));
  EXPECT_EQ(ini.currentGroup(), "");
}

// Writing: exact text, then read back to the same content.
struct WriteCase {
  const char* name;
  std::function<void(IniFile&)> fill;
  std::string expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class IniWrite : public testing::TestWithParam<WriteCase> {};

// The file read back is at the root, while a fill function may leave a group open, as the nested
// case does with a. So equality and hash must not depend on the open group, and ToString has to
// write the whole file whatever group is current.
TEST_P(IniWrite, WritesExactTextAndReadsBack) {
  IniFile ini;
  GetParam().fill(ini);
  EXPECT_EQ(ini.ToString(), GetParam().expected);
  IniFile back(IniFile::Text{ini.ToString()});
  EXPECT_TRUE(back.Equals(ini));
  EXPECT_EQ(back.GetHashCode(), ini.GetHashCode());
}

// A group is written as header, empty line, entries, with an empty line before the next header.
// Values get quotes when a blank sits at an edge, since the parser trims there: unquoted, a value
// of blank and x would read back as x.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(
        WriteCase{"package_info_file",
                  [](IniFile& ini) {
                    ini.BeginGroup("VerSion");
                    ini.SetInt("Ver", 2);
                    ini.EndGroup();
                    ini.BeginGroup("AssetBundleInfo");
                    ini.SetString("Bundle0", "vemo_b_kor_game_03.bundle");
                    ini.SetString("Bundle1", "extra.bin");
                    ini.EndGroup();
                  },
                  "[VerSion]\n\nVer = 2\n\n[AssetBundleInfo]\n\nBundle0 = vemo_b_kor_game_03.bundle\n"
                  "Bundle1 = extra.bin\n"},
        WriteCase{"root_first_gets_no_header_root_after_group_gets_empty_header",
                  [](IniFile& ini) {
                    ini.SetString("a", "1");
                    ini.BeginGroup("g");
                    ini.SetString("b", "2");
                    ini.EndGroup();
                    // Back at the root after a group, so the text needs the empty header; without
                    // it c would read back as g/c.
                    ini.SetString("c", "3");
                  },
                  "a = 1\n\n[g]\n\nb = 2\n\n[]\n\nc = 3\n"},
        WriteCase{"blank_edges_are_quoted",
                  [](IniFile& ini) {
                    ini.SetString("lead", " x");
                    ini.SetString("tail", "x\t");
                    ini.SetString("inner", "a b");
                  },
                  "lead = \" x\"\ntail = \"x\t\"\ninner = a b\n"},
        WriteCase{"comments_and_nested_groups",
                  [](IniFile& ini) {
                    ini.BeginGroup("a");
                    ini.BeginGroup("b");
                    ini.SetString("k", "v", "note");
                    ini.EndGroup();
                    ini.SetString("j", "w");
                  },
                  "[a/b]\n\n; note\nk = v\n\n[a]\n\nj = w\n"}),
    test_support::PrintedCaseName{});

// Typed values: text written, value read back, and texts that fall back to the default.
TEST(IniTyped, WrittenTextsAndReadBack) {
  IniFile ini;
  ini.SetInt("i", -42);
  ini.SetBool("t", true);
  ini.SetBool("f", false);
  ini.SetByteArray("bytes", {10, 255});
  ini.SetDouble("d", 0.25);
  ini.SetFloat("fl", 1.5f);
  EXPECT_EQ(ini.Get("i"), "-42");
  EXPECT_EQ(ini.Get("t"), "True");
  EXPECT_EQ(ini.Get("f"), "False");
  EXPECT_EQ(ini.Get("bytes"), "0AFF");
  EXPECT_EQ(ini.GetInt("i", 0), -42);
  EXPECT_EQ(ini.GetByteArray("bytes"), (std::vector<std::uint8_t>{10, 255}));
  EXPECT_DOUBLE_EQ(ini.GetDouble("d", 0), 0.25);
  EXPECT_FLOAT_EQ(ini.GetFloat("fl", 0), 1.5f);
  EXPECT_EQ(ini.Get("missing"), "");
  ini.Set("point", Point{3, -4});
  EXPECT_EQ(ini.Get("point"), "(3, -4)") << "any other value is stored as its text form";
}

struct TypedReadCase {
  std::string text;
  int as_int;          // default 7
  int as_bool;         // -1 = default kept
  bool bytes_default;  // GetByteArray falls back
};

// The text 12 is both the integer 12 and the single byte 0x12, so neither reader falls back.
// 99999999999 does not fit a 32-bit int, and its 11 digits cannot be paired into bytes; 0A1 fails
// as bytes for the same odd length.
TEST(IniTyped, ReadsOrFallsBack) {
  const std::vector<TypedReadCase> cases = {
      {"12", 12, -1, false},     {"  -3 ", -3, -1, true},   {"", 7, -1, true},
      {"1.5", 7, -1, true},      {"abc", 7, -1, true},      {"99999999999", 7, -1, true},
      {"TRUE", 7, 1, true},      {"false", 7, 0, true},     {"yes", 7, -1, true},
      {"0aFf", 7, -1, false},    {"0A1", 7, -1, true},      {"ZZ", 7, -1, true},
  };
  for (const auto& c : cases) {
    IniFile ini;
    ini.SetString("k", c.text);
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(ini.GetInt("k", 7), c.as_int);
    if (c.as_bool < 0) {
      // Asking with both defaults proves the fallback, as a parsed value could match only one of
      // them.
      EXPECT_TRUE(ini.GetBool("k", true));
      EXPECT_FALSE(ini.GetBool("k", false));
    } else {
      // The default passed is the opposite of the expected result, so only parsed text can pass:
      // for TRUE the default is false.
      EXPECT_EQ(ini.GetBool("k", c.as_bool == 0), c.as_bool == 1);
    }
    // None of the rows decodes to the single byte 1, so equality with this vector means the
    // default was returned.
    const std::vector<std::uint8_t> fallback{1};
    EXPECT_EQ(ini.GetByteArray("k", fallback) == fallback, c.bytes_default);
  }
  IniFile ini;
  // Starts with nan, which strtod would accept as a prefix; the text as a whole has to be a
  // number.
  ini.SetString("x", "nan-ish");
  EXPECT_EQ(ini.GetDouble("x", 4.0), 4.0);
  EXPECT_EQ(ini.GetFloat("missing", 2.0f), 2.0f);
}

// A key holding '=' could not survive a round trip, because the parser splits at the first one:
// a=b = v would come back as key a with value b = v.
TEST(IniKeys, InvalidNamesAreRefusedAndLogged) {
  IniFile ini;
  auto mark = engine::log::record_size();
  ini.SetString("a=b", "v");
  EXPECT_TRUE(logged(mark, "Invalid key name: a=b"));
  EXPECT_EQ(ini.count(), 0u);
  mark = engine::log::record_size();
  EXPECT_EQ(ini.GetInt("a=b", 5), 5);
  EXPECT_TRUE(logged(mark, "Invalid key name: a=b"));
}

TEST(IniGroups, EndGroupAtRootLogsAndStaysAtRoot) {
  IniFile ini;
  const auto mark = engine::log::record_size();
  ini.EndGroup();
  EXPECT_TRUE(logged(mark, "Failed to close group. There is no more openned group"));
  EXPECT_EQ(ini.currentGroup(), "");
  ini.BeginGroup("a");
  ini.BeginGroup("b");
  EXPECT_EQ(ini.currentGroup(), "a/b/");
  ini.EndGroup();
  EXPECT_EQ(ini.currentGroup(), "a/");
}

TEST(IniGroups, KeysValuesAndCountAreRelativeToTheGroup) {
  IniFile ini(IniFile::Text{"r = 0\n[g]\nx = 1\n[g/h]\ny = 2\n[other]\nz = 3\n"});
  EXPECT_EQ(ini.count(), 4u);
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"r", "g/x", "g/h/y", "other/z"}));
  // Opening g narrows the view to keys starting with g/ and strips that prefix, nested groups
  // included: g/h/y shows as h/y, and the count drops from 4 to 2.
  ini.BeginGroup("g");
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"x", "h/y"}));
  EXPECT_EQ(ini.count(), 2u);
  EXPECT_EQ(ini.values()[1].key, "h/y");
  EXPECT_EQ(ini.GetInt("x", 0), 1);
  EXPECT_TRUE(ini.ContainsKey("h/y"));
  EXPECT_FALSE(ini.ContainsKey("z"));
}

TEST(IniBundleList, GapInNumbersReadsCountThenKeys) {
  // The readers count the group's keys and then read Bundle0..n-1.
  IniFile ini(IniFile::Text{"[AssetBundleInfo]\nBundle0 = a.bundle\nBundle2 = c\n"});
  ini.BeginGroup("AssetBundleInfo");
  // Two keys give n = 2, so the loop asks for Bundle0 and Bundle1. Bundle1 is absent and yields
  // the default, and Bundle2 is not reached.
  const auto n = ini.keys().size();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < n; ++i) names.push_back(ini.GetString("Bundle" + std::to_string(i), ""));
  ini.EndGroup();
  EXPECT_EQ(names, (std::vector<std::string>{"a.bundle", ""}));
}

TEST(IniEdit, RemoveAndRename) {
  IniFile ini(IniFile::Text{"a = 1\nb = 2\nc = 3\n"});
  EXPECT_TRUE(ini.Remove("missing"));
  EXPECT_TRUE(ini.Remove("b"));
  EXPECT_EQ(ini.keys(), (std::vector<std::string>{"a", "c"}));

  // Source and target are the same entry here; treating that as a collision would delete the entry
  // being renamed.
  EXPECT_TRUE(ini.RenameKey("a", "a"));
  EXPECT_TRUE(ini.RenameKey("a", "c")) << "renaming onto an existing key removes that key";
  EXPECT_EQ(entries_of(ini), (Entries{{"c", "1"}}));

  auto mark = engine::log::record_size();
  EXPECT_FALSE(ini.RenameKey("c", "x=y"));
  EXPECT_TRUE(logged(mark, "Invalid key name: x=y"));
  mark = engine::log::record_size();
  EXPECT_FALSE(ini.RenameKey("nope", "q"));
  EXPECT_TRUE(logged(mark, "Failed to rename key. There is no key with name: nope"));

  IniFile order(IniFile::Text{"a = 1\nb = 2\n"});
  EXPECT_TRUE(order.RenameKey("a", "z"));
  EXPECT_EQ(order.keys(), (std::vector<std::string>{"z", "b"})) << "a renamed entry keeps its place";
}

TEST(IniEquality, IgnoresOrderButNotComments) {
  IniFile a(IniFile::Text{"x = 1\ny = 2\n"});
  IniFile b(IniFile::Text{"y = 2\nx = 1\n"});
  IniFile c(IniFile::Text{"; note\nx = 1\ny = 2\n"});
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a.Equals(c));
  EXPECT_EQ(IniFile::KeyPair("k", "v", "c").ToString(), "[KeyPair: key=k, value=v, comment=c]");
}

TEST(IniFiles, SaveAndLoadUnderTheDataFolder) {
  const auto dir = std::filesystem::temp_directory_path() / ("ini_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Data" / "05");
  // data_dir is shared by the whole process. The checks below are EXPECT, not ASSERT, so a failed
  // one still reaches the lines that restore it.
  const std::string saved_dir = engine::config().data_dir;
  engine::config().data_dir = dir.string();

  IniFile ini;
  ini.BeginGroup("VerSion");
  ini.SetInt("Ver", 4);
  ini.EndGroup();
  ini.Save("Data/05/AssetBundleInfo");
  std::ifstream raw(dir / "Data" / "05" / "AssetBundleInfo.txt", std::ios::binary);
  std::stringstream text;
  text << raw.rdbuf();
  EXPECT_EQ(text.str(), "[VerSion]\n\nVer = 4\n") << "UTF-8, no byte order mark, '\\n' line ends";

  // A leading slash is still taken relative to the data folder, and .txt is not added again when
  // the name has it.
  IniFile loaded("/Data/05/AssetBundleInfo.txt");
  EXPECT_TRUE(loaded.Equals(ini));

  IniFile missing("Data/05/none.txt");
  EXPECT_EQ(missing.count(), 0u);

  const auto mark = engine::log::record_size();
  ini.Save("no/such/folder/file");
  EXPECT_TRUE(logged(mark, "Impossible to save file: no/such/folder/file.txt"));

  engine::config().data_dir = saved_dir;
  std::filesystem::remove_all(dir);
}

}  // namespace
