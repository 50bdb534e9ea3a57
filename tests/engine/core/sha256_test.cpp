#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/core/sha256.hpp"
#include "engine/core/sha256_builtin.hpp"
#include "engine/core/sha256_follower.hpp"

namespace {

TEST(Sha256, KnownDigestsWholeInPiecesAndOfAFile) {
  // FIPS 180-2 examples.
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  const auto file = std::filesystem::temp_directory_path() / ("sha256_" + std::to_string(::getpid()));
  for (const auto& [text, digest] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(engine::Sha256::of(text), digest);
    engine::Sha256 pieces;
    // One byte per call makes the hasher carry partial blocks between updates. The 56-byte text
    // also leaves no room for the length in its 64-byte block, so padding spills into a second
    // one.
    for (char c : text) pieces.update(&c, 1);
    EXPECT_EQ(pieces.hex_digest(), digest);
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(engine::Sha256::of_file(file), digest);
  }
  std::filesystem::remove(file);
  EXPECT_EQ(engine::Sha256::of_file(file), "") << "a missing file has no digest";
}

// Bytes 0..n-1 of a fixed pattern.
std::string pattern(std::size_t n) {
  std::string s(n, '\0');
  // i * 131 alone repeats every 256 bytes. The slowly growing i / 4099 shifts it, so a block that
  // is skipped or read twice changes the digest.
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 4099) & 0xff);
  return s;
}

TEST(Sha256Follower, DigestOfAFileAsItIsWrittenFromItsFirstByte) {
  struct Case {
    const char* name;
    std::size_t kept;     // bytes in the file before following starts
    std::size_t total;    // bytes in the file at the end ...
    std::size_t piece;    // ... written in pieces of this size
    std::size_t claimed;  // the size the digest is asked for
    bool whole;           // a digest comes back
  };
  const Case cases[] = {
      {"an empty file", 0, 0, 1, 0, true},
      {"bytes one by one", 0, 3000, 1, 3000, true},
      {"transfer-sized pieces", 0, 5 * 1024 * 1024 + 12345, 512 * 1024, 5 * 1024 * 1024 + 12345, true},
      {"a kept part, then the rest", 777777, 3 * 1024 * 1024, 256 * 1024, 3 * 1024 * 1024, true},
      {"asked for more than the file holds", 0, 4096, 1024, 8192, false},
  };
  const auto file = std::filesystem::temp_directory_path() / ("sha256_follow_" + std::to_string(::getpid()));
  // One follower serves all the cases, so follow() also has to start afresh after an earlier
  // digest.
  engine::Sha256Follower follower;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = pattern(c.total);
    // Truncates what the previous case left and closes the file before following starts.
    std::ofstream(file, std::ios::binary) << bytes.substr(0, c.kept);
    follower.follow(file);
    std::FILE* out = std::fopen(file.c_str(), "ab");
    ASSERT_NE(out, nullptr);
    // Without buffering, the bytes are in the file by the time written() announces them.
    std::setvbuf(out, nullptr, _IONBF, 0);
    for (std::size_t at = c.kept; at < bytes.size(); at += c.piece) {
      // The last piece may be shorter: 5 MiB + 12345 in 512 KiB pieces is ten full ones and one of
      // 12345 bytes.
      const std::size_t n = std::min(c.piece, bytes.size() - at);
      ASSERT_EQ(std::fwrite(bytes.data() + at, 1, n, out), n);
      // Takes the file's total size so far, not the length of the piece.
      follower.written(at + n);
    }
    std::fclose(out);
    EXPECT_EQ(follower.digest(c.claimed), c.whole ? engine::Sha256::of(bytes) : "");
  }
  // Following a file that cannot be read gives no digest; stopping without one ends at once.
  std::filesystem::remove(file);
  follower.follow(file);
  EXPECT_EQ(follower.digest(10), "");
  std::ofstream(file, std::ios::binary) << pattern(1000);
  follower.follow(file);
  // Announces 1 MiB for a file of 1000 bytes, so stop() is called while the follower is short of
  // data.
  follower.written(1 << 20);
  follower.stop();
  std::filesystem::remove(file);
}

std::string hex(const std::array<unsigned char, 32>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

// sha256sum's digest of `file`.
std::string sha256sum(const std::filesystem::path& file) {
  std::FILE* p = ::popen(("sha256sum '" + file.string() + "'").c_str(), "r");
  if (!p) return {};
  char line[65] = {};
  const std::size_t n = std::fread(line, 1, 64, p);
  ::pclose(p);
  return std::string(line, n);
}

// The built-in hash agrees with OpenSSL's and sha256sum's on lengths around the padding's edges
// (55/56 bytes leave one or two blocks of padding), fed whole and in pieces that straddle blocks.
TEST(Sha256Builtin, AgreesWithOpenSslAndSha256sum) {
  const std::size_t lengths[] = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000003};
  const std::size_t pieces[] = {1, 7, 63, 64, 65, 4097};
  const auto file = std::filesystem::temp_directory_path() / ("sha256_builtin_" + std::to_string(::getpid()));
  engine::Sha256Builtin hash;
  for (std::size_t length : lengths) {
    SCOPED_TRACE("length " + std::to_string(length));
    const std::string bytes = pattern(length);
    const std::string expected = engine::Sha256::of(bytes);
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(sha256sum(file), expected);
    hash.update(bytes.data(), bytes.size());
    EXPECT_EQ(hex(hash.finish()), expected) << "whole";
    for (std::size_t piece : pieces) {
      if (piece > 1 && length > 100000 && piece < 64) continue;
      for (std::size_t at = 0; at < length; at += piece) hash.update(bytes.data() + at, std::min(piece, length - at));
      EXPECT_EQ(hex(hash.finish()), expected) << "in pieces of " << piece;
    }
  }
  std::filesystem::remove(file);
  // FIPS 180-2's long example: a million "a", then a fresh start after finish().
  const std::string million(1000000, 'a');
  hash.update(million.data(), million.size());
  EXPECT_EQ(hex(hash.finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  hash.update("abc", 3);
  EXPECT_EQ(hex(hash.finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
