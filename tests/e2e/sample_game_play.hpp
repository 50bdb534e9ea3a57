#pragma once
// The sample game played through the automation protocol, from its title page to the end
// popup, with real drags onto the right answers. Shared by the end-to-end test and the journey
// benchmark.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace sample_game {

using Json = nlohmann::json;

// `send` answers one request. Returns "" when the end popup is up, else
// what did not happen.
inline std::string play_to_end_popup(const std::function<Json(const Json&)>& send) {
  auto ok = [&](const Json& request) -> bool { Json r = send(request); return r.value("ok", false); };
  auto until_active = [&](const std::string& path, int frames) {
    return ok({{"cmd", "run_until"}, {"object", path}, {"active", true}, {"max_frames", frames}});
  };
  auto page = [&](const char* field) -> Json {
    Json reply = send({{"cmd", "get"}, {"path", "*/Page_1"}, {"component", "vemo_b_kor_game_01_p02"}, {"field", field}});
    return reply["value"];
  };
  if (!until_active("*/Next_Glow", 3600)) return "the title's next button did not glow";
  if (!ok({{"cmd", "tap"}, {"path", "*/Next_Btn"}})) return "no next button";
  if (!until_active("Page_1", 120)) return "the game page did not open";
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 600 && page("m_IsLock").get<bool>(); ++i) send({{"cmd", "step"}, {"frames", 1}});
    if (page("m_iStage").get<int>() != k) return "stage " + std::to_string(k) + " did not come";
    const int content = page("m_OrderStack")[static_cast<std::size_t>(k)].get<int>();
    const int correct = page("m_iCorrectIndex").get<int>();
    if (!ok({{"cmd", "drag"}, {"from", "Box/Choice_" + std::to_string(correct)},
             {"to", "Frame_" + std::to_string(content) + "/Answer"}, {"frames", 12}}))
      return "no drag in stage " + std::to_string(k);
    for (int i = 0; i < 600 && page("m_iStage").get<int>() == k; ++i) send({{"cmd", "step"}, {"frames", 1}});
  }
  if (!until_active("Page_1/EndPopup", 600)) return "no end popup";
  return "";
}

}  // namespace sample_game
