/*
 * Assembles a small game from real page, manager and sound components, so tests can drive them
 * without scene data, and returns pointers to the parts they check. build_mini_game hangs
 * everything under one root that stays inactive until the references between the parts are set,
 * then activates it once. The clip lengths are fixed, which lets a test work out when a narration
 * ends. The objects live in the current world, so a world must be running first.
 */
#pragma once
// A two-page game root built in code: the volume 1 manager with its sound table, a clip list of
// silent clips of known lengths, a base title page with a next button and a base game page
// with an end popup, its buttons and fireworks.
#include <map>

#include "audio/audio_controller.hpp"
#include "audio/audio_list.hpp"
#include "engine/anim/clip.hpp"
#include "engine/anim/clip_player.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/effect_yoyo.hpp"
#include "game/object_manager.hpp"
#include "game/page_origin01.hpp"
#include "game/page_origin02.hpp"
#include "game_world.hpp"
#include "games/game_01/game_01_game.hpp"

namespace test_support {

// Clip lengths in seconds by clip name.
inline const std::map<std::string, double>& mini_clip_lengths() {
  // Tests count on these lengths: the chain of Nar_01_01 and Nar_Success is timed as 1.0 s plus
  // 0.6 s, so a changed value moves their waits too.
  static const std::map<std::string, double> lengths = {
      {"BtnSnd", 0.2},    {"BGM_01", 3.0},           {"Nar_Title_01_01", 0.5}, {"Nar_Title_01_02", 0.4},
      {"Nar_01_01", 1.0}, {"Nar_Success", 0.6},      {"Nar_Yeah", 0.5},        {"Nar_Good", 1.5},
      {"Nar_Retry", 0.5}, {"Mission_Complete", 0.8}, {"FireWork", 0.3},        {"CollectSnd", 0.2},
      {"FailSnd", 0.2},   {"Fx_Laugh", 0.2},         {"Fx_Twinkle", 0.2}};
  return lengths;
}

// Plain pointers into the running world; they do not keep the objects alive and are of no use once
// it has been torn down.
struct MiniGame {
  engine::Object* root = nullptr;
  vemo_b_kor_game_ObjectManager* manager = nullptr;
  Audio_Controller* sounds = nullptr;
  vemo_b_kor_game_page_origin01* title = nullptr;
  vemo_b_kor_game_page_origin02* game = nullptr;
  engine::ui::Button* next = nullptr;
  engine::Object* end_buttons = nullptr;
  engine::anim::ClipPlayer* end_popup = nullptr;
  std::vector<engine::Object*> fireworks;
  // In page order: index 0 is the title, index 1 the game page.
  std::vector<engine::Object*> pages;
  std::vector<engine::Object*> layer_children;  // every child of the four layer parents
};

inline engine::Object* ui_child(engine::Object* parent, const std::string& name, engine::Vec2 pos = {0, 0},
                                engine::Vec2 size = {200, 200}) {
  auto* o = engine::Object::spawn(name, parent);
  // The whole rectangle is replaced, so anchors and pivot take the defaults of a new
  // RectTransform, and only position and size come from the caller.
  engine::RectTransform r;
  r.anchored_position = pos;
  r.size_delta = size;
  o->rect() = r;
  return o;
}

// The end popup clip: 12 frames at 12 per second, "play_1" over all of them.
inline std::shared_ptr<engine::anim::Clip> one_second_clip() {
  auto clip = std::make_shared<engine::anim::Clip>();
  clip->frame_rate = 12;
  clip->frames.resize(12);
  // The sequence bounds count both ends: 0 to 11 are 12 frames, which last one second at 12 per
  // second.
  clip->sequences = {{"play_1", 0, 11}};
  return clip;
}

// Builds the game under an inactive root and then activates it, as the container places a root.
// `clip_list_late`: the clip list object joins only later (see attach_clip_list).
inline MiniGame build_mini_game(bool with_clip_list = true) {
  MiniGame g;
  g.root = engine::Object::spawn("vemo_b_kor_game_01");
  // Keeps the components added below from starting while their references are still empty.
  g.root->set_active(false);
  g.root->set_tag("ObjectManager");
  // With false, neither the AudioList object nor its clips are made; nothing further down in this
  // function needs them.
  if (with_clip_list) {
    auto* holder = engine::Object::spawn("AudioList", g.root);
    holder->set_tag("AudioList");
    auto* list = holder->add_component<AudioList>();
    // The map is sorted by its keys, so the clips enter the list in name order and not as written
    // in the table.
    for (const auto& [name, length] : mini_clip_lengths()) list->audioClip.push_back(GameWorld::silence(name, length));
  }
  auto* canvas_obj = ui_child(g.root, "Canvas");
  canvas_obj->add_component<engine::ui::Canvas>();
  canvas_obj->add_component<engine::ui::CanvasScaler>();
  auto parent = [&](const std::string& name) { return ui_child(canvas_obj, name, {0, 0}, {1920, 1080}); };
  engine::Object* bg = parent("BG");
  engine::Object* under = parent("Under");
  engine::Object* contents = parent("Contents");
  engine::Object* gaf = parent("Gaf");
  engine::Object* over = parent("Over");
  // Contents is left out because it holds the pages; the other four layers get two children each,
  // eight in all, named BG_0 to Over_1.
  for (engine::Object* layer : {bg, under, gaf, over})
    for (int i = 0; i < 2; ++i) g.layer_children.push_back(ui_child(layer, layer->name() + "_" + std::to_string(i)));

  engine::Object* title_obj = ui_child(contents, "Page_0", {0, 0}, {1920, 1080});
  engine::Object* game_obj = ui_child(contents, "Page_1", {0, 0}, {1920, 1080});
  g.pages = {title_obj, game_obj};
  auto* glow = ui_child(title_obj, "Next_Glow", {600, -300}, {300, 300});
  // The glow shares the button's centre and is larger, 300 against 240, so it is kept from
  // catching the taps meant for the button.
  glow->add_component<engine::ui::Image>()->raycast_target = false;
  auto* glow_yoyo = glow->add_component<EffectYoYo>();
  glow->set_active(false);
  auto* btn_obj = ui_child(title_obj, "Next_Btn", {600, -300}, {240, 240});
  btn_obj->add_component<engine::ui::Image>();
  g.next = btn_obj->add_component<engine::ui::Button>();

  auto* popup_obj = ui_child(game_obj, "EndPopup", {0, 0}, {800, 500});
  popup_obj->add_component<engine::ui::Image>()->raycast_target = false;
  g.end_popup = popup_obj->add_component<engine::anim::ClipPlayer>();
  // Keeps the popup from playing by itself when it is shown; its clip has to be started by a call.
  g.end_popup->play_on_start = false;
  g.end_popup->set_clip(one_second_clip());
  popup_obj->set_active(false);
  g.end_buttons = ui_child(game_obj, "EndPopupBtns");
  g.end_buttons->set_active(false);
  auto* group = ui_child(game_obj, "Fireworks");
  for (int i = 0; i < 4; ++i) g.fireworks.push_back(ui_child(group, "FireWork_" + std::to_string(i)));
  // Hides the four fireworks through their group; they stay active themselves, so showing the
  // group is enough to show them.
  group->set_active(false);

  g.title = title_obj->add_component<vemo_b_kor_game_page_origin01>();
  g.title->nextPageBtn = engine::Ref<engine::ui::Button>(g.next);
  g.title->m_NextButtonYoyo = engine::Ref<EffectYoYo>(glow_yoyo);
  // The listener outlives this function, so it captures a copy of the page pointer and not the
  // local g.
  auto* title = g.title;
  g.next->add_listener([title] { title->NextPageBtnFn(); });
  g.game = game_obj->add_component<vemo_b_kor_game_page_origin02>();
  g.game->m_EndPopup = engine::Ref<engine::anim::ClipPlayer>(g.end_popup);
  g.game->m_EndPopupBtns = engine::Ref<engine::Object>(g.end_buttons);
  g.game->completeEffectParticle_Group = engine::Ref<engine::Object>(group);
  // Only the title page is left active under the root, so the game page first appears when the
  // manager turns to it.
  game_obj->set_active(false);

  // Created as the volume 1 type, which brings its sound table, but kept as a pointer to the base
  // class.
  g.manager = g.root->add_component<vemo_b_kor_game_01_ObjectManager>();
  g.manager->contentsUI_Parent = engine::Ref<engine::Object>(contents);
  g.manager->contentsUI_Under_Parent = engine::Ref<engine::Object>(under);
  g.manager->contentsUI_Over_Parent = engine::Ref<engine::Object>(over);
  g.manager->gaf_Parent = engine::Ref<engine::Object>(gaf);
  g.manager->bg_Parent = engine::Ref<engine::Object>(bg);
  g.sounds = g.root->add_component<Audio_Controller>();
  // Has to stay last: by now the manager knows its layers and the pages their buttons, popup and
  // fireworks.
  g.root->set_active(true);
  return g;
}

}  // namespace test_support
