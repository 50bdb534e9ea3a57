/*
 * Builds the letter play scene: a menu, three play panels for hearing, building and tracing, and
 * the tables of sounds they use. The panels share one canvas and only the menu starts active; the
 * controller, id 10, has refs to all four to switch between them. Tiles, word pictures, parts and
 * sounds are all made by going through kBasicLetters, and an index into that array is how a letter
 * is named in clicks and fields. Ids are fixed by hand, so blocks of them must not grow into each
 * other.
 */
#include "tools/scenegen/letters_scene.hpp"

#include <string>

#include "letters/letter_names.hpp"

namespace scenegen {
namespace {

using letters::kBasicLetters;
using letters::kConsonantCount;

// Ids: 10 controller, 11 hear, 12 builder, 13 trace, 14 board's tracer; 20.. panels; 30.. hear
// pages and arrows; 40.. the block's places; 50.. trace picker and board; 60.. strokes;
// 100.. word pictures.
constexpr int kController = 10, kHear = 11, kBuilder = 12, kTrace = 13, kBoardTracer = 14;

// The id goes into the names of sprites and sounds, the jamo into the names of nodes. Both make a
// std::string, as the callers join them to other text.
std::string id_of(std::size_t i) { return std::string(kBasicLetters[i].id); }
std::string jamo_of(std::size_t i) { return std::string(kBasicLetters[i].jamo); }

// Two pages of letter tiles, consonants then vowels; each tile calls `method` with its index.
Node tile_pages(int first_page_id, int target, const std::string& method) {
  // The transparent Image gives the swipe area a surface to touch. `target` has to offer NextPage
  // and PrevPage besides `method`.
  Node pages = Node("Pages").rect(fill()).add("Image", {{"color", "#FFFFFF00"}})
                   .add("SwipeArea", {{"on_swipe_left", click(target, "NextPage")},
                                      {"on_swipe_right", click(target, "PrevPage")}});
  // The pages take first_page_id and the number after it, so the caller must keep both free.
  // Neither starts inactive; the play gets refs to them in its "pages" field.
  for (int page = 0; page < 2; ++page) {
    Node p = Node("Page_" + std::to_string(page)).id(first_page_id + page).rect(fill());
    // Letters before kConsonantCount go on page 0 and the rest on page 1, which relies on
    // kBasicLetters holding its consonants first.
    const std::size_t from = page == 0 ? 0 : kConsonantCount, to = page == 0 ? kConsonantCount : kBasicLetters.size();
    const std::size_t per_row = page == 0 ? 7 : 5;
    for (std::size_t i = from; i < to; ++i) {
      const std::size_t k = i - from;
      // Centres a full row on 0. With 5 to a row, k = 6 is column 1, so x = (1 - 2) * 225 = -225.
      const float x = (static_cast<float>(k % per_row) - static_cast<float>(per_row - 1) / 2) * 225.0f;
      // There are only two rows, so a page has room for 2 * per_row tiles: 14 consonants or 10
      // vowels. One more would land on top of the first tile of the second row.
      const float y = k < per_row ? 250.0f : 15.0f;
      // Sends i, the index among all the letters, and not k, the place on this page.
      p.child(button("Letter_" + jamo_of(i), "Art/Letters/tile_" + id_of(i), at(x, y, 210, 210),
                     click(target, method, {static_cast<int>(i)})));
    }
    pages.child(p);
  }
  return pages;
}

// Takes the panel by value and returns it with the arrows added, so the caller has to use the
// result. The arrows call the same methods as the swipes of tile_pages.
Node arrows(Node panel, int target, int prev_id, int next_id, float y) {
  return panel
      .child(button("Prev_Btn", "Art/Shell/arrow_left", at(-860, y, 140, 140), click(target, "PrevPage")).id(prev_id))
      .child(button("Next_Btn", "Art/Shell/arrow_right", at(860, y, 140, 140), click(target, "NextPage")).id(next_id));
}

Node menu_panel() {
  // Wraps a button and its label in one group, so that moving x moves both.
  auto play_button = [](const std::string& name, const std::string& sprite, float x, const std::string& method,
                        const std::string& label) {
    return Node(name + "_Group").rect(at(x, -20, 420, 560))
        .child(button(name, sprite, at(0, 50, 400, 400), click(kController, method)))
        .child(text(name + "_Label", label, 72, at(0, -230, 400, 100)));
  };
  // The one panel of the four that is not set inactive, so the scene opens on it.
  return Node("Menu").id(20).rect(fill())
      .child(text("Title", "글자 놀이", 96, at(0, 400, 900, 130)))
      .child(play_button("Hear_Btn", "Art/Letters/menu_hear", -560, "OpenHear", "듣기"))
      .child(play_button("Build_Btn", "Art/Letters/menu_build", 0, "OpenBuild", "만들기"))
      .child(play_button("Trace_Btn", "Art/Letters/menu_trace", 560, "OpenTrace", "쓰기"));
}

// The word pictures lie over each other in one place, all hidden, so that one can be shown at a
// time below the tiles.
Node hear_panel() {
  Node words = Node("Words").rect(fill());
  for (std::size_t i = 0; i < kBasicLetters.size(); ++i)
    words.child(image("Word_" + jamo_of(i), "Art/Letters/word_" + id_of(i), at(0, -300, 340, 340)).id(100 + static_cast<int>(i)).inactive());
  // In letter order, so the index a tile sends to Touch also finds its picture in wordPictures.
  json word_refs = json::array();
  for (std::size_t i = 0; i < kBasicLetters.size(); ++i) word_refs.push_back(ref(100 + static_cast<int>(i)));
  Node panel = Node("Hear").id(21).rect(fill()).inactive()
      .add("LetterHearPlay", {{"controller", ref(kController)}, {"pages", {ref(30), ref(31)}}, {"wordPictures", word_refs},
                              {"prevBtn", ref(32)}, {"nextBtn", ref(33)}}, kHear)
      .child(tile_pages(30, kHear, "Touch"))
      .child(words);
  // The height 130 puts the arrows about midway between the tile rows at 250 and 15.
  return arrows(panel, kHear, 32, 33, 130);
}

Node build_panel() {
  Node parts = Node("Parts").rect(fill());
  // Consonants form a row above the block and vowels one below it.
  for (std::size_t i = 0; i < kBasicLetters.size(); ++i) {
    const bool vowel = i >= kConsonantCount;
    const float k = static_cast<float>(vowel ? i - kConsonantCount : i);
    // The middles 6.5 and 4.5 centre rows of 14 and 10. The first consonant is at -6.5 * 132 =
    // -858, the fourteenth at 858. Another count of letters would need new middles, or the row
    // would sit off centre.
    const float x = vowel ? (k - 4.5f) * 160.0f : (k - 6.5f) * 132.0f;
    // Each part carries its index into kBasicLetters, so the builder knows the letter without
    // reading the node's name.
    parts.child(image("Jamo_" + jamo_of(i), "Art/Letters/tile_" + id_of(i), at(x, vowel ? -435.0f : 300.0f, 126, 126))
                    .add("LetterPart", {{"builder", ref(kBuilder)}, {"letter", static_cast<int>(i)}}));
  }
  Node block = image("Block", "Art/Letters/block", at(-300, -60, 560, 560));
  json slot_refs = json::array(), letter_refs = json::array();
  // The slots all start at the block's centre, one over another; the builder has refs to them.
  // Slot nodes take ids 40 to 42 and their Text components 43 to 45, with 46 for the finished
  // syllable, so a fourth slot would clash with the first text.
  for (int s = 0; s < 3; ++s) {
    block.child(button("Slot_" + std::to_string(s), "Art/Letters/slot", at(0, 0, 230, 230), click(kBuilder, "ClearSlot", {s}))
                    .id(40 + s)
                    .child(Node("Letter").rect(fill())
                               .add("Text", {{"text", ""}, {"font_size", 150}, {"alignment", 4}, {"color", "#3D2C8D"},
                                             {"raycast_target", false}}, 43 + s)));
    slot_refs.push_back(ref(40 + s));
    letter_refs.push_back(ref(43 + s));
  }
  // The slots and their texts go in as two lists of the same order: entry s of each belongs to the
  // slot whose click sends s to ClearSlot.
  return Node("Build").id(22).rect(fill()).inactive()
      .add("SyllableBuilder", {{"controller", ref(kController)}, {"slots", slot_refs}, {"slotLetters", letter_refs},
                               {"syllableText", ref(46)}}, kBuilder)
      .child(block)
      .child(image("Equals", "Art/Letters/equals", at(80, -60, 120, 120)))
      .child(image("Result", "Art/Letters/result", at(470, -60, 520, 520))
                 .child(Node("Syllable").rect(fill())
                            .add("Text", {{"text", ""}, {"font_size", 330}, {"alignment", 4}, {"color", "#E63946"},
                                          {"raycast_target", false}}, 46)))
      .child(button("Clear_Btn", "Art/Shell/retry_button", at(820, -60, 150, 150), click(kBuilder, "Clear")))
      .child(parts);
}

Node trace_panel() {
  // The picker uses ids 50 to 54: itself, two pages and two arrows. It starts active and the board
  // beside it inactive, so opening the panel shows the letters to choose from.
  Node picker = arrows(Node("Picker").id(50).rect(fill()).child(tile_pages(51, kTrace, "Choose")), kTrace, 53, 54, 130);
  Node board = image("Board", "Art/Letters/board", at(0, -30, 760, 760)).id(55).inactive()
                   .add("TraceBoard", {{"play", ref(kTrace)}}, kBoardTracer);
  json stroke_refs = json::array();
  // Strokes count from 1, to match the start_1.png, start_2.png pictures, and take ids from 60.
  // Trace_Done has 65, so there is room for five strokes; a sixth would get 59 + 6 = 65 as well.
  for (int n = 1; n <= letters::kMaxStrokes; ++n) {
    const std::string num = std::to_string(n);
    // The stroke and its Ink have no sprite here, because their shape depends on the letter. Ink
    // is a hidden child laid over the whole stroke, so it can be shown separately.
    board.child(Node("Stroke_" + num).id(59 + n).rect(fill()).inactive()
                    .add("Image", {{"raycast_target", false}})
                    .child(Node("Ink").rect(fill()).inactive().add("Image", {{"raycast_target", false}}))
                    .child(Node("End").rect(at(0, 0, 70, 70)).add("Image", {{"sprite", "Art/Letters/end_dot.png"}, {"raycast_target", false}}))
                    .child(Node("Start").rect(at(0, 0, 120, 120))
                               .add("Image", {{"sprite", "Art/Letters/start_" + num + ".png"}, {"raycast_target", false}})));
    stroke_refs.push_back(ref(59 + n));
  }
  // A child of the board, so it disappears with it. At 640 and 420 wide it starts at 430, clear of
  // the board's right edge at 380; Pick_Btn stands clear on the left.
  board.child(Node("Trace_Done").id(65).rect(at(640, 0, 420, 420)).inactive()
                  .child(image("Star", "Art/Shell/star", at(0, 40, 300, 300)))
                  .child(text("Done_Label", "참 잘했어요!", 64, at(0, -170, 420, 90))))
      .child(button("Pick_Btn", "Art/Letters/pick_button", at(-700, 0, 170, 170), click(kTrace, "BackToPicker")));
  // The play switches picker and board through these refs; strokes[0] is stroke 1.
  return Node("Trace").id(23).rect(fill()).inactive()
      .add("LetterTracePlay", {{"controller", ref(kController)}, {"picker", ref(50)}, {"pages", {ref(51), ref(52)}},
                               {"prevBtn", ref(53)}, {"nextBtn", ref(54)}, {"board", ref(55)}, {"strokes", stroke_refs},
                               {"traceDone", ref(65)}}, kTrace)
      .child(picker)
      .child(board);
}

// Maps the keys the plays ask for to clip names. Each name here must be the last part of a path in
// clips(), so the two lists are changed together.
json sound_table() {
  json dic = {{"touch", "BtnSnd"}, {"collect", "CollectSnd"}, {"fail", "FailSnd"}, {"bgm", "bgm_home"},
              {"Nar_Menu", "na_letters_menu"}, {"Nar_Hear", "na_letters_hear"}, {"Nar_Build", "na_letters_build"},
              {"Nar_Trace", "na_letters_trace"}, {"Nar_TraceStart", "na_trace_start"}, {"Nar_TraceAgain", "na_trace_again"}};
  // The key uses the letter's id and not its jamo, unlike the "Letter_" buttons of the tile pages.
  for (std::size_t i = 0; i < kBasicLetters.size(); ++i) dic["Letter_" + id_of(i)] = "na_letter_" + id_of(i);
  return dic;
}

std::vector<std::string> clips() {
  std::vector<std::string> list = {"Sound/Shell/BtnSnd", "Sound/Shell/CollectSnd", "Sound/Shell/FailSnd",
                                   "Sound/Shell/bgm_home", "Sound/Letters/na_letters_menu", "Sound/Letters/na_letters_hear",
                                   "Sound/Letters/na_letters_build", "Sound/Letters/na_letters_trace",
                                   "Sound/Letters/na_trace_start", "Sound/Letters/na_trace_again"};
  // Gives the path for each "na_letter_" name in sound_table, one per letter.
  for (std::size_t i = 0; i < kBasicLetters.size(); ++i) list.push_back("Sound/Letters/na_letter_" + id_of(i));
  return list;
}

}  // namespace

json letters_scene() {
  // The panel refs point at nodes 20 to 23, while the controller's id belongs to its component,
  // the target of the menu's clicks.
  Node manager = Node("Manager").tag("ObjectManager").add("Audio_Controller").add(
      "Letters_Controller",
      {{"menuPanel", ref(20)}, {"hearPanel", ref(21)}, {"buildPanel", ref(22)}, {"tracePanel", ref(23)},
       {"soundNameDic", sound_table()}},
      kController);
  Node ui = canvas("Canvas")
      .child(color_image("Bg", "#FFF8E7", fill()))
      .child(menu_panel())
      .child(hear_panel())
      .child(build_panel())
      .child(trace_panel());
  // The back button is outside the panels, on a canvas of its own, so it stays when they are
  // switched. One click target serves all panels, and the controller's Back has to tell which is
  // open.
  Node buttons = canvas("Buttons_Canvas", 5)
      .child(button("Back_Btn", "Art/Shell/back_button", at(-840, 440, 140, 140), click(kController, "Back")));
  return document({camera("#FFF8E7"), event_system(), sounds(clips()), manager, ui, buttons});
}

}  // namespace scenegen
