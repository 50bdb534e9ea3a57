/*
 * Helpers for the audio tests: a temporary folder tied to an object's lifetime, tones generated by
 * the sox command, and whole-file reads and writes. Both file makers create the parent folder
 * first, so a test can name a nested path such as Sound/bgm.wav directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// A fresh folder under the system temp folder, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tobarin-audio-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A sine tone written by sox; the format follows the file extension (.wav, .ogg).
inline std::filesystem::path make_tone(const std::filesystem::path& file, double seconds, int rate = 44100,
                                       int channels = 1, int frequency = 440) {
  std::filesystem::create_directories(file.parent_path());
  const std::string command = "sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " '" +
                              file.string() + "' synth " + std::to_string(seconds) + " sine " +
                              std::to_string(frequency) + " vol 0.5";
  // Expects rather than asserts, since a fatal assertion cannot be used in a function that returns
  // a value. The path is returned even when sox fails.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return file;
}

inline std::vector<unsigned char> read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty vector, not an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_all(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
