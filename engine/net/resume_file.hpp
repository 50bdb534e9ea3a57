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

// A resume note's text: the address and the validator, one line each.
struct ResumeNote {
  std::string url;
  std::string validator;
};
std::string resume_note_text(const ResumeNote& note);
// The note in `text`, or nothing when it is not one (no validator, a line break inside).
std::optional<ResumeNote> parse_resume_note(std::string_view text);

// "HTTP/1.1 206 Partial Content" → 206; 0 when not a status line.
long status_of(std::string_view status_line);
// A header line's value when its name matches (any case), else nothing.
std::optional<std::string> header_value(std::string_view line, std::string_view name);
// "bytes FIRST-LAST/TOTAL" (TOTAL may be "*"), or nothing when the value is not that.
struct ContentRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::optional<std::uint64_t> total;
  // The size of the whole file once this range has arrived after the bytes before it.
  std::uint64_t whole_size() const { return total ? *total : last + 1; }
};
std::optional<ContentRange> content_range(std::string_view value);

}  // namespace engine::net::detail
