/*
 * Asks fontconfig for the file of an installed font with the given family and weight, and returns
 * an empty string when none matches.
 */
#include "engine/render/font_files.hpp"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace engine::render::detail {

std::string font_file(const char* family, int weight) {
  static std::mutex mutex;  // fontconfig's configuration is one for the process
  std::lock_guard lock(mutex);
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* found = FcFontList(nullptr, pattern, objects);
  std::string file;
  // Stops at the first match that has a path. The path belongs to the font set, so it is copied
  // into the string before the set is destroyed.
  for (int i = 0; found && i < found->nfont && file.empty(); ++i) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
  }
  if (found) FcFontSetDestroy(found);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace engine::render::detail
