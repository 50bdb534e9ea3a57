#pragma once
#include <filesystem>
#include <vector>

// The folder the child's pictures are saved to: the gallery folder under the shared storage.
std::filesystem::path GalleryPictureFolder();

// The PNG pictures directly in `folder`, newest first. Names are capture times
// ("yyyy-MM-dd_HH-mm-ss.png", a later one of the same second "… (2).png"), so the order
// is by name and then by that number. A missing folder holds no pictures.
std::vector<std::filesystem::path> ListPictures(const std::filesystem::path& folder);
