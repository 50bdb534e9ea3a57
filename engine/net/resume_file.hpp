#pragma once
// What a download kept of a file cut off: "<file>.part" and, beside it, "<file>.part.resume"
// with the address and the server's validator of that part.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net::detail {

std::filesystem::path part_path(const std::filesystem::path& file);
std::filesystem::path resume_path(const std::filesystem::path& file);

struct KeptPart {
  std::uint64_t size = 0;
  std::string validator;  // ETag, else Last-Modified
};

// The part kept for `url`, when there is one with a validator; otherwise removes any part.
std::optional<KeptPart> kept_part(const std::filesystem::path& file, const std::string& url);
void write_resume_note(const std::filesystem::path& file, const std::string& url, const std::string& validator);
void forget_part(const std::filesystem::path& file);

// "HTTP/1.1 206 Partial Content" → 206; 0 when not a status line.
long status_of(std::string_view status_line);
// A header line's value when its name matches (any case), else nothing.
std::optional<std::string> header_value(std::string_view line, std::string_view name);
// The first byte of "bytes FIRST-LAST/TOTAL", or nothing.
std::optional<std::uint64_t> content_range_start(std::string_view value);

}  // namespace engine::net::detail
