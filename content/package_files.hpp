#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.hpp"

class IniFile;

// Helpers shared by the package downloaders and the container loader.
namespace content {

inline constexpr const char* kInfoFileName = "AssetBundleInfo.txt";

// The volume number in two digits ("01" to "12").
using ::two_digits;

// "?requestTime=" and the local time as month, day, year, hour, minute, second and
// millisecond, plain decimals run together.
std::string request_time_query();

// A package file name that stays inside its folder: not empty, relative, no "..", "." or
// empty component, no backslash and no control character.
bool is_safe_file_name(std::string_view name);

// What an info file lists: "Ver" of group "VerSion" and the names Bundle0..Bundle n-1 of
// group "AssetBundleInfo", where n is the number of entries in that group.
struct PackageInfo {
  int version = 0;
  std::vector<std::string> files;
};
PackageInfo read_package_info(IniFile& ini);
std::vector<std::string> read_package_files(IniFile& ini);

// Makes a volume's download folder when it is missing; logs the folder and what happened.
void ensure_download_folder(const std::string& folder);

// The first listed name that is not a safe file name (with its key), if any.
std::optional<std::string> first_unsafe_entry(const std::vector<std::string>& files);

}  // namespace content
