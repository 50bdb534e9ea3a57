#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/sha256.hpp"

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

}  // namespace
