#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/core/sha256.hpp"
#include "engine/core/sha256_pipe.hpp"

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
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 4099) & 0xff);
  return s;
}

TEST(Sha256Pipe, DigestOfThePiecesInOrderWithAFileFirstAndAfterAReset) {
  struct Case {
    const char* name;
    std::size_t file_bytes;  // fed first through update_from_file (0: none)
    std::size_t total;       // then the rest of the bytes ...
    std::size_t piece;       // ... in pieces of this size
  };
  const std::size_t big = engine::Sha256Pipe::kMaxQueuedBytes;
  const Case cases[] = {
      {"nothing", 0, 0, 1},
      {"bytes one by one", 0, 1000, 1},
      {"transfer-sized pieces, more than the queue holds", 0, 3 * big + 12345, 512 * 1024},
      {"one piece larger than the queue", 0, big + 1, big + 1},
      {"a kept part, then the rest", 777777, 2 * big, 256 * 1024},
  };
  const auto file = std::filesystem::temp_directory_path() / ("sha256_pipe_" + std::to_string(::getpid()));
  engine::Sha256Pipe pipe;
  pipe.update("left over", 9);
  pipe.reset();  // what came before a reset does not count
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = pattern(c.file_bytes + c.total);
    if (c.file_bytes) {
      std::ofstream(file, std::ios::binary) << bytes.substr(0, c.file_bytes);
      ASSERT_TRUE(pipe.update_from_file(file));
    }
    for (std::size_t at = c.file_bytes; at < bytes.size(); at += c.piece)
      pipe.update(bytes.data() + at, std::min(c.piece, bytes.size() - at));
    EXPECT_EQ(pipe.hex_digest(), engine::Sha256::of(bytes)) << "and the pipe starts over for the next case";
  }
  std::filesystem::remove(file);
  EXPECT_FALSE(pipe.update_from_file(file));
  engine::Sha256Pipe abandoned;
  for (int i = 0; i < 64; ++i) abandoned.update(pattern(1 << 20).data(), 1 << 20);  // ends without a digest
}

}  // namespace
