#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/page_origin02.hpp"

class vemo_b_kor_game_09_item;

// Game page of the greeting card game: four blinking cards; each touched card shows its word,
// says it, and the character acts it out (a lead-in, then the greeting, then back to rest).
class vemo_b_kor_game_09_p02 : public vemo_b_kor_game_page_origin02 {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  engine::Ref<engine::anim::ClipPlayer> m_CharacterClip;
  int m_iStage = 0;
  engine::Ref<engine::Object> m_ResetBtn;
  std::vector<engine::Ref<vemo_b_kor_game_09_item>> m_Items;
  engine::Ref<engine::ui::Image> m_WordImage;
  std::vector<SpriteRef> m_WordSprites;

  void OnEvent(int i);
  void ResetGame();
  void ResetPage() override;
  void ShowEndingPopup();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_enable() override;
  void update() override;
  void on_destroy() override;
  void OnFirstStart() override;

 private:
  // Plays the character's sequence from its first frame.
  void PlayCharacter(const std::string& sequence, bool autoplay);
  void TaskNarration();
  int characterListener_ = 0;
};
