/*
 * Copies a file in 64 KiB blocks while summing the same bytes, then stores the sum as one line of
 * text beside the copy. CopyIsIntact later reads the copy again, builds that line anew and
 * compares the two. Both the copy and its check are written under a ".part" name and renamed once
 * complete. The check is written last, so its presence means the copy before it was finished.
 */
#include "video/intro_copy.hpp"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace {

// A check is one short line.
constexpr std::uintmax_t kMaxCheckBytes = 256;

// Size and hash carry over between add() calls, so the block size does not affect the result. With
// no bytes added, text() gives "0 cbf29ce484222325" and a newline.
struct Sum {
  std::uintmax_t size = 0;
  std::uint64_t hash = 14695981039346656037ull;

  void add(const char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      // Without the cast, bytes from 0x80 up would sign-extend where char is signed and give
      // another hash there.
      hash ^= static_cast<unsigned char>(data[i]);
      hash *= 1099511628211ull;
    }
    size += n;
  }
  std::string text() const {
    char line[64];
    std::snprintf(line, sizeof line, "%ju %016" PRIx64 "\n", size, hash);
    return line;
  }
};

bool sum_of_file(const std::string& file, Sum& sum) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read is usually short and sets the fail state, yet gcount() still holds its bytes,
    // so they are added before the loop tests the stream.
    sum.add(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  return !in.bad();
}

// Writes `text` to `file` through a temporary file; false on failure.
bool write_atomically(const fs::path& file, const std::string& text) {
  const fs::path temp = file.string() + ".part";
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first brings out write errors still hidden in the buffer; the inner scope then
    // closes the stream before the rename.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace

std::string CopyCheckFile(const std::string& destination) { return destination + ".sum"; }

std::string CopyFileAtomically(const std::string& source, const std::string& destination) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return "cannot read " + source;
  std::error_code ec;
  fs::create_directories(fs::path(destination).parent_path(), ec);
  // The old check goes first, so a run cut short at any later step leaves no check and
  // CopyIsIntact returns false. Errors here and from creating the folder are ignored; a missing
  // folder shows up when the temporary file fails to open.
  fs::remove(CopyCheckFile(destination), ec);
  const fs::path temp = destination + ".part";
  Sum sum;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + temp.string();
    std::vector<char> buffer(1 << 16);
    while (in && out) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      const auto n = static_cast<std::size_t>(in.gcount());
      sum.add(buffer.data(), n);
      out.write(buffer.data(), static_cast<std::streamsize>(n));
    }
    out.flush();
    // Reaching the end of the source sets eof and fail but not bad, so only a real read error
    // counts here.
    if (!out || in.bad()) {
      out.close();
      fs::remove(temp, ec);
      return "copy to " + temp.string() + " failed";
    }
  }
  fs::rename(temp, destination, ec);
  if (ec) {
    fs::remove(temp, ec);
    return "cannot move the copy to " + destination + ": " + ec.message();
  }
  // The copy itself is whole: without its check it plays now and is made again next time.
  if (!write_atomically(CopyCheckFile(destination), sum.text()))
    engine::log::warning("intro copy: cannot write " + CopyCheckFile(destination) + "; copied again next start");
  return "";
}

bool CopyIsIntact(const std::string& destination) {
  std::error_code ec;
  if (!fs::is_regular_file(destination, ec)) return false;
  // An unreadable check (an I/O error, a folder of that name) is no check: the copy is made again.
  const auto check = engine::read_text_file(CopyCheckFile(destination), kMaxCheckBytes);
  if (!check.ok()) {
    if (!check.missing) engine::log::warning("intro copy: cannot read its check: " + check.error);
    return false;
  }
  const std::string& expected = check.bytes;
  // text() is never empty, so an empty check cannot match; leaving here saves reading the whole
  // video.
  if (expected.empty()) return false;
  Sum sum;
  return sum_of_file(destination, sum) && sum.text() == expected;
}
