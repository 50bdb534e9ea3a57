#pragma once
#include <memory>
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"

class vemo_b_kor_game_11_p02;

// A target object: waits with its shape's hole and a blinking highlight; the matching card
// turns it into its finished picture, its animations play and it reports its end to the page.
class vemo_b_kor_game_11_item : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> m_Image;
  std::vector<std::shared_ptr<engine::render::Sprite>> m_Sprite;  // 0 waiting, 1 finished
  std::vector<engine::Ref<engine::anim::ClipPlayer>> m_Clip;
  engine::Ref<vemo_b_kor_game_11_p02> master;
  bool m_IsFlag = false;
  engine::Ref<engine::ui::Image> m_FocusImage;

  void Reset();
  void OnEvent();
  void EndEvent();
  void Clip_Callback(engine::anim::ClipPlayer* clip);

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  std::vector<int> listeners_;
};
