#pragma once
#include <map>
#include <vector>

#include "engine/core/component.hpp"

// The delete buttons of the shelf items (objects tagged "ConX"), by volume number.
class ContentsDeleteControll : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> conX;
  std::map<int, engine::Ref<engine::Object>> conX_Dic;
  bool conXBtnVisible = false;

  void ConXBtnVisibleFn();
  void FolderCheck(int volume);
  void ConXBtnInit();
  const std::map<int, engine::Ref<engine::Object>>& GetConXDic() const { return conX_Dic; }
  bool GetConXBtnVisible() const { return conXBtnVisible; }

 protected:
  void start() override;

 private:
  bool any_shown() const;
  void log_visible() const;
};
