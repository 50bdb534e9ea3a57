// What both HTTP clients share: progress and the text of forms and addresses.
#include <algorithm>
#include <cctype>

#include "engine/net/http.hpp"

namespace engine::net {

float Request::progress() const {
  // A finished request reads as full whatever its outcome, so a failed or cancelled one also
  // returns 1.
  if (done_) return 1.0f;
  if (expected_ <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)));
}

std::string url_encode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The bytes are taken unsigned so that c >> 4 stays within 0 to 15: the UTF-8 pair C3 A9 becomes
  // "%C3%A9", and a space becomes "%20" rather than "+".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string encode_form(const FormFields& fields) {
  std::string out;
  for (const auto& [k, v] : fields) {
    // Each field adds at least its "=", so out is empty only before the first one, even when keys
    // are empty.
    if (!out.empty()) out.push_back('&');
    out += url_encode(k);
    out.push_back('=');
    out += url_encode(v);
  }
  return out;
}

bool is_http_url(std::string_view url) {
  auto lower_starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return lower_starts("http://") || lower_starts("https://");
}

}  // namespace engine::net
