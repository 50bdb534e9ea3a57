#pragma once
// Server-side content for the tests: the folder of a volume on tobarin-serve's tree, real
// package files, and folder snapshots.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ini_file.hpp"
#include "engine/core/sha256.hpp"
#include "tools/pack/bundle.hpp"
#include "tools/serve/server.hpp"

namespace content_test {

namespace fs = std::filesystem;

inline void write_text(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below `folder` (relative name → content); empty when the folder is missing.
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).generic_string()] = read_text(e.path());
  return files;
}

// A game root document whose only child is named `marker` (tells versions apart).
inline std::string game_root_document(const std::string& root, const std::string& marker) {
  return R"({"objects": [{"id": 1, "name": ")" + root + R"(", "children": [{"id": 2, "name": ")" + marker + R"("}]}]})";
}

// Writes a real package file holding the game root `root`.
inline void write_package(const fs::path& out, const std::string& root, const std::string& marker, const fs::path& work) {
  const fs::path doc = work / ("src_" + root + "_" + marker) / "Game" / (root + ".json");
  write_text(doc, game_root_document(root, marker));
  fs::create_directories(out.parent_path());
  tobarin::pack::write_bundle(out, {{"Game/" + root + ".json", doc}});
}

// An info file listing `files` under version `version`, written by the real writer.
inline std::string info_text(int version, const std::vector<std::string>& files) {
  IniFile ini;
  ini.BeginGroup("VerSion");
  ini.SetInt("Ver", version);
  ini.EndGroup();
  ini.BeginGroup("AssetBundleInfo");
  for (std::size_t i = 0; i < files.size(); ++i) ini.SetString("Bundle" + std::to_string(i), files[i]);
  ini.EndGroup();
  return ini.ToString();
}

// Pseudo-random bytes (the same for the same seed).
inline std::string filler(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<char>(x & 0xff);
  }
  return bytes;
}

// The server's copy of volume 5 under root/content/vemo_05/.
class VolumeSite {
 public:
  static constexpr const char* kRoot = "vemo_b_kor_game_05";
  static constexpr const char* kBundle = "vemo_b_kor_game_05.bundle";
  static constexpr const char* kPath = "vemo_05/";

  explicit VolumeSite(fs::path root) : root_(std::move(root)) { fs::create_directories(folder()); }

  fs::path folder() const { return root_ / "content" / "vemo_05"; }
  const fs::path& root() const { return root_; }

  // Version `version`: the package (its game root's child is named "v<version>") and a
  // second file `voice_bytes` long, both listed.
  void publish(int version, std::size_t voice_bytes = 64 * 1024) {
    fs::remove_all(folder());
    write_package(folder() / kBundle, kRoot, "v" + std::to_string(version), root_ / "work");
    write_text(folder() / "sound" / "voice.dat", filler(voice_bytes, static_cast<unsigned>(version)));
    write_text(folder() / "AssetBundleInfo.txt", info_text(version, {kBundle, "sound/voice.dat"}));
  }
  void publish_info(const std::string& text) { write_text(folder() / "AssetBundleInfo.txt", text); }
  // "AssetBundleInfo.sha256" as tobarin-pack writes it, for `files` as they are now.
  void publish_manifest(const std::vector<std::string>& files = {kBundle, "sound/voice.dat"}) {
    std::string text;
    for (const auto& f : files) text += engine::Sha256::of_file(folder() / f) + "  " + f + "\n";
    write_text(folder() / "AssetBundleInfo.sha256", text);
  }

 private:
  fs::path root_;
};

// tobarin-serve on loopback over `root`, with faults and an access log (on `port`, or any
// free one).
inline std::unique_ptr<tobarin::serve::ContentServer> serve(const fs::path& root,
                                                            std::vector<tobarin::serve::Fault> faults,
                                                            const fs::path& access_log, int port = 0) {
  tobarin::serve::ServeOptions o;
  o.port = port;
  o.root = root;
  o.faults = std::move(faults);
  o.log_file = access_log;
  auto server = std::make_unique<tobarin::serve::ContentServer>(std::move(o));
  server->start();
  return server;
}

// Access log lines that request `path_part`.
inline std::vector<std::string> requests_for(const fs::path& access_log, const std::string& path_part) {
  std::vector<std::string> lines;
  std::ifstream in(access_log);
  for (std::string line; std::getline(in, line);)
    if (line.find(path_part) != std::string::npos) lines.push_back(line);
  return lines;
}

// A temp folder for one test, removed afterwards.
class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(fs::temp_directory_path() / ("tobarin_content_" + std::to_string(::getpid()) + "_" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace content_test
