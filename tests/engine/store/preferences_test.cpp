/*
 * Runs the preference store against real files in a scratch folder and checks what a reader gets
 * back after clean flushes, damaged or unreadable files and a killed writer. Most tests first put
 * a main file, a .tmp or a .bak in place, by hand or through an earlier store, and then construct
 * a new PreferenceStore, because loading and repair happen in its constructor. Values set on a
 * store reach the disk with flush, so tests flush before they reopen. One test goes through
 * ValueStore on top of the same store, and the last uses the module functions tied to a Runtime.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/preferences.hpp"
#include "engine/store/store.hpp"
#include "engine/store/value_store.hpp"

namespace fs = std::filesystem;
using engine::store::PreferenceStore;
using engine::store::ValueFormatError;
using engine::store::ValueStore;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// The temporary stream closes at the end of the statement, so the text is on disk before a store
// opens the path.
void write_file(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test programs running side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() / ("tobarin_store_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "preferences.json";
  }
  void TearDown() override { fs::remove_all(dir); }
  // Appends with += because / would start a new path component: the result is preferences.json.bak
  // beside the file, not a .bak inside it.
  fs::path with(const char* suffix) const {
    fs::path p = file;
    p += suffix;
    return p;
  }
  // Two generations on disk: the file holds `second`, its backup `first`.
  void write_generations(const std::map<std::string, std::string>& first,
                         const std::map<std::string, std::string>& second) {
    // One store makes both flushes, so the main file ends up with `first` overlaid by `second`,
    // not `second` alone. `second` must change something, since a flush without changes writes
    // nothing. A failed ASSERT here leaves only this helper, not the calling test.
    PreferenceStore s(file);
    for (const auto& [k, v] : first) s.set(k, v);
    ASSERT_TRUE(s.flush());
    for (const auto& [k, v] : second) s.set(k, v);
    ASSERT_TRUE(s.flush());
  }
  fs::path dir, file;
};

TEST_F(PreferencesTest, ValuesSurviveReopenAndMissingKeysAreEmpty) {
  {
    PreferenceStore s(file);
    EXPECT_FALSE(s.has("IsInit"));
    EXPECT_EQ(s.get("IsInit"), "");
    s.set("IsInit", "True");
    s.set("text", "줄\n바꿈 \"따옴표\"");
    // Set and removed before any flush, so the key must never show up on disk; that leaves the two
    // keys counted below.
    s.set("gone", "x");
    s.remove("gone");
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
  }
  PreferenceStore again(file);
  EXPECT_EQ(again.get("IsInit"), "True");
  EXPECT_EQ(again.get("text"), "줄\n바꿈 \"따옴표\"");
  EXPECT_FALSE(again.has("gone"));
  EXPECT_EQ(again.keys().size(), 2u);
  EXPECT_FALSE(fs::exists(with(".tmp")));
}

TEST_F(PreferencesTest, FlushWithoutChangesDoesNotRewrite) {
  PreferenceStore s(file);
  s.set("a", "1");
  ASSERT_TRUE(s.flush());
  const auto stamp = fs::last_write_time(file);
  // With the backup gone, a rewrite would give itself away by creating a new one, even if the
  // clock of the file system is too coarse to change the time stamp.
  fs::remove(with(".bak"));
  s.set("a", "1");
  EXPECT_FALSE(s.dirty());
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(fs::last_write_time(file), stamp);
  EXPECT_FALSE(fs::exists(with(".bak")));
}

TEST_F(PreferencesTest, WriteCutShortInTheTempFileLosesNothing) {
  write_generations({{"IsInit", "True"}, {"IsMute", "False"}}, {{"bookUse", "[1,1,0,0,0,0,0,0,0,0,0,0]"}});
  const std::string good = read_file(file);
  // Half of the text lacks the closing brace, so it cannot pass for a finished file. The main file
  // is whole and must win; the torn temp file is deleted by the load, not set aside.
  write_file(with(".tmp"), good.substr(0, good.size() / 2));  // a crash in the middle of the next write
  PreferenceStore s(file);
  EXPECT_EQ(s.get("IsInit"), "True");
  EXPECT_EQ(s.get("IsMute"), "False");
  EXPECT_EQ(s.get("bookUse"), "[1,1,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_FALSE(fs::exists(with(".tmp")));
  EXPECT_TRUE(s.set_aside().empty());
}

TEST_F(PreferencesTest, TornFileIsKeptAsideAndEveryKeyStaysReadable) {
  const std::map<std::string, std::string> first = {{"IsInit", "True"},  {"IsMute", "False"},
                                                    {"IsPermissionSave", "True"},
                                                    {"bookDownLoad", "[0,0,0,0,0,0,0,0,0,0,0,0]"},
                                                    {"bookUse", "[0,0,0,0,0,0,0,0,0,0,0,0]"},
                                                    {"bookVersion", "[0,0,0,0,0,0,0,0,0,0,0,0]"}};
  // The newer generation changes a key near the start of the file (kept) and one near the end (lost with the cut).
  write_generations(first, {{"IsMute", "True"}, {"bookVersion", "[0,0,2,0,0,0,0,0,0,0,0,0]"}});
  const std::string whole = read_file(file);
  // Cuts inside the key, so the text ends in "boo. Lines before it are complete and can be
  // salvaged; bookUse and what follows must come from the backup.
  const std::string torn = whole.substr(0, whole.find("bookUse") + 3);
  write_file(file, torn);

  PreferenceStore s(file);
  for (const auto& [k, v] : first) EXPECT_TRUE(s.has(k)) << k;
  EXPECT_EQ(s.get("IsMute"), "True");                                  // complete line of the torn file
  EXPECT_EQ(s.get("bookVersion"), "[0,0,0,0,0,0,0,0,0,0,0,0]");     // from the backup
  ASSERT_EQ(s.set_aside().size(), 1u);
  EXPECT_EQ(read_file(s.set_aside()[0]), torn);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(read_file(s.set_aside()[0]), torn);  // never overwritten
  // The flush above wrote a whole file again, so this load has nothing to repair. set_aside lists
  // what this store's own load moved, not copies left by an earlier one.
  PreferenceStore again(file);
  EXPECT_EQ(again.keys().size(), first.size());
  EXPECT_TRUE(again.set_aside().empty());
}

// A file that cannot be read: a folder of that name (reading it fails as an I/O error would).
const char* const kUnreadable = "<a folder>";

struct DamageCase {
  const char* name;
  const char* main;  // nullptr: no file
  const char* tmp;
  const char* bak;
  std::map<std::string, std::string> expected;
  // Counts copies of the main file only: 1 when it exists but is damaged or unreadable, 0 when it
  // is missing or whole. A bad .tmp or .bak adds nothing.
  std::size_t set_aside;
  const char* logged = nullptr;  // a line the load must write
};

void place(const fs::path& p, const char* text) {
  // Compares pointers, not text, so only kUnreadable itself makes a folder. A null text creates
  // nothing.
  if (text == kUnreadable) fs::create_directories(p);
  else if (text) write_file(p, text);
}

TEST_F(PreferencesTest, DamagedFilesTable) {
  // The rows fix the order of sources when the main file is of no use: a finished temp file beats
  // the backup, so "new" wins over "old", while a torn temp file is passed over and "old" is read.
  // In the last row the complete line for a is salvaged and the cut b is dropped.
  const DamageCase cases[] = {
      {"garbage, no backup", "\x01\x02garbage", nullptr, nullptr, {}, 1},
      {"not an object", "[1,2]", nullptr, "{\"a\": \"1\"}", {{"a", "1"}}, 1},
      {"value not a text", "{\"a\": 1}", nullptr, nullptr, {}, 1},
      {"missing, finished temp file", nullptr, "{\"a\": \"new\"}", "{\"a\": \"old\"}", {{"a", "new"}}, 0},
      {"missing, torn temp file, backup", nullptr, "{\n \"a\": \"ne", "{\"a\": \"old\"}", {{"a", "old"}}, 0},
      {"missing, nothing", nullptr, nullptr, nullptr, {}, 0},
      {"empty file", "", nullptr, "{\"b\": \"2\"}", {{"b", "2"}}, 1},
      {"unreadable, backup", kUnreadable, nullptr, "{\"a\": \"old\"}", {{"a", "old"}}, 1, "cannot be read"},
      {"unreadable, finished temp file", kUnreadable, "{\"a\": \"new\"}", "{\"a\": \"old\"}", {{"a", "new"}}, 1,
       "is a folder"},
      {"unreadable, nothing else", kUnreadable, nullptr, nullptr, {}, 1, "starting from defaults"},
      {"unreadable, unreadable backup", kUnreadable, nullptr, kUnreadable, {}, 1, "cannot read"},
      {"unreadable temp file", "{\"a\": \"1\"}", kUnreadable, nullptr, {{"a", "1"}}, 0, "cannot read"},
      {"torn, unreadable backup", "{\n \"a\": \"1\",\n \"b\": \"", nullptr, kUnreadable, {{"a", "1"}}, 1,
       "cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each row has to clear the folder itself.
    fs::remove_all(dir);
    fs::create_directories(dir);
    place(file, c.main);
    place(with(".tmp"), c.tmp);
    place(with(".bak"), c.bak);
    // Taken before the load, so that a line logged by an earlier row cannot satisfy this one.
    const std::size_t log_from = engine::log::record_size();
    PreferenceStore s(file);
    if (c.logged) {
      EXPECT_TRUE(engine::log::record_contains_since(log_from, c.logged));
    }
    std::map<std::string, std::string> got;
    for (const auto& k : s.keys()) got[k] = s.get(k);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(s.set_aside().size(), c.set_aside);
    // A folder has no text to compare, so those rows check only the count.
    if (c.set_aside && c.main != kUnreadable) {
      EXPECT_EQ(read_file(s.set_aside()[0]), c.main);
    }
    EXPECT_TRUE(s.flush());
  }
}

TEST_F(PreferencesTest, FolderIsCreatedOnFirstWrite) {
  PreferenceStore s(dir / "deeper" / "still" / "preferences.json");
  s.set("k", "v");
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(PreferenceStore(dir / "deeper" / "still" / "preferences.json").get("k"), "v");
}

TEST_F(PreferencesTest, ValueStoreKeepsCompactJson) {
  PreferenceStore prefs(file);
  ValueStore values(prefs);
  values.save("bookVersion", std::vector<int>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(prefs.get("bookVersion"), "[0,0,2,0,0,0,0,0,0,0,0,0]");
  values.save("none", nullptr);
  EXPECT_EQ(prefs.get("none"), "null");
  EXPECT_EQ(values.load_int_array("missing"), std::nullopt);
  EXPECT_EQ(values.load_int_array("bookVersion"), (std::vector<int>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(values.load("none"), nlohmann::json(nullptr));

  // A key that is present but holds the wrong kind of text throws, unlike a missing key, which
  // gives nullopt. [0.5,1] is not rounded to integers, and a stored null does not count as
  // missing.
  const std::pair<const char*, const char*> bad[] = {
      {"cut", "[0,0,"}, {"object", "{\"a\":1}"}, {"floats", "[0.5,1]"}, {"texts", "[\"1\"]"}, {"null", "null"}};
  for (const auto& [key, text] : bad) {
    prefs.set(key, text);
    EXPECT_THROW(values.load_int_array(key), ValueFormatError) << key;
  }
  values.remove("bookVersion");
  EXPECT_FALSE(prefs.has("bookVersion"));
}

}  // namespace

namespace {

// Every file in `dir` other than the store's own three (file, backup, set-aside torn copies).
std::vector<std::string> strays(const fs::path& dir, const fs::path& file) {
  // Skips only the file and its .bak, so a leftover .tmp or a set-aside copy in this folder is
  // reported.
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    const std::string base = file.filename().string();
    if (name == base || name == base + ".bak") continue;
    out.push_back(name);
  }
  return out;
}

TEST_F(PreferencesTest, KillsDuringWritesLeaveNoTemporaryFileAfterTheNextStart) {
  // A child rewrites the store as fast as it can and is killed at a different moment each
  // time; the next start keeps a whole generation and removes what the kill left.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = ::fork();
    // fork returns -1 on failure, and kill with -1 would signal every process this user may
    // signal, so the test must stop here.
    ASSERT_GE(child, 0);
    // The loop has no exit: the child must not fall through into the parent's checks and ends only
    // by SIGKILL, which lets no destructor or clean-up run.
    if (child == 0) {
      PreferenceStore s(file);
      for (long i = 0;; ++i) {
        s.set("counter", std::to_string(i));
        // The length runs from 0 to 4095 and wraps, so the size of the write varies as well as the
        // moment of the kill.
        s.set("padding", std::string(static_cast<std::size_t>(i % 4096), 'x'));
        s.flush();
      }
    }
    while (!fs::exists(file)) ::usleep(100);  // the first generation is whole
    ::usleep(static_cast<useconds_t>(500 + 700 * round));
    ::kill(child, SIGKILL);
    // waitpid returns once the child is gone, so no writer is active when the store is reopened.
    int status = 0;
    ::waitpid(child, &status, 0);
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.get("counter").empty()) << "a whole generation survives";
    EXPECT_TRUE(reopened.flush());
    EXPECT_EQ(strays(dir, file), std::vector<std::string>{}) << "nothing temporary is left";
  }
}

}  // namespace

namespace {

// The module's store belongs to the runtime it started for: a change made in the frame the
// runtime goes is written all the same, and the next runtime starts without a store.
TEST_F(PreferencesTest, TheModulesStoreIsWrittenWhenItsRuntimeGoes) {
  {
    // The inner scope destroys the runtime without any flush call, so the value can reach the file
    // only through that teardown.
    engine::Runtime runtime;
    engine::store::start(runtime, dir);
    ASSERT_TRUE(engine::store::started());
    engine::store::preferences().set("IsInit", "True");
  }
  EXPECT_EQ(PreferenceStore(file).get("IsInit"), "True");
  engine::store::stop();  // nothing left to stop
  engine::Runtime next;
  EXPECT_FALSE(engine::store::started());
  EXPECT_THROW(engine::store::preferences(), std::logic_error);
}

}  // namespace
