#pragma once
#include <string>

namespace engine::package {
class Package;
}

namespace content {

// All of a volume's pictures decoded at once stay well under a gigabyte; the largest volume
// we ship needs about 280 MB.
inline constexpr std::size_t kVolumePicturesBudget = 512u << 20;

// Why the opened package would take more memory than a volume may, or "" when it fits: an
// entry larger than the package's entry cap, or pictures (by the sizes their headers claim)
// that decode to more than kVolumePicturesBudget. Nothing is inflated beyond a header.
std::string PackageOverBudget(const engine::package::Package& package);

}  // namespace content
