#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The folder the child's pictures are saved to: the gallery folder under the shared storage.
std::filesystem::path GalleryPictureFolder();

// Removes what saves cut short by a kill left in the gallery folder (our hidden temporary
// files whose writer is gone); logs how many. Run at start, before anything saves.
void RemoveStaleGalleryParts();

// The PNG pictures directly in `folder`, newest first. Names are capture times
// ("yyyy-MM-dd_HH-mm-ss.png", a later one of the same second "… (2).png"), so the order
// is by name and then by that number. A missing folder holds no pictures.
std::vector<std::filesystem::path> ListPictures(const std::filesystem::path& folder);
// The same order for file names of one folder: the PNG pictures among `names`, newest first
// (names with a folder part, hidden ones and other files left out).
std::vector<std::string> NewestPicturesFirst(const std::vector<std::string>& names);
