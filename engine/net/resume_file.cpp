/*
 * Keeps the bytes of a download cut off beside its target, with a two-line note saying where they
 * came from, and reads the HTTP header text that tells whether a reply continues them. kept_part
 * ties the file side together: it measures the part, reads and parses the note, and removes both
 * unless they belong to the address asked for. A part therefore counts only while a matching note
 * lies next to it. The header parsers work on text alone and return nothing, or 0 for a status,
 * when it is malformed.
 */
#include "engine/net/resume_file.hpp"

#include <cctype>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

constexpr std::size_t kMaxNoteBytes = 64 * 1024;

// The note beside `file`, read without following a link and only when it is a small regular file.
std::optional<std::string> read_note(const fs::path& file) {
  const int fd = ::open(resume_path(file).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat st {};
  // The checks use the open descriptor, so they hold for the very file read below even if the path
  // is replaced meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kMaxNoteBytes) {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      // An early end or a read error leaves a shortened text. It then lacks the closing line
      // break, and parse_resume_note rejects it.
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  } else {
    ::close(fd);
    return std::nullopt;
  }
  ::close(fd);
  return text;
}

// The size of the part when it is a regular file (a link is no part of ours).
std::optional<std::uint64_t> part_size(const fs::path& file) {
  std::error_code ec;
  const auto status = fs::symlink_status(part_path(file), ec);
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  const auto size = fs::file_size(part_path(file), ec);
  if (ec) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

}  // namespace

std::string resume_note_text(const ResumeNote& note) { return note.url + '\n' + note.validator + '\n'; }

std::optional<ResumeNote> parse_resume_note(std::string_view text) {
  const auto first = text.find('\n');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = text.find('\n', first + 1);
  // The second line break must be the last character: "u\nv\n" has them at 1 and 3, and 3 + 1 is
  // its size of 4.
  if (second == std::string_view::npos || second + 1 != text.size()) return std::nullopt;
  ResumeNote note{std::string(text.substr(0, first)), std::string(text.substr(first + 1, second - first - 1))};
  if (note.url.empty() || note.validator.empty()) return std::nullopt;
  return note;
}

std::optional<KeptPart> kept_part(const fs::path& file, const std::string& url) {
  const auto size = part_size(file);
  // Each step runs only if the one before gave something, so a missing or empty part ends here
  // without its note being opened.
  const auto text = size && *size > 0 ? read_note(file) : std::nullopt;
  const auto note = text ? parse_resume_note(*text) : std::nullopt;
  if (note && note->url == url) return KeptPart{*size, note->validator};
  // Leftovers of another address go now, so that they cannot be continued with this one's bytes.
  forget_part(file);
  return std::nullopt;
}

void write_resume_note(const fs::path& file, const std::string& url, const std::string& validator) {
  // A link in its place is removed first: the note is written only as a file of our own.
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(resume_path(file), ec))) fs::remove(resume_path(file), ec);
  const int fd = ::open(resume_path(file).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string text = resume_note_text({url, validator});
  std::size_t put = 0;
  while (put < text.size()) {
    const ssize_t n = ::write(fd, text.data() + put, text.size() - put);
    // Failure is not reported. A note cut short does not parse, so the next kept_part drops the
    // part and the download begins at byte 0.
    if (n <= 0) break;
    put += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

void forget_part(const fs::path& file) {
  std::error_code ec;
  // A file already absent is no error here, and other failures are ignored through ec.
  fs::remove(part_path(file), ec);
  fs::remove(resume_path(file), ec);
}

long status_of(std::string_view line) {
  if (!line.starts_with("HTTP/")) return 0;
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  long code = 0;
  const char* begin = line.data() + space + 1;
  // Parsing stops at the first non-digit, so a line without a reason phrase, such as "HTTP/2 200",
  // works too.
  const auto [p, ec] = std::from_chars(begin, line.data() + line.size(), code);
  return ec == std::errc() && p != begin ? code : 0;
}

std::optional<std::string> header_value(std::string_view line, std::string_view name) {
  // The colon must follow the name directly, so "ETag-X: 1" does not match "etag". A matching
  // header with no value gives an empty string, not nothing.
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
      return std::nullopt;
  std::string_view v = line.substr(name.size() + 1);
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return std::string(v);
}

std::optional<ContentRange> content_range(std::string_view value) {
  if (!value.starts_with("bytes ")) return std::nullopt;
  value.remove_prefix(6);
  // Reads digits up to `stop`, consuming both.
  const auto number = [&value](char stop) -> std::optional<std::uint64_t> {
    std::uint64_t n = 0;
    const char* end = value.data() + value.size();
    const auto [p, ec] = std::from_chars(value.data(), end, n);
    // A stop of '\0' means the number must reach the end of the value. Missing digits and overflow
    // are refused as well.
    if (ec != std::errc() || p == value.data() || (stop && (p == end || *p != stop)) || (!stop && p != end))
      return std::nullopt;
    value.remove_prefix(static_cast<std::size_t>(p - value.data()) + (stop ? 1 : 0));
    return n;
  };
  ContentRange range;
  const auto first = number('-');
  // number() consumes what it reads, so the order of calls matters: "100-299/300" leaves
  // "299/300", then "300".
  const auto last = first ? number('/') : std::nullopt;
  if (!last || *last < *first) return std::nullopt;
  range.first = *first;
  range.last = *last;
  if (value != "*") {
    range.total = number('\0');
    // Positions count from 0 and last is inclusive, so 0-99 needs a total of at least 100. With
    // "*" the total stays unset and whole_size() falls back to last + 1.
    if (!range.total || *range.total <= range.last) return std::nullopt;
  }
  return range;
}

}  // namespace engine::net::detail
