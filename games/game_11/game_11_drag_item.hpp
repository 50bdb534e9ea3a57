#pragma once
#include <memory>

#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/drag_choice.hpp"

class vemo_b_kor_game_11_p02;

// A shape card: dragged onto the target (an object whose name holds "Item_") or tapped. Only
// the matching card is taken; any other drop fails and the card flies back.
class vemo_b_kor_game_11_DragItem : public DragChoice {
 public:
  engine::Ref<vemo_b_kor_game_11_p02> master;
  engine::Ref<engine::ui::Image> m_Image;
  engine::Ref<engine::ui::Button> m_Btn;

  vemo_b_kor_game_11_DragItem();

  void ReturnOriginPosition();
  void ResetTween();
  void SetImage(std::shared_ptr<engine::render::Sprite> obj, bool b);

 protected:
  bool locked() const override;
  const engine::render::Camera* drop_camera() const override;
  void on_drag_started() override;
  DropLanding on_taken(engine::Object& target) override;
  DropLanding on_refused(engine::Object* under) override;
};
