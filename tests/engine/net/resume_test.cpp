/*
 * Checks that a download cut short continues from its kept bytes when the file is unchanged, and
 * starts over or fails when they cannot be trusted to fit. The fixture gives each test a directory
 * and a client; fetch() runs one download and the test then inspects the disk. One attempt reaches
 * the next through that directory: a part holds the bytes, a note the address and validator. The
 * last two tests call the parsers directly, without a server.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/http.hpp"
#include "engine/net/resume_file.hpp"
#include "tests/engine/net/client_steps.hpp"
#include "tests/engine/net/loopback_server.hpp"
#include "tests/engine/net/scripted_server.hpp"

namespace fs = std::filesystem;
namespace net = engine::net;
using test_support::finish;
using test_support::read_file;
using test_support::ScriptedServer;

namespace {

// Two versions of a 32-byte file.
const std::string kOld = "old-0123456789abcdef-0123456789A";
// As long as kOld but different in both halves, so the size cannot tell them apart and a file
// joined from both matches neither.
const std::string kNew = "NEW-zyxwvutsrqponm-ZYXWVUTSRQPON";

// Each header passed in must end with its own CRLF, because the Connection line follows directly.
// Content-Length is left to the caller, so a script can announce more than it sends.
std::string reply(const std::string& status, const std::string& headers, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n" + body;
}

// The leading CRLF ties the match to the start of a header line, so If-Range is not mistaken for
// Range.
bool asks_range(const std::string& head) { return head.find("\r\nRange: bytes=") != std::string::npos; }

class ResumeTest : public ::testing::Test {
 protected:
  ResumeTest()
      : dir_(fs::temp_directory_path() / ("tobarin_resume_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ResumeTest() override { fs::remove_all(dir_); }

  std::shared_ptr<net::Request> fetch(const std::string& url, bool resumable = true) {
    auto r = client_.download(url, file(), nullptr, {resumable, false});
    finish(client_, r);
    return r;
  }
  fs::path file() const { return dir_ / "readme_05.txt"; }

  fs::path dir_;
  net::Client client_{test_support::quick_settings()};
};

// A first attempt cut after 16 bytes keeps its part; the second attempt's replies are the
// script's. What can be known about a broken or changed file makes the file fail or start over.
struct SecondAttempt {
  const char* name;
  const char* validator;  // "ETag" or "Last-Modified"
  std::function<ScriptedServer::Reply(const std::string& head)> script;
  const char* arrives;  // the file's content afterwards, or nullptr: the download fails
};

TEST_F(ResumeTest, WhatAServerWithoutChecksCanBeCaughtAt) {
  const auto cut = [](const char* validator, const char* value) {
    return reply("200 OK", std::string("Content-Length: 32\r\n") + validator + ": " + value + "\r\n", kOld.substr(0, 16));
  };
  const SecondAttempt cases[] = {
      {"a range of a file changed since, under another ETag (If-Range ignored)", "ETag",
       [](const std::string& head) -> ScriptedServer::Reply {
         // Offsets and total fit the part exactly, so the ETag is the only sign of a change.
         // Appending would give 16 old and 16 new bytes, a wrong file of the right size; kNew
         // arrives only if the client asks again without a Range.
         if (asks_range(head))
           return {reply("206 Partial Content", "ETag: \"v2\"\r\nContent-Range: bytes 16-31/32\r\nContent-Length: 16\r\n",
                         kNew.substr(16))};
         return {reply("200 OK", "ETag: \"v2\"\r\nContent-Length: 32\r\n", kNew)};
       },
       kNew.c_str()},
      {"a range of a file changed since, under another Last-Modified", "Last-Modified",
       [](const std::string& head) -> ScriptedServer::Reply {
         const std::string date = "Last-Modified: Sat, 02 Jan 2027 10:00:00 GMT\r\n";
         if (asks_range(head))
           return {reply("206 Partial Content", date + "Content-Range: bytes 16-31/32\r\nContent-Length: 16\r\n",
                         kNew.substr(16))};
         return {reply("200 OK", date + "Content-Length: 32\r\n", kNew)};
       },
       kNew.c_str()},
      {"a range shorter than its Content-Range, under a length that matches it", "ETag",
       [](const std::string&) -> ScriptedServer::Reply {
         // The 5 bytes agree with Content-Length, so the transfer looks complete. Only
         // Content-Range shows the gap: 16 kept plus 5 sent make 21 of 32.
         return {reply("206 Partial Content", "ETag: \"v1\"\r\nContent-Range: bytes 16-31/32\r\nContent-Length: 5\r\n",
                       kOld.substr(16, 5))};
       },
       nullptr},
      {"the whole file, shorter than its Content-Length", "ETag",
       [](const std::string&) -> ScriptedServer::Reply {
         return {reply("200 OK", "ETag: \"v1\"\r\nContent-Length: 32\r\n", kOld.substr(0, 21))};
       },
       nullptr},
      {"a body without a length, on a connection reset", "ETag",
       [](const std::string&) -> ScriptedServer::Reply {
         // Without a Content-Length a body normally ends where the connection does, so the reset
         // is the only sign that these 21 bytes are not everything.
         return {"HTTP/1.1 200 OK\r\nETag: \"v1\"\r\nConnection: close\r\n\r\n" + kOld.substr(0, 21), true};
       },
       nullptr},
      {"the rest of an unchanged file", "ETag",
       [](const std::string& head) -> ScriptedServer::Reply {
         // A request without a Range fails, so this case passes only by resuming: 16 kept bytes
         // plus 16 sent give kOld.
         if (!asks_range(head)) return {reply("500 Oops", "", "")};
         return {reply("206 Partial Content", "ETag: \"v1\"\r\nContent-Range: bytes 16-31/32\r\nContent-Length: 16\r\n",
                       kOld.substr(16))};
       },
       kOld.c_str()},
  };
  for (const SecondAttempt& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const char* value = std::string(c.validator) == "ETag" ? "\"v1\"" : "Sat, 02 Jan 2027 09:00:00 GMT";
    {
      ScriptedServer first([&](const std::string&) -> ScriptedServer::Reply { return {cut(c.validator, value)}; });
      ASSERT_TRUE(fetch(first.url("/readme_05.txt"))->failed());
    }
    ASSERT_EQ(fs::file_size(net::detail::part_path(file())), 16u) << "the part is kept";
    // The kept note names the address: the second server answers at the same one.
    const std::string note = read_file(net::detail::resume_path(file()));
    ScriptedServer second(c.script);
    const std::string url = second.url("/readme_05.txt");
    // The second server has a port of its own, so the note's first line is replaced and the
    // validator after it kept. The temporary stream closes with this statement, which puts the
    // note on disk before fetch() starts.
    std::ofstream(net::detail::resume_path(file()), std::ios::trunc) << url << "\n" << note.substr(note.find('\n') + 1);
    const auto r = fetch(url);
    if (c.arrives) {
      EXPECT_EQ(r->error(), "");
      EXPECT_EQ(read_file(file()), c.arrives);
      // Only the first request counts, as a changed file leads to another without a Range. A
      // client that simply ignored the part would otherwise pass those cases.
      EXPECT_TRUE(asks_range(second.heads().at(0))) << "the part was offered";
    } else {
      EXPECT_TRUE(r->failed());
      EXPECT_FALSE(fs::exists(file())) << "nothing broken is put in place";
    }
  }
}

// A download cancelled and asked for again at once (a child's ✕ and a new tap) continues
// from the bytes that really are in the part.
TEST_F(ResumeTest, ADownloadCancelledAndAskedForAgainAtOnceContinuesItsPart) {
  std::string body;
  for (int i = 0; body.size() < 96 * 1024; ++i) body += std::to_string(i) + ",";
  test_support::LoopbackServer server([&body](httplib::Server& s) {
    s.Get("/slow", [&body](const httplib::Request&, httplib::Response& res) {
      res.set_header("ETag", "\"slow\"");
      res.set_header("Connection", "close");  // no idle connection holds the server's stop
      res.set_content_provider(body.size(), "application/octet-stream",
                               [&body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                 // 98,304 bytes at 1000 per 2 ms need at least 99 writes, about
                                 // 200 ms, which leaves time to cancel midway.
                                 const std::size_t n = std::min<std::size_t>(length, 1000);
                                 return sink.write(body.data() + offset, n);
                               });
    });
  });
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove(file());
    auto first = client_.download(server.url("/slow"), file(), nullptr, {true, false});
    const auto part = net::detail::part_path(file());
    // Waits for more than 3000, 6000 and 9000 bytes in the three rounds, so the cut falls at
    // different places. After 4000 turns it cancels anyway instead of hanging.
    for (int i = 0; i < 4000 && !(fs::exists(part) && fs::file_size(part) > 3000 * static_cast<unsigned>(round + 1)); ++i) {
      client_.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // No poll comes between the cancel and the new request, so the first download may still be
    // winding down when the second wants the same part.
    first->cancel();
    const auto again = fetch(server.url("/slow"));
    EXPECT_EQ(again->error(), "");
    EXPECT_TRUE(read_file(file()) == body) << "the file is the served one, byte for byte";
  }
}

// A part or note that is a link (planted, or left by another program) is never written
// through: the download starts over in a file of its own.
TEST_F(ResumeTest, APartThatIsALinkIsRemovedNotWrittenThrough) {
  ScriptedServer server([](const std::string& head) -> ScriptedServer::Reply {
    // The link's target holds 7 bytes. A client that followed the link would ask from byte 7, get
    // a range that fits, and append 25 bytes to the outside file.
    if (asks_range(head))
      return {reply("206 Partial Content", "ETag: \"v1\"\r\nContent-Range: bytes 7-31/32\r\nContent-Length: 25\r\n",
                    kOld.substr(7))};
    return {reply("200 OK", "ETag: \"v1\"\r\nContent-Length: 32\r\n", kOld)};
  });
  const fs::path outside = dir_ / "outside" / "target.bin";
  for (const bool resumable : {true, false}) {
    SCOPED_TRACE(resumable ? "resumable" : "plain");
    fs::remove_all(dir_ / "outside");
    fs::create_directories(dir_ / "outside");
    std::ofstream(outside) << "outside";
    fs::remove(file());
    fs::remove(net::detail::part_path(file()));
    fs::create_symlink(outside, net::detail::part_path(file()));
    // Address and ETag both match the server, so the link itself is the only reason not to
    // continue from the part.
    std::ofstream(net::detail::resume_path(file()), std::ios::trunc) << server.url("/readme_05.txt") << "\n\"v1\"\n";
    const auto r = fetch(server.url("/readme_05.txt"), resumable);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(read_file(outside), "outside") << "the link's target is untouched";
    EXPECT_EQ(read_file(file()), kOld);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(file())));
  }
}

TEST(ResumeNote, ReadsWhatItWritesAndNothingElse) {
  const net::detail::ResumeNote note{"http://127.0.0.1:1/a b.bin", "\"etag\""};
  const auto back = net::detail::parse_resume_note(net::detail::resume_note_text(note));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->url, note.url);
  EXPECT_EQ(back->validator, note.validator);
  // A valid note is exactly two non-empty lines, each ended by a newline. A missing last newline
  // is refused too, as a note cut short while being written would look like that.
  for (const char* text : {"", "\n", "http://a\n", "http://a\n\n", "\nv\n", "http://a\nv", "http://a\nv\nmore\n"})
    EXPECT_FALSE(net::detail::parse_resume_note(text).has_value()) << '"' << text << '"';
}

TEST(ContentRange, ReadsFirstLastAndTotal) {
  struct Case {
    const char* value;
    std::optional<std::uint64_t> first, whole;
  };
  // Positions count from 0, so 0-31 does not fit a total of 31. The others refused have their ends
  // reversed, a piece missing, another unit or trailing text.
  const Case cases[] = {{"bytes 16-31/32", 16, 32}, {"bytes 0-9/*", 0, 10}, {"bytes 5-4/10", {}, {}},
                        {"bytes 0-31/31", {}, {}}, {"bytes 1-2", {}, {}},  {"bytes -2/3", {}, {}},
                        {"items 0-1/2", {}, {}},   {"bytes 0-1/2x", {}, {}}};
  for (const Case& c : cases) {
    const auto range = net::detail::content_range(c.value);
    EXPECT_EQ(range.has_value(), c.first.has_value()) << c.value;
    if (range && c.first) {
      EXPECT_EQ(range->first, *c.first) << c.value;
      EXPECT_EQ(range->whole_size(), *c.whole) << c.value;
    }
  }
}

}  // namespace
