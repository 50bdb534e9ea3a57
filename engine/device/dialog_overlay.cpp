/*
 * Draws the newest dialog, or else the current toast, in a screen pass and turns pointer samples
 * into button presses. Drawing and hit testing both recompute the rectangles from layout_dialog(),
 * so no layout is stored and a changed dialog or screen size takes effect at the next use. The
 * rectangles keep the order of the dialog's buttons, and that shared index links a drawn button, a
 * hit and the action to run. The installed pass and filter belong to the current runtime's context
 * and go away with it.
 */
#include "engine/device/dialog_overlay.hpp"

#include <algorithm>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/render_system.hpp"

namespace engine::device {
namespace {

constexpr int kOverlayOrder = 1000;
constexpr Color kShade{0, 0, 0, 0.45f};
constexpr Color kPanel{1, 1, 1, 1};
constexpr Color kTitleColor{0.13f, 0.13f, 0.13f, 1};
constexpr Color kMessageColor{0.27f, 0.27f, 0.27f, 1};
constexpr Color kButton{0.16f, 0.5f, 0.73f, 1};
constexpr Color kButtonText{1, 1, 1, 1};
constexpr Color kToast{0.2f, 0.2f, 0.2f, 0.9f};
constexpr Color kKey{0.86f, 0.92f, 0.97f, 1};
constexpr Color kKeyText{0.1f, 0.3f, 0.5f, 1};
constexpr Color kDetailBox{0.95f, 0.95f, 0.95f, 1};

struct Overlay {
  int pass = 0;
  int listener = 0;
  bool installed = false;
  int pressed_button = -1;  // index under the pointer when it went down

  Overlay() = default;
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;
  // Gone with its runtime while installed: its screen pass and pointer filter go too.
  ~Overlay() { remove(); }
  // Runs both on explicit removal and from the destructor; the installed flag makes the second
  // call do nothing, so the pass and filter ids are given back once.
  void remove() {
    if (!installed) return;
    render::remove_screen_pass(pass);
    input::remove_pointer_filter(listener);
    installed = false;
    pressed_button = -1;
  }
};

const Context::Key kOverlay{"device.overlay"};

Overlay& overlay() { return Runtime::current().context().get<Overlay>(kOverlay); }

// Index of the button under p in the dialog's own order, or -1 for no dialog or no hit. It matches
// what is on screen as long as the painter's size equals render::screen_size().
int button_at(Vec2 p) {
  const Dialog* d = current_dialog();
  if (!d) return -1;
  const DialogLayout layout = layout_dialog(*d, render::screen_size());
  for (std::size_t i = 0; i < layout.buttons.size(); ++i)
    if (layout.buttons[i].contains(p)) return static_cast<int>(i);
  return -1;
}

// While a dialog is shown it takes every press, so nothing under it reacts.
bool on_pointer(const input::PointerSample& s) {
  // A button fires on release, and only when the press began on the same index, so sliding off
  // before letting go cancels it. Only the down sample is claimed; the filter returns false for
  // the others.
  Overlay& o = overlay();
  if (s.kind == input::PointerSample::Kind::down) {
    o.pressed_button = button_at(s.position);
    return dialog_shown();
  }
  if (s.kind == input::PointerSample::Kind::up) {
    const int index = button_at(s.position);
    if (index >= 0 && index == o.pressed_button) press_dialog_button_at(static_cast<std::size_t>(index));
    o.pressed_button = -1;
  }
  return false;
}

void draw(render::Painter& painter) {
  const Vec2 screen = painter.size();
  // A dialog hides the toast: this branch returns before the toast is looked at.
  if (const Dialog* d = current_dialog()) {
    const DialogLayout layout = layout_dialog(*d, screen);
    painter.fill_rect({0, 0, screen.x, screen.y}, kShade);
    painter.fill_rect(layout.panel, kPanel);
    render::TextStyle title;
    title.size = layout.title.h * 0.6f;
    title.color = kTitleColor;
    title.bold = true;
    painter.draw_text(d->title, title, layout.title);
    render::TextStyle message;
    // Text follows the title's height but never drops below 16, which takes over once the title
    // box is lower than about 36 pixels.
    message.size = std::max(16.0f, layout.title.h * 0.45f);
    message.color = kMessageColor;
    painter.draw_text(d->message, message, layout.message);
    // Only the pad layout sets a detail box, so a dialog without keys does not show its detail
    // text.
    if (!d->detail.empty() && layout.detail.h > 0) {
      render::TextStyle detail;
      detail.size = layout.detail.h * 0.6f;
      detail.color = kTitleColor;
      detail.bold = true;
      painter.fill_rect(layout.detail, kDetailBox);
      painter.draw_text(d->detail, detail, layout.detail);
    }
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
      const DialogButton& b = d->buttons[i];
      render::TextStyle label;
      // Digits on keys are read at a glance: as large as the key allows; words as the message.
      const bool one_sign = b.text.size() == 1;
      // The cap of 1.6 times the message size keeps digits on very tall keys in proportion to the
      // rest of the panel.
      label.size = b.key && one_sign ? std::min(layout.buttons[i].h * 0.45f, message.size * 1.6f) : message.size;
      label.color = b.key ? kKeyText : kButtonText;
      label.bold = true;
      painter.fill_rect(layout.buttons[i], b.key ? kKey : kButton);
      painter.draw_text(b.text, label, layout.buttons[i]);
    }
    return;
  }
  if (auto t = current_toast()) {
    const Rect box = layout_toast(screen);
    painter.fill_rect(box, kToast);
    render::TextStyle style;
    style.size = box.h * 0.42f;
    style.color = kButtonText;
    painter.draw_text(t->message, style, box);
  }
}

}  // namespace

