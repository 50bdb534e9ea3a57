/*
 * Connects a shelf button to the package downloader: it takes the volume index from its object's
 * name, hides the button when the volume is already downloaded, and passes a press on together
 * with its progress bar. awake() must have found the button and the data object before start()
 * reads them.
 */
#include "content/btn_controll.hpp"

#include "core/data_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace {

template <class T>
engine::Ref<T> tagged_component(const char* tag) {
  engine::Object* o = engine::Runtime::current().find_with_tag(tag);
  return engine::Ref<T>(o ? o->get_component<T>() : nullptr);
}

template <class T>
engine::Ref<T> child_component(engine::Object& parent, const char* name) {
  engine::Object* child = parent.find_child(name);
  return engine::Ref<T>(child ? child->get_component<T>() : nullptr);
}

}  // namespace

void Btn_Controll::awake() {
  const std::string& name = object()->name();
  const auto first = name.find('_');
  // Searching for the second underscore is skipped when there is no first, since npos + 1 would
  // wrap to 0.
  const auto second = first == std::string::npos ? first : name.find('_', first + 1);
  // "Item_03_A" gives 3 and so index 2; a name without an underscore gives -1.
  index = first == std::string::npos ? -1 : DataManager::IntParseFast(name.substr(first + 1, second - first - 1)) - 1;
  data_Controll = tagged_component<Data_Controll>("DATACONTROLL");
  assetBundle_Manager = tagged_component<AssetBundle_Manager>("AssetBundle_Manager");
  button = child_component<engine::ui::Button>(*object(), "Dim_Btn");
  if (button) button->object()->set_active(true);
  progressBar = child_component<engine::ui::ProgressBar>(*object(), "DownLoad_Slider");
  if (progressBar) {
    progressBar->set_value(0);
    progressBar->object()->set_active(false);
  }
}

void Btn_Controll::start() {
  if (!button) return;
  bool downloaded = false;
  // An index without an entry counts as not downloaded, so the button stays visible.
  if (data_Controll && index >= 0 && static_cast<std::size_t>(index) < data_Controll->bookDownLoad.size())
    downloaded = data_Controll->bookDownLoad[static_cast<std::size_t>(index)];
  button->object()->set_active(!downloaded);
}

void Btn_Controll::BtnClick() {
  if (button) button->set_interactable(false);
  if (!assetBundle_Manager) {
    engine::log::error(object()->name() + ": no downloader on an object tagged AssetBundle_Manager");
    return;
  }
  // There is no item to update, so the downloader skips its state changes and works with the
  // button and the bar alone.
  assetBundle_Manager->AssetBundle_Content_Checking(index, button.get(), progressBar.get(), nullptr);
}

