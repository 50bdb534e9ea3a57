/*
 * Tests a package in two forms: the fetched text of its info file, and the staged package files,
 * which are opened and checked. Each check stops at the first problem and returns it, with an
 * empty optional meaning pass. The game root's name links the two, as it gives both the file that
 * must be listed and the object that must be inside it.
 */
#include "content/package_check.hpp"

#include <algorithm>

#include "content/ini_file.hpp"
#include "core/scene_names.hpp"
#include "engine/core/log.hpp"
#include "engine/package/package.hpp"

namespace content {

std::string game_root_name(const std::string& project_folder, int number) {
  return scene_names::Name(scene_names::GameRoot(number), project_folder);
}

std::string game_bundle_name(const std::string& project_folder, int number) {
  return game_root_name(project_folder, number) + ".bundle";
}

std::optional<std::string> info_problem(const PackageInfo& info, const std::string& game_bundle) {
  if (info.version <= 0) return "no positive Ver in group VerSion";
  if (info.files.empty()) return "no files listed in group AssetBundleInfo";
  if (info.files.size() > kMaxPackageFiles)
    return std::to_string(info.files.size()) + " files listed, more than " + std::to_string(kMaxPackageFiles);
  if (!game_bundle.empty() && std::find(info.files.begin(), info.files.end(), game_bundle) == info.files.end())
    return "the package file " + game_bundle + " is not listed";
  return std::nullopt;
}

std::optional<std::string> package_problem(const std::filesystem::path& file, const std::string& game_root) {
  try {
    auto package = engine::package::Package::open(file);
    package->check_entries();
    // An empty game_root asks for no object, so the file then passes on its entries alone.
    const bool has_root = game_root.empty() || package->object_entry(game_root).has_value();
    package->close();
    if (!has_root) return "package " + file.string() + ": no object named " + game_root;
  } catch (const engine::package::PackageError& e) {
    return e.what();
  }
  return std::nullopt;
}

std::optional<std::string> staged_packages_problem(const std::filesystem::path& folder,
                                                   const std::vector<std::string>& files, const std::string& game_root) {
  for (const auto& name : files) {
    if (!name.ends_with(".bundle")) continue;
    // With game_root "a", "a.bundle" must hold the object "a", while "b.bundle" is only opened and
    // has its entries checked.
    if (auto problem = package_problem(folder / name, name == game_root + ".bundle" ? game_root : "")) return problem;
  }
  return std::nullopt;
}

std::optional<InfoRefusal> refuse_fetched_info(const std::string& text, const std::string& game_bundle) {
  IniFile fetched(IniFile::Text{text});
  const PackageInfo offered = read_package_info(fetched);
  // Names are judged first, so a list that is both unsafe and too long is refused as unsafe_name.
  if (auto bad = first_unsafe_entry(offered.files)) {
    engine::log::error("안전하지 않은 파일 이름 거부 : " + *bad);
    return InfoRefusal::unsafe_name;
  }
  if (auto problem = info_problem(offered, game_bundle)) {
    engine::log::error("AssetBundleInfo.txt 거부 : " + *problem);
    return InfoRefusal::not_a_package;
  }
  return std::nullopt;
}

}  // namespace content
