#pragma once
#include <vector>

#include "engine/anim/clip_player.hpp"
#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "game/page_origin02.hpp"

class vemo_b_kor_game_03_enemy;

// The brushing page: three wobbling viruses on the girl at a time; each tap scrubs one away,
// the bar drops a tenth and another virus shows; after ten the girl is clean.
class vemo_b_kor_game_03_p02 : public vemo_b_kor_game_page_origin02 {
 public:
  float m_fBarTime = 0;
  float m_fBarMaxTime = 60;
  float maxDistance = 300;
  engine::Ref<engine::anim::ClipPlayer> m_Girl;
  engine::Ref<engine::Object> m_GirlBody;
  engine::Ref<engine::render::Camera> camera;
  engine::Ref<engine::Object> m_ResetBtn;
  bool m_IsShowInteractive = false;
  engine::Ref<engine::ui::Image> m_Slider;
  std::vector<engine::Ref<vemo_b_kor_game_03_enemy>> m_Enemy;
  int m_iIndex = 0;
  bool m_IsInit = false;
  bool m_IsFirstTouch = false;
  int m_iLife = 10;
  bool m_IsCheck = false;
  std::vector<int> m_CheckList;
  bool m_IsGuide = false;

  bool IsGuide() const { return m_IsGuide; }

  void ResetGame();
  void AppearVirus();
  void TouchVirus();
  void GameEnd();
  // After the closing narration: the end popup, its sounds and the retry pulse; a later reset
  // starts the next game itself.
  void ShowEndingPopup();
  void ShowNoticeEffect();
  void HideBrush(int spot);
  void ResetPage() override;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void OnFirstStart() override { GameStart(); }

 private:
  void GameStart();
  vemo_b_kor_game_03_enemy* SpotAt(int position) const;
  bool ShownAt(int position) const;
};
