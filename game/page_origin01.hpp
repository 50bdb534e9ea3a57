#pragma once
#include "engine/ui/button.hpp"
#include "game/effect_yoyo.hpp"
#include "game/page_common.hpp"

// Base of every title page: the next-page button that twinkles once the title narration is
// over and, when pressed, plays the touch sound and then shows the next page.
class vemo_b_kor_game_page_origin01 : public GamePageCommon {
 public:
  int m_iIndex = 0;
  engine::Ref<engine::ui::Button> nextPageBtn;
  engine::Ref<EffectYoYo> m_NextButtonYoyo;
  int pageNum = 0;
  bool isInit = false;

  bool IsInit() const { return isInit; }
  void SetIsInit(bool value) { isInit = value; }

  virtual void InitPage();
  void ResetPage();
  void PlaySnd(const std::string& key);
  void NextPageBtnFn();
  void TwinkleNextButton();
  void StartScaleObject(engine::Object* target);
  void ResetScaleObject(engine::Object* target);

 protected:
  void awake() override;
  void CheckReferences() override;
  void on_enable() override;
  void on_disable() override;

 private:
  engine::Routine InitSoundPlay();
};
