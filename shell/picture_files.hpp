#pragma once
#include <filesystem>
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
