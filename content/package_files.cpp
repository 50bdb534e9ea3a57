/*
 * Reads the lists in package info files, tests the names found there, and provides the time query
 * and folder creation used around downloads. Reading and testing are separate: read_package_info
 * returns names as they stand, and a caller must pass them to first_unsafe_entry or
 * is_safe_file_name before building paths.
 */
#include "content/package_files.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "content/ini_file.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"

namespace content {

std::string request_time_query() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_mon counts from 0 and tm_year from 1900, hence the additions. Nothing is padded: 5 March
  // 2024, 07:08:09.004 gives "?requestTime=3520247894", which cannot be split back into its parts.
  return "?requestTime=" + std::to_string(local.tm_mon + 1) + std::to_string(local.tm_mday) +
         std::to_string(local.tm_year + 1900) + std::to_string(local.tm_hour) + std::to_string(local.tm_min) +
         std::to_string(local.tm_sec) + std::to_string(millis);
}

bool is_safe_file_name(std::string_view name) {
  if (!engine::is_safe_relative_path(name)) return false;
  std::size_t start = 0;
  // The "<=" allows one more pass at the very end, which catches a trailing slash: for "a/" start
  // becomes 2, the size, and the empty part is refused.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::string> read_package_files(IniFile& ini) {
  std::vector<std::string> files;
  ini.BeginGroup("AssetBundleInfo");
  // The count includes every key of the group, whatever its name. With only Bundle0 and Bundle2
  // present, n is 2, Bundle1 reads as "", and first_unsafe_entry later refuses it.
  const std::size_t n = ini.keys().size();
  for (std::size_t i = 0; i < n; ++i) files.push_back(ini.GetString("Bundle" + std::to_string(i), ""));
  ini.EndGroup();
  return files;
}

PackageInfo read_package_info(IniFile& ini) {
  PackageInfo info;
  ini.BeginGroup("VerSion");
  info.version = ini.GetInt("Ver", 0);
  // Closed before read_package_files opens its own group, so the two do not nest.
  ini.EndGroup();
  info.files = read_package_files(ini);
  return info;
}

std::optional<std::string> first_unsafe_entry(const std::vector<std::string>& files) {
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!is_safe_file_name(files[i])) return "Bundle" + std::to_string(i) + " = \"" + files[i] + "\"";
  return std::nullopt;
}

void ensure_download_folder(const std::string& folder) {
  engine::log::info(folder);
  // The error_code overloads report failure without throwing. If exists() cannot tell, it returns
  // false and creation is tried, whose result then replaces ec.
  std::error_code ec;
  if (std::filesystem::exists(folder, ec)) return;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    engine::log::error("cannot create " + folder + ": " + ec.message());
  else
    engine::log::info("에셋 다운로드 폴더 생성됨  : " + folder);
}

}  // namespace content
