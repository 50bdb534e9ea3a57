#pragma once
// Zip files made byte by byte, whose directory may claim any size for an entry.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/crafted_png.hpp"

namespace test_support {

struct CraftedEntry {
  std::string name;
  std::string bytes;             // stored as they are
  std::uint32_t claims_size = 0;  // not 0: the entry is a few deflated bytes claiming this size
};

inline std::string le16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
inline std::string le32(std::uint32_t v) { return le16(static_cast<std::uint16_t>(v)) + le16(static_cast<std::uint16_t>(v >> 16)); }

inline std::string zip_of(const std::vector<CraftedEntry>& entries) {
  std::string body, directory;
  for (const CraftedEntry& e : entries) {
    const bool claims = e.claims_size != 0;
    const std::string data = claims ? std::string("\x03\x00", 2) : e.bytes;  // an empty deflate block
    const std::uint32_t crc = claims ? 0 : crc32(e.bytes);
    const std::uint32_t size = claims ? e.claims_size : static_cast<std::uint32_t>(e.bytes.size());
    // version, flags, method, time, date, crc, compressed and full size, name length, no extra
    const std::string fields = le16(20) + le16(0) + le16(claims ? 8 : 0) + le16(0) + le16(0x21) + le32(crc) +
                               le32(static_cast<std::uint32_t>(data.size())) + le32(size) +
                               le16(static_cast<std::uint16_t>(e.name.size())) + le16(0);
    const auto offset = static_cast<std::uint32_t>(body.size());
    body += le32(0x04034b50) + fields + e.name + data;
    // made by, then the same fields, comment, disk, attributes, offset
    directory += le32(0x02014b50) + le16(20) + fields + le16(0) + le16(0) + le16(0) + le32(0) + le32(offset) + e.name;
  }
  const auto count = static_cast<std::uint16_t>(entries.size());
  return body + directory + le32(0x06054b50) + le16(0) + le16(0) + le16(count) + le16(count) +
         le32(static_cast<std::uint32_t>(directory.size())) + le32(static_cast<std::uint32_t>(body.size())) + le16(0);
}

}  // namespace test_support
