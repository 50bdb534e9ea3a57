#pragma once
#include <string>
#include <vector>

#include "engine/core/component.hpp"

// Per-volume download data set in scene data (on the object tagged "DATACONTROLL").
class Data_Controll : public engine::Component {
 public:
  std::vector<bool> bookDownLoad;
  std::vector<int> bookVersion;
  std::vector<std::string> bundleWebPath;
};