namespace {

// A panel in the middle of the screen: at most `share` of the screen's width and height, at
// most `widest` times the screen's height wide and `tallest` times its own width high.
Rect centred_panel(Vec2 screen, float share_x, float share_y, float widest, float tallest) {
  // The height limit uses the width just found, so the order matters. With the plain dialog's
  // shares on 1920x1080, w is min(1536, 1296) = 1296 and h is min(648, 777.6) = 648, placed at x
  // 312, y 216.
  const float w = std::min(screen.x * share_x, screen.y * widest);
  const float h = std::min(screen.y * share_y, w * tallest);
  return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}

bool has_keys(const Dialog& dialog) {
  return std::any_of(dialog.buttons.begin(), dialog.buttons.end(), [](const DialogButton& b) { return b.key; });
}

// A pad: title, message, detail and the other buttons on the left; the keys in a grid on the
// right, each a large square-ish key (about a fifth of the panel's height).
DialogLayout layout_pad(const Dialog& dialog, Vec2 screen) {
  DialogLayout l;
  l.panel = centred_panel(screen, 0.9f, 0.9f, 1.5f, 0.62f);
  const float w = l.panel.w, h = l.panel.h;
  const float pad = h * 0.05f;
  const float gap = h * 0.02f;
  std::size_t keys = 0;
  for (const auto& b : dialog.buttons) keys += b.key ? 1 : 0;
  // Raised to 1 while still signed: a zero would divide by zero below, and a negative count would
  // turn into a huge unsigned one.
  const std::size_t columns = static_cast<std::size_t>(std::max(1, dialog.pad_columns));
  // Rounds up, so 10 keys in 3 columns take 4 rows. At least one row results, because this layout
  // is chosen only when a key exists.
  const std::size_t rows = (keys + columns - 1) / columns;
  const float key_h = (h - 2 * pad - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
  // A key is at most 1.25 times as wide as high, and the whole grid stays within 55% of the panel.
  // On 1920x1080 with 4 rows of 3, key_h is about 204 and key_w about 255.
  const float key_w = std::min(key_h * 1.25f, (w * 0.55f - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns));
  const float grid_w = key_w * static_cast<float>(columns) + gap * static_cast<float>(columns - 1);
  const float grid_x = l.panel.x + w - pad - grid_w;
  const float left_x = l.panel.x + pad;
  // The left column gets what the grid leaves, with one pad between the two.
  const float left_w = grid_x - pad - left_x;
  const float y0 = l.panel.y + pad;
  const float inner_h = h - 2 * pad;
  l.title = {left_x, y0, left_w, inner_h * 0.16f};
  l.message = {left_x, l.title.y + l.title.h, left_w, inner_h * 0.3f};
  l.detail = {left_x + left_w * 0.15f, l.message.y + l.message.h + inner_h * 0.04f, left_w * 0.7f, inner_h * 0.2f};
  // Title, message, gap and detail end at 70% of the inner height, and this row starts at 83%, so
  // they do not overlap.
  const float others_h = inner_h * 0.17f;
  std::size_t key_index = 0;
  std::size_t other_index = 0;
  std::size_t others = dialog.buttons.size() - keys;
  // One pass over both kinds keeps l.buttons parallel to dialog.buttons even when keys and other
  // buttons alternate; each kind counts its own position. With 3 columns, the fourth key lands in
  // row 1, column 0.
  for (const auto& b : dialog.buttons) {
    if (b.key) {
      const std::size_t row = key_index / columns, col = key_index % columns;
      l.buttons.push_back({grid_x + static_cast<float>(col) * (key_w + gap), y0 + static_cast<float>(row) * (key_h + gap), key_w, key_h});
      ++key_index;
    } else {
      // others is at least 1 here, since this branch has just met such a button.
      const float bw = (left_w - gap * static_cast<float>(others - 1)) / static_cast<float>(others);
      l.buttons.push_back({left_x + static_cast<float>(other_index) * (bw + gap), y0 + inner_h - others_h, bw, others_h});
      ++other_index;
    }
  }
  return l;
}

}  // namespace

DialogLayout layout_dialog(const Dialog& dialog, Vec2 screen) {
  if (has_keys(dialog)) return layout_pad(dialog, screen);
  DialogLayout l;
  l.panel = centred_panel(screen, 0.8f, 0.6f, 1.2f, 0.6f);
  const float w = l.panel.w, h = l.panel.h;
  const float pad = h * 0.07f;
  const float title_h = h * 0.18f;
  const float button_h = h * 0.2f;
  l.title = {l.panel.x + pad, l.panel.y + pad, w - 2 * pad, title_h};
  const float buttons_y = l.panel.y + h - pad - button_h;
  // The message takes the height left between title and buttons, less half a pad above the
  // buttons.
  l.message = {l.panel.x + pad, l.title.y + title_h, w - 2 * pad, buttons_y - (l.title.y + title_h) - pad / 2};
  const std::size_t n = dialog.buttons.size();
  // Without buttons the width division is skipped and the list stays empty. Two buttons in a panel
  // 1296 wide and 648 high get about 591 each, with a gap of about 23.
  if (n > 0) {
    const float gap = pad / 2;
    const float bw = (w - 2 * pad - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i)
      l.buttons.push_back({l.panel.x + pad + static_cast<float>(i) * (bw + gap), buttons_y, bw, button_h});
  }
  return l;
}

Rect layout_toast(Vec2 screen) {
  const float w = std::min(screen.x * 0.7f, screen.y * 1.1f);
  const float h = screen.y * 0.08f;
  return {(screen.x - w) / 2, screen.y * 0.82f, w, h};
}

void install_dialog_overlay() {
  Overlay& o = overlay();
  // A repeated call must not register a second pass and filter, as only one id of each is
  // remembered.
  if (o.installed || !render::running()) return;
  o.pass = render::add_screen_pass(kOverlayOrder, draw);
  o.listener = input::add_pointer_filter(on_pointer);
  o.installed = true;
}

void remove_dialog_overlay() {
  if (!Runtime::exists()) return;
  // find() is used so that removal does not create an Overlay just to discard it.
  if (Overlay* o = Runtime::current().context().find<Overlay>(kOverlay)) o->remove();
}

}  // namespace engine::device
