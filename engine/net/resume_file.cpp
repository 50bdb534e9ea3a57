/*
 * Manages the two side files that let a cut-off download continue, and parses HTTP status lines,
 * headers and content ranges. A part counts only together with a note that holds the same address
 * and a validator; otherwise both files are deleted. The parsers answer malformed input with 0 or
 * nothing.
 */
#include "engine/net/resume_file.hpp"

#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

namespace engine::net::detail {

namespace fs = std::filesystem;

fs::path part_path(const fs::path& file) {
  fs::path p = file;
  p += ".part";
  return p;
}

fs::path resume_path(const fs::path& file) {
  fs::path p = file;
  p += ".part.resume";
  return p;
}

std::optional<KeptPart> kept_part(const fs::path& file, const std::string& url) {
  std::error_code ec;
  const auto size = fs::file_size(part_path(file), ec);
  std::ifstream in(resume_path(file), std::ios::binary);
  std::string kept_url, validator;
  // On error file_size returns the largest value of its type, so ec has to be tested along with
  // size > 0.
  if (!ec && size > 0 && in && std::getline(in, kept_url) && std::getline(in, validator) && kept_url == url &&
      !validator.empty())
    return KeptPart{static_cast<std::uint64_t>(size), validator};
  forget_part(file);
  return std::nullopt;
}

void write_resume_note(const fs::path& file, const std::string& url, const std::string& validator) {
  std::ofstream out(resume_path(file), std::ios::binary | std::ios::trunc);
  out << url << '\n' << validator << '\n';
}

void forget_part(const fs::path& file) {
  std::error_code ec;
  fs::remove(part_path(file), ec);
  fs::remove(resume_path(file), ec);
}

long status_of(std::string_view line) {
  if (!line.starts_with("HTTP/")) return 0;
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  long code = 0;
  const char* begin = line.data() + space + 1;
  const auto [p, ec] = std::from_chars(begin, line.data() + line.size(), code);
  // Parsing stops at the first non-digit: "HTTP/2 404\r\n" gives 404.
  return ec == std::errc() && p != begin ? code : 0;
}

std::optional<std::string> header_value(std::string_view line, std::string_view name) {
  // The colon must stand right after the name, so "ETag-X: 1" does not match "ETag". The size test
  // keeps that index inside the line.
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
      return std::nullopt;
  std::string_view v = line.substr(name.size() + 1);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return std::string(v);
}

std::optional<std::uint64_t> content_range_start(std::string_view value) {
  if (!value.starts_with("bytes ")) return std::nullopt;
  value.remove_prefix(6);
  std::uint64_t first = 0;
  const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), first);
  if (ec != std::errc() || p == value.data() || p == value.data() + value.size() || *p != '-') return std::nullopt;
  return first;
}

}  // namespace engine::net::detail
