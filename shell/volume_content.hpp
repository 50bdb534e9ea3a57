#pragma once
#include <string>

class DataManager;

namespace shell {

// 1 to 12: numbers read from object names are not checked otherwise.
bool is_volume_number(int volume);

// "<persistent data path>/Data/NN" of volume v (1 to 12).
std::string volume_folder(int volume);

// Deletes the volume's folder with everything in it, if it exists. A failure is logged,
// followed by "Delete Error"; returns false then.
bool delete_volume_folder(int volume);

// Marks volume v as not installed in the app state and stores both arrays.
void forget_volume(DataManager& dm, int volume);

// Reads "bookDownLoad" from the value store into the app state.
void reload_download_list(DataManager& dm);

}  // namespace shell
