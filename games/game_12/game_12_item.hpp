#pragma once
#include <memory>

#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tweener.hpp"
#include "engine/ui/image.hpp"
#include "game/drag_choice.hpp"

class vemo_b_kor_game_12_p02;

// One car sticker: dragged from the box onto the car ("Answer"), where it stays where it was
// let go and shows its placed picture; let go anywhere else it fails and goes back (to the box,
// or to its spot on the car once placed). Its guide hand shows the way.
class vemo_b_kor_game_12_item : public DragChoice {
 public:
  using SpriteRef = std::shared_ptr<engine::render::Sprite>;

  engine::Ref<vemo_b_kor_game_12_p02> master;
  int m_Index = 0;
  engine::Ref<engine::ui::Image> m_Image;
  engine::Ref<engine::ui::Image> m_EmptySticker;
  SpriteRef m_StickerSprite;
  engine::Ref<engine::ui::Image> m_GuideObj;
  engine::Vec3 m_ChangePos;
  engine::Vec3 m_GuideOriginPos;
  engine::Ref<engine::Object> m_GuideGoalPos;
  bool m_IsFinish = false;
  int m_iID = -1;
  bool m_IsGuideShow = false;

  vemo_b_kor_game_12_item();

  void ReturnOriginPosition();
  void SetImage(SpriteRef obj, SpriteRef Shadow, SpriteRef sticker);
  void ShowGuide();
  void HideGuide();

 protected:
  void awake() override;
  bool locked() const override;
  const engine::render::Camera* drop_camera() const override;
  void on_drag_started() override;
  DropLanding on_taken(engine::Object& target) override;
  DropLanding on_refused(engine::Object* under) override;

 private:
  engine::Routine GuideFade();
  void ShowPicture(const SpriteRef& picture);
};
