/*
 * Holds the page lists, the current page number and the sound table that the pages read directly.
 * awake collects the lists, start passes the sound table to the audio controller, and
 * InitSoundPlay shows the first page once the clip list has been waited for. The previous, next
 * and direct moves all end in SetCurrentPage, which hands one page number and all five lists to
 * show_page. Sound calls get their clips through SoundList.
 */
#include "game/object_manager.hpp"

#include <sstream>

#include "audio/audio_manager.hpp"
#include "core/load_scene_routine.hpp"
#include "core/number_text.hpp"
#include "core/object_lists.hpp"
#include "engine/core/log.hpp"
#include "game/sound_calls.hpp"

namespace {

// Appends without clearing, so entries already in the list stay in front.
void fill_children(const engine::Ref<engine::Object>& parent, std::vector<engine::Ref<engine::Object>>& list) {
  for (auto& child : object_lists::children_of(parent)) list.push_back(std::move(child));
}

}  // namespace

void vemo_b_kor_game_ObjectManager::awake() {
  // Each of these keys names its own clip. A derived awake that assigns soundNameDic afterwards
  // replaces these entries.
  for (const auto& name : subSoundNameArray) soundNameDic[name] = name;
  fill_children(contentsUI_Parent, contentsUI_List);
  // Only the main content list sets the page count; the other layers may differ in length.
  maxPageNum = static_cast<int>(contentsUI_List.size());
  fill_children(contentsUI_Over_Parent, contentsUI_Over_List);
  fill_children(contentsUI_Under_Parent, contentsUI_Under_List);
  fill_children(gaf_Parent, gaf_List);
  fill_children(bg_Parent, bg_List);
  engine::log::info("maxPageNum : " + std::to_string(maxPageNum));
}

void vemo_b_kor_game_ObjectManager::start() {
  audioCon = engine::Ref<Audio_Controller>(get_component<Audio_Controller>());
  // Done in start and not in awake, so the table includes what a derived awake puts there.
  if (audioCon) audioCon->soundNameDic = soundNameDic;
  start_routine("InitSoundPlay", InitSoundPlay());
}

void vemo_b_kor_game_ObjectManager::on_destroy() {
  stop_routine(kNaSoundDelayCall);
  stop_routine("InitSoundPlay");
}

AudioList* vemo_b_kor_game_ObjectManager::SoundList() {
  // Looked up on demand and kept once found. Until start has set audioCon, this gives null unless
  // audioList was already set.
  if (!audioList && audioCon) audioList = engine::Ref<AudioList>(audioCon->Audio_List());
  return audioList.get();
}

engine::Routine vemo_b_kor_game_ObjectManager::InitSoundPlay() {
  // The wait fills audioList, which the music call below dereferences. The lambda reads audioCon
  // afresh at each call.
  co_await WaitForClipList([this]() -> AudioList* { return audioCon ? audioCon->Audio_List() : nullptr; }, audioList,
                           {.settle = true});
  if (audioCon) PlaySceneMusic(*audioCon, *audioList, soundNameDic, kGameSoundRule);
  SetCurrentPage(currentPageNum);
}

engine::Object* vemo_b_kor_game_ObjectManager::GetCurrentContentsUI() const {
  // SetCurrentPage stores the number it is given, so the range is tested here and a number outside
  // it gives null.
  if (currentPageNum < 0 || currentPageNum >= static_cast<int>(contentsUI_List.size())) return nullptr;
  return contentsUI_List[static_cast<std::size_t>(currentPageNum)].get();
}

void vemo_b_kor_game_ObjectManager::SetCurrentPage(int num) {
  engine::log::info("currentPageNum: " + std::to_string(num));
  currentPageNum = num;
  object_lists::show_page(num, contentsUI_List,
                          {&contentsUI_List, &contentsUI_Over_List, &contentsUI_Under_List, &gaf_List, &bg_List});
}

void vemo_b_kor_game_ObjectManager::MovePrevPage() {
  if (currentPageNum > 0) SetCurrentPage(--currentPageNum);
}

void vemo_b_kor_game_ObjectManager::MoveNextPage() {
  // With 5 pages the last index is 4: from 3 the test 3 < 4 passes, while from 4 nothing happens
  // and the pages do not wrap.
  if (currentPageNum < maxPageNum - 1) SetCurrentPage(++currentPageNum);
}

void vemo_b_kor_game_ObjectManager::MovePage(int num) {
  currentPageNum = num;
  SetCurrentPage(currentPageNum);
}

void vemo_b_kor_game_ObjectManager::TouchSndFn(Action action) {
  engine::log::info("TouchSnd");
  // The follow-up uses the routine name that on_destroy stops, so a waiting action does not
  // outlive the manager.
  PlayThen(*this, SoundList(), soundNameDic, "touch", std::move(action), 0, kNaSoundDelayCall, kGameSoundRule);
}

std::shared_ptr<Sound> vemo_b_kor_game_ObjectManager::PlaySnd(const std::string& key) {
  return PlayKeySound(SoundList(), soundNameDic, key, kGameSoundRule);
}

engine::Routine vemo_b_kor_game_ObjectManager::NaSoundDelayCall(double delay, Action action) {
  co_await engine::seconds(delay);
  if (action) action();
}

void vemo_b_kor_game_ObjectManager::GoToLoad(const std::string& scene) {
  engine::log::info("Load Scene: " + scene);
  start_routine("Load", Load(scene));
}

engine::Routine vemo_b_kor_game_ObjectManager::Load(std::string scene) { return LoadSceneRoutine(std::move(scene)); }

engine::Color vemo_b_kor_game_ObjectManager::ConvertHTMLColor(const std::string& text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Opaque white is the answer for a wrong length, a missing '#' or a character that is not a hex
  // digit.
  engine::Color out{1, 1, 1, 1};
  if (text.size() != 7 && text.size() != 9) return out;
  if (text[0] != '#') return out;
  float parts[4] = {1, 1, 1, 1};
  // Seven characters give three pairs and nine give four; without a fourth pair alpha stays 1.
  // "#FF8000" becomes 1, 0.502, 0 and alpha 1.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int hi = hex(text[1 + i * 2]);
    const int lo = hex(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return {1, 1, 1, 1};
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

std::string vemo_b_kor_game_ObjectManager::GetObjNameFromString(const std::string& text) {
  const auto blank = text.find(' ');
  // "Page 01" gives "Page"; a leading blank gives an empty string.
  return blank == std::string::npos ? text : text.substr(0, blank);
}

// The leading :: picks the free function; without it this method would call itself.
int vemo_b_kor_game_ObjectManager::IntParseFast(const std::string& text) { return ::IntParseFast(text); }
