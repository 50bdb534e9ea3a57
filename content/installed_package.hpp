#pragma once
#include <filesystem>

// Whether a volume's package is really on the device, whatever the stored flags say.
namespace content {

// The folder holds its info file, the info file lists at least one file, and every listed
// file is a regular file there (a folder emptied or removed behind the app's back is not).
bool package_in_place(const std::filesystem::path& folder);

}  // namespace content
