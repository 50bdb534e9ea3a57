/*
 * Sends the start-up service requests and turns their replies into app state. versionCheck comes
 * first; a reply that asks for no update, or cannot be used, leads on to BookListCheck. That reply
 * fills the per-volume arrays, and StartNextScene follows whether the list was usable or not. A
 * newer version opens the update dialog instead, and from there the app quits rather than going
 * on. SetServiceAddresses has to run before either request, since both build on the addresses it
 * sets.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/data_manager.hpp"
#include "core/parental_gate.hpp"
#include "core/service_reply.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/device/dialogs.hpp"
#include "engine/device/services.hpp"

using Json = nlohmann::json;

namespace {

// Trailing slashes are cut because the service paths are appended with a leading one: "host//"
// becomes "host", giving "host/service/...".
std::string service_root() {
  std::string root = engine::config().service_url;
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root;
}

}  // namespace

int DataManager::AppVer(const std::string& platform) {
  static const std::map<std::string, int> versions = {{"android", 3}, {"ios", 3}};
  auto it = versions.find(platform);
  // An unknown platform reads the android entry, so that key has to stay in the table or at()
  // throws. AppID works the same way.
  return it != versions.end() ? it->second : versions.at("android");
}

int DataManager::AppID(const std::string& platform) {
  static const std::map<std::string, int> ids = {{"android", static_cast<int>(appID_Android::MAIN)},
                                                 {"ios", static_cast<int>(appID_Ios::MAIN)}};
  auto it = ids.find(platform);
  return it != ids.end() ? it->second : ids.at("android");
}

void DataManager::SetServiceAddresses() {
  const std::string root = service_root();
  AppInfoURL = root + "/service/version.aspx?appid=";
  AppServiceURL = root + "/service/list_cdn.aspx?appid=";
  AppServiceUrlAlter = root + "/service/list.aspx?appid=";
}

std::string DataManager::FormatVolumeSize(long long bytes) {
  const float megabytes = static_cast<float>(bytes) * 0.000001f;
  // Single precision carries 7 significant digits; from those, one decimal at most,
  // halves away from zero, no trailing zero.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(megabytes));
  const double tenths = std::round(std::strtod(digits, nullptr) * 10.0);
  char buf[64];
  if (std::fmod(tenths, 10.0) == 0.0) {
    std::snprintf(buf, sizeof buf, "%.0fMB", tenths / 10.0);
  } else {
    std::snprintf(buf, sizeof buf, "%.1fMB", tenths / 10.0);
  }
  return buf;
}

void DataManager::ServerGetURL(const std::string& url, int id, WWWAction action, WWWParameters parameters) {
  helper->get(id, url, std::move(action), std::move(parameters));
}

void DataManager::ServerPost(int id, const WWWForm& items, WWWAction action, WWWParameters parameters) {
  helper->post(id, postUrl, items, std::move(action), std::move(parameters));
}

void DataManager::ServerPostURL(const std::string& url, int id, const WWWForm& items, WWWAction action,
                                WWWParameters parameters) {
  helper->post(id, url, items, std::move(action), std::move(parameters));
}

// The action handed over with a request comes back here through the listener registered in awake;
// a reply without an action is dropped.
void DataManager::OnHttpRequest(int id, const WWWResponse& www, const WWWAction& action,
                                const WWWParameters& parameters) {
  if (action) action(id, www, parameters);
}

// A failed version check moves on to the volume list; other ids do nothing here.
void DataManager::ErrorCall(int enumID) {
  if (enumID == static_cast<int>(wwwAction::verCheck)) BookListCheck();
}

void DataManager::versionCheck() {
  const std::string platform = CURRENT_PLATFORM();
  engine::log::info("ver: " + std::to_string(AppVer(platform)));
  helper->get(static_cast<int>(wwwAction::verCheck), AppInfoURL + std::to_string(AppID(platform)),
              [this](int id, const WWWResponse& www, const WWWParameters& p) { OnVersionCheckRequest(id, www, p); },
              {});
}

// An unusable reply does not hold up start-up: a request error, empty text, text that is not JSON
// and an empty or null value all go on to the volume list.
void DataManager::OnVersionCheckRequest(int id, const WWWResponse& www, const WWWParameters&) {
  if (!www.error().empty()) {
    engine::log::info("[Error] " + www.error());
    BookListCheck();
    return;
  }
  if (www.text().empty()) {
    BookListCheck();
    engine::log::info("www.text is Null");
    return;
  }
  Json reply = service_reply::parse(www.text());
  if (reply.is_discarded()) {
    engine::log::info("version reply is not JSON (or nests deeper than " + std::to_string(service_reply::kMaxDepth) +
                      "): " + www.text().substr(0, 200));
    BookListCheck();
    return;
  }
  if (reply.is_null() || reply.empty()) {
    BookListCheck();
    return;
  }
  engine::log::info(www.text());
  if (id != static_cast<int>(wwwAction::verCheck)) return;
  try {
    // The throw lands in the catch below, which logs it and goes on to the volume list.
    if (!reply.is_object()) throw std::runtime_error("version reply is not an object: " + www.text());
    if (!reply.contains("Version") || reply["Version"].is_null()) {
      BookListCheck();
      return;
    }
    // The address has to be swapped before the BookListCheck calls below, because that method
    // builds its request from AppServiceURL.
    if (reply.contains(KEY_NOTICEVALUE) && service_reply::text_of(reply[KEY_NOTICEVALUE]) == "true") {
      AppServiceURL = AppServiceUrlAlter;
      engine::log::info("KEY_NOTICEVALUE is true");
    } else {
      engine::log::info("KEY_NOTICEVALUE is false");
    }
    // An equal version counts as current: with AppVer at 3, a reply of 3 goes on to the list and a
    // reply of 4 leads to the dialog.
    if (AppVer(CURRENT_PLATFORM()) >= service_reply::integer_of(reply["Version"])) {
      BookListCheck();
      return;
    }
    // A link in the reply replaces the one awake chose by platform; a missing, null or empty one
    // leaves it as it was.
    if (reply.contains("upDataURL") && !reply["upDataURL"].is_null()) {
      const std::string link = service_reply::text_of(reply["upDataURL"]);
      if (!link.empty()) {
        marketURL = link;
        engine::log::info("OnVersionCheckRequest - marketURL2 : " + marketURL);
      }
    }
    // This build always behaves as a device: the update dialog, whose every way out ends the app.
    ShowUpdateDialog();
  } catch (const std::exception& e) {
    engine::log::info(e.what());
    BookListCheck();
  }
}

void DataManager::ShowUpdateDialog() {
  engine::device::Dialog d;
  d.title = APP_NAME;
  d.message = "새로운 업데이트가 있습니다.\n 마켓으로 이동 합니다.";
  d.buttons.push_back({"종료", [] { engine::device::quit(); }});
  // The callbacks run later and hold a ref instead of `this`; if the object is gone by then, the
  // app still quits.
  d.buttons.push_back({"확인", [self = engine::Ref<DataManager>(this)] {
                         if (!self) return engine::device::quit();
                         parental_gate::Require(
                             [self] {
                               if (self) self->OnMessageCloseGotoMarket();
                               else engine::device::quit();
                             },
                             [self] {
                               if (self) self->ShowUpdateDialog();
                               else engine::device::quit();
                             });
                       }});
  d.on_dismiss = [] { engine::device::quit(); };
  dialog = engine::device::show_dialog(std::move(d));
}

void DataManager::OnMessageClose_VersionCheck() { BookListCheck(); }

void DataManager::OnMessageCloseGotoMarket() {
  engine::log::info("marketURL : " + marketURL);
  engine::device::open_url(marketURL);
  engine::device::quit();
}

void DataManager::BookListCheck() {
  helper->get(static_cast<int>(wwwAction::bookList), AppServiceURL + std::to_string(AppID(CURRENT_PLATFORM())),
              [this](int id, const WWWResponse& www, const WWWParameters& p) { OnBookListCheckRequest(id, www, p); },
              {});
}

void DataManager::OnBookListCheckRequest(int id, const WWWResponse& www, const WWWParameters&) {
  if (!www.error().empty()) {
    engine::log::info("[Error] " + www.error());
    OnMessageClose_BookListCheck();
    return;
  }
  if (www.text().empty()) {
    engine::log::info("www.text is Null");
    OnMessageClose_BookListCheck();
    return;
  }
  Json reply = service_reply::parse(www.text());
  engine::log::info(www.text());
  if (id != static_cast<int>(wwwAction::bookList)) return;
  // A bad entry ends the loop but undoes nothing: if the entry at index 4 is not an object,
  // volumes 1 to 4 keep their new values, and the save and the scene change after the catch still
  // happen.
  try {
    if (!reply.is_array()) throw std::runtime_error("volume list reply is not an array");
    if (reply.size() > static_cast<std::size_t>(kVolumeCount))
      engine::log::warning("volume list lists " + std::to_string(reply.size()) + " entries; only 12 volumes exist");
    // The arrays hold 12 entries, so a longer reply is cut there; after a shorter one the
    // remaining volumes keep what they had.
    const std::size_t count = std::min(reply.size(), static_cast<std::size_t>(kVolumeCount));
    for (std::size_t i = 0; i < count; ++i) {
      const Json& entry = reply[i];
      if (!entry.is_object()) throw std::runtime_error("volume list entry " + std::to_string(i) + " is not an object");
      // The null value is static so that the reference returned for a missing field stays valid
      // after the lambda returns.
      auto field = [&](const char* name) -> const Json& {
        static const Json none;
        return entry.contains(name) ? entry[name] : none;
      };
      // There is one address for all volumes, so the last entry read decides it.
      webFileAddress = service_reply::text_of(field("Url"));
      subPath[i] = service_reply::text_of(field("Path"));
      // Clamping comes before the narrowing cast: 3000000000 becomes 2147483647 instead of
      // wrapping to a negative number.
      articleNo[i] = static_cast<int>(std::clamp<long long>(service_reply::integer_of(field("ArticleNo")),
                                                            std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
      // The loop sets flags and clears none, so a volume absent from the reply keeps the flag it
      // had.
      bookUseList[i] = 1;
      volumeString[i] = FormatVolumeSize(service_reply::integer_of(field("FileSizeTotal")));
      engine::log::info("webFileAddress : " + webFileAddress + ", i : " + std::to_string(i) + ", sub : " + subPath[i] +
                        ", FileSize : " + volumeString[i]);
    }
  } catch (const std::exception& e) {
    engine::log::info(e.what());
  }
  // Of the values read above, the use flags alone are stored here; paths, article numbers and size
  // texts stay in memory.
  SaveVolumeArray("bookUse", bookUseList);
  OnMessageClose_BookListCheck();
}

void DataManager::OnMessageClose_BookListCheck() {
  LogVolumeArrays();
  StartNextScene();
}
