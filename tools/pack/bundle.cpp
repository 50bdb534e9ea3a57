/*
 * Builds a zip under a temporary name and renames it over the target once libzip has closed it, so
 * a failed build leaves the previous package in place. Errors throw with the target's path after
 * the archive is discarded and the temporary file removed.
 */
#include "tools/pack/bundle.hpp"

#include <zip.h>

#include <stdexcept>

#include "engine/core/resources.hpp"

namespace tobarin::pack {

namespace {
bool already_compressed(const std::string& name) {
  for (const char* ext : {".png", ".ogg", ".mp4", ".bundle", ".zip"})
    if (name.ends_with(ext)) return true;
  return false;
}
}  // namespace

void write_bundle(const std::filesystem::path& out, const std::vector<BundleEntry>& entries) {
  std::filesystem::create_directories(out.parent_path());
  const std::string tmp = out.string() + ".tmp";
  std::filesystem::remove(tmp);
  int code = 0;
  zip* archive = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw std::runtime_error("cannot create " + tmp);
  // Ends in a throw, so the code after a failed check can rely on valid handles.
  auto fail = [&](const std::string& why) {
    zip_discard(archive);
    std::filesystem::remove(tmp);
    throw std::runtime_error(out.string() + ": " + why);
  };
  for (const auto& e : entries) {
    if (!engine::is_safe_relative_path(e.name)) fail("unsafe entry name \"" + e.name + "\"");
    zip_source_t* src = zip_source_file(archive, e.source.c_str(), 0, -1);
    if (!src) fail("cannot read " + e.source.string());
    // On success the archive owns src; it has to be freed here only when adding fails.
    const zip_int64_t index = zip_file_add(archive, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(src);
      fail("cannot add " + e.name + ": " + zip_strerror(archive));
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, i, already_compressed(e.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, i, 1577836800, 0);  // 2020-01-01: same bytes for the same sources
  }
  // libzip reads the sources and writes the data here, so file errors can surface this late. A
  // failed close leaves the archive open, hence the discard.
  if (zip_close(archive) != 0) {
    const std::string why = zip_strerror(archive);
    zip_discard(archive);
    std::filesystem::remove(tmp);
    throw std::runtime_error(out.string() + ": " + why);
  }
  std::filesystem::rename(tmp, out);
}

}  // namespace tobarin::pack
