#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/package_files.hpp"

// Checks a download must pass before it may replace an installed package.
namespace content {

// The game root of volume `number` ("vemo_b_kor_game_05") and its package file name.
std::string game_root_name(const std::string& project_folder, int number);
std::string game_bundle_name(const std::string& project_folder, int number);

// A package lists at most this many files: a longer list is not one of ours (and would take
// minutes to fetch one file a frame).
inline constexpr std::size_t kMaxPackageFiles = 1000;

// Why an info file cannot describe the package (no positive "Ver"; no files, or more than
// kMaxPackageFiles; the game's package file, when named, not listed), or nothing when it can.
std::optional<std::string> info_problem(const PackageInfo& info, const std::string& game_bundle);

// Why a fetched info file is refused before anything is written: a listed name that is not
// safe, or an info file that cannot describe the package. The reason is logged.
enum class InfoRefusal { unsafe_name, not_a_package };
std::optional<InfoRefusal> refuse_fetched_info(const std::string& text, const std::string& game_bundle);

// Why the package file `file` is not sound (cannot be opened, a damaged entry, no object
// named `game_root` when one is given), or nothing when it is.
std::optional<std::string> package_problem(const std::filesystem::path& file, const std::string& game_root = "");

// The first problem among the listed package files (names ending in ".bundle") in the
// staging folder; the one named after `game_root` must hold that object.
std::optional<std::string> staged_packages_problem(const std::filesystem::path& folder,
                                                   const std::vector<std::string>& files, const std::string& game_root);

}  // namespace content
