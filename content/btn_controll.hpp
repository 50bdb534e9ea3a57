#pragma once
#include "content/asset_bundle_manager.hpp"
#include "content/data_controll.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

// A download button of one volume (the number after the first "_" of its object name),
// with its progress bar; it hands the volume to the downloader without a shelf item.
class Btn_Controll : public engine::Component {
 public:
  int index = 0;
  engine::Ref<Data_Controll> data_Controll;
  engine::Ref<AssetBundle_Manager> assetBundle_Manager;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::ProgressBar> progressBar;

  void BtnClick();

 protected:
  void awake() override;
  void start() override;
};
