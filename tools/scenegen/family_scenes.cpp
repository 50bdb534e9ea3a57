/*
 * Builds two screens, each a tree of Node objects turned into one JSON document by document().
 * Parts find each other by hand-chosen numbers: an id given to a node or component is what ref()
 * and click() name elsewhere in the same scene. The two scenes are separate documents, so both can
 * use 20 for their controller and 21 and 22 for the home button. A controller gets its nodes
 * through refs in its fields, and the buttons name its methods as strings. Static helpers build
 * the repeated parts and take their ids from the caller, who must keep them apart.
 */
#include "tools/scenegen/family_scenes.hpp"

#include "letters/letter_names.hpp"

namespace scenegen {
namespace {

// The horizontal anchors run from 0 to 1 with a width of 0, so the picture takes its parent's full
// width. Anchors and pivot sit at the bottom, so its 1080 of height is measured up from the lower
// edge.
json wide_bottom_background() {
  return json{{"anchor_min", {0, 0}}, {"anchor_max", {1, 0}}, {"pivot", {0.5, 0}}, {"position", {0, 0}},
              {"size", {0, 1080}}};
}

// A picture slot: a white frame that shows the picture's thumbnail and opens it when tapped.
Node picture_slot(int k, int controller_id, int slot_id) {
  // Three columns 520 apart and rows 370 apart, filled left to right. For k = 4 the column is 1
  // and the row is 1, so x = 0 and y = 165 - 370 = -205.
  const float x = -520.0f + (k % 3) * 520.0f, y = 165.0f - (k / 3) * 370.0f;
  // The thumbnail is 40 smaller than the 480 x 320 slot each way, which leaves 20 of white frame
  // on every side. It takes no raycasts, so a tap on the picture reaches the button beneath it.
  Node thumb = Node("Thumb").rect(at(0, 0, 440, 280)).inactive().add("RawImage", {{"raycast_target", false}});
  // The click passes k, the slot's place on the page from 0 to 5, and not a picture's own number.
  return button("Slot_" + std::to_string(k), "Art/Shell/picture_frame", at(x, y, 480, 320),
                click(controller_id, "ShowSlot", {k}))
      .id(slot_id).inactive().child(thumb);
}

}  // namespace

// Slots, arrows, empty group and viewer all start inactive, so until the controller acts only the
// background, title, blank page text and home button are there to see.
json gallery_scene() {
  // 20 controller, 21 buttons controller, 22 home button, 30.. slots, 40 prev, 41 next, 42 page
  // text, 43 empty group, 44 viewer, 45 viewer image.
  json slots = json::array();
  // The Image is fully transparent (alpha 00): it draws nothing but gives the swipe area a surface
  // for touches. Swipes call the same two methods as the arrows, so both ways of turning pages
  // stay in step.
  Node grid = Node("Grid").rect(at(0, -20, 1580, 760))
                  .add("Image", {{"color", "#FFFFFF00"}})
                  .add("SwipeArea", {{"on_swipe_left", click(20, "NextPage")}, {"on_swipe_right", click(20, "PrevPage")}});
  // Six slots fill two rows of three. A seventh (k = 6) would sit at y = 165 - 740 = -575, below
  // the grid's 760 of height, and more than ten would run into id 40.
  for (int k = 0; k < 6; ++k) {
    grid.child(picture_slot(k, 20, 30 + k));
    // Pushed in the order of k, so entry k of pictureSlots is the slot whose click sends k.
    slots.push_back(ref(30 + k));
  }
  // The refs are of two kinds: 42 and 45 are ids of components (the Text and the RawImage), while
  // 40, 41, 43 and 44 are ids of nodes. Moving an id from one kind to the other changes what the
  // controller receives.
  Node manager = Node("Manager").tag("ObjectManager").add("Audio_Controller").add(
      "Gallery_Controller",
      {{"pictureSlots", slots}, {"prevBtn", ref(40)}, {"nextBtn", ref(41)}, {"pageText", ref(42)},
       {"emptyGroup", ref(43)}, {"viewer", ref(44)}, {"viewerImage", ref(45)},
       {"soundNameDic", {{"touch", "BtnSnd"}, {"bgm", "bgm_home"}, {"Nar_Empty", "na_gallery_empty"}}}},
      20);
  Node empty = Node("Empty").id(43).rect(fill()).inactive()
      .child(image("Empty_Img", "Art/Shell/gallery_empty", at(0, 60, 440, 440)))
      .child(text("Empty_Label", "아직 그림이 없어요", 72, at(0, -240, 1200, 100)))
      .child(text("Empty_Hint", "색칠 놀이에서 그림을 저장해 보세요!", 52, at(0, -340, 1400, 80), "#6A4C93"));
  // Id 42 goes to the Text component and not to the node, since the controller's pageText refers
  // to the text itself.
  Node page_text = Node("Page_Text").rect(at(0, -450, 400, 80))
      .add("Text", {{"text", ""}, {"font_size", 52}, {"alignment", 4}, {"color", "#3D2C8D"}, {"raycast_target", false}}, 42);
  // The backdrop's alpha F5 is 245 of 255, so the page behind shows through only faintly.
  // Full_Image is inactive inside the inactive viewer, so both have to be switched on before a
  // picture is seen.
  Node viewer = Node("Viewer").id(44).rect(fill()).inactive()
      .add("Image", {{"color", "#FFF8EEF5"}})
      .child(Node("Full_Image").rect(at(0, -20, 1560, 860)).inactive().add("RawImage", {{"raycast_target", false}}, 45))
      .child(button("Close_Btn", "Art/Shell/close_button", at(840, 440, 140, 140), click(20, "CloseViewer")))
      .child(button("Delete_Btn", "Art/Shell/delete_button", at(840, -440, 140, 140), click(20, "DeletePicture")));
  Node ui = canvas("Canvas")
      .child(image("Bg", "Art/Home/bg_home", fill()).rect_json(wide_bottom_background()))
      .child(text("Title", "내 그림", 84, at(0, 445, 800, 120)))
      .child(grid)
      .child(empty)
      .child(button("Prev_Btn", "Art/Shell/arrow_left", at(-870, -20, 130, 130), click(20, "PrevPage")).id(40).inactive())
      .child(button("Next_Btn", "Art/Shell/arrow_right", at(870, -20, 130, 130), click(20, "NextPage")).id(41).inactive())
      .child(page_text);
  // The home button hands its own id, 22, to HomeBtnClickFn, so the id in ref(22) and the last
  // argument must stay equal.
  Node buttons = canvas("Buttons_Canvas", 5).add("UIBtn_Controll", {}, 21)
      .child(button("Home_Btn", "Art/Shell/home_button", at(-840, 440, 140, 140), click(21, "HomeBtnClickFn", {ref(22)}), 22));
  Node viewer_canvas = canvas("Viewer_Canvas", 10).child(viewer);
  // These paths end in the names used in soundNameDic: "BtnSnd" there is "Sound/Shell/BtnSnd"
  // here. A name added to the table needs its path in this list too.
  return document({camera("#BDE0FE"), event_system(),
                   sounds({"Sound/Shell/BtnSnd", "Sound/Shell/bgm_home", "Sound/Shell/na_gallery_empty"}), manager, ui,
                   buttons, viewer_canvas});
}

}  // namespace scenegen

namespace scenegen {
namespace {

// A level slider: the bar, its fill and a knob; `on_change` gets the value.
Node level_slider(const std::string& name, float y, int slider_id, int fill_id, int knob_id) {
  // A size of -16 on stretched anchors trims 8 from each side, so the fill runs inside 584 x 44 of
  // the 600 x 60 bar. The fill itself has both horizontal anchors at 0 and no width, so it starts
  // empty.
  Node fill = Node("Fill_Area").rect_json({{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"pivot", {0.5, 0.5}},
                                           {"position", {0, 0}}, {"size", {-16, -16}}})
                  .child(Node("Fill").id(fill_id)
                             .rect_json({{"anchor_min", {0, 0}}, {"anchor_max", {0, 1}}, {"pivot", {0, 0.5}},
                                         {"position", {0, 0}}, {"size", {0, 0}}})
                             .add("Image", {{"sprite", "Art/Shell/progress_fill.png"}, {"raycast_target", false}}));
  // The knob's track is 30 shorter at each end, 540 long in all. The knob is 100 wide and 60 + 40
  // = 100 high, so at an end it reaches 20 past the bar.
  Node knob_area = Node("Handle_Area").rect_json({{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"pivot", {0.5, 0.5}},
                                                  {"position", {0, 0}}, {"size", {-60, 0}}})
                       .child(Node("Knob").id(knob_id)
                                  .rect_json({{"anchor_min", {0, 0}}, {"anchor_max", {0, 1}}, {"pivot", {0.5, 0.5}},
                                              {"position", {0, 0}}, {"size", {100, 40}}})
                                  .add("Image", {{"sprite", "Art/Shell/slider_knob.png"}, {"raycast_target", false}}));
  // slider_id names the Slider component, while fill_id and knob_id name the nodes it refers to.
  // Each slider therefore needs three ids of its own.
  return image(name, "Art/Shell/progress_back", at(0, y, 600, 60))
      .add("Slider", {{"fill_rect", ref(fill_id)}, {"handle_rect", ref(knob_id)}}, slider_id)
      .child(fill)
      .child(knob_area);
}

// A tab over the records panel: a pale band with its name that shows its group.
Node tab(const std::string& name, const std::string& label, float x, json on_click) {
  // The label covers the whole band but takes no raycasts, so the tap goes to the band's Button.
  return color_image(name, "#E9ECEFFF", at(x, 350, 440, 90))
      .add("Button", {{"on_click", std::move(on_click)}})
      .child(Node("Label").rect(fill()).add("Text", {{"text", label}, {"font_size", 52}, {"alignment", 4},
                                                     {"color", "#2B2D42"}, {"raycast_target", false}}));
}

// The letters' grid: a cell per letter with a mark for each of the corner's plays done, and a
// key to the marks; ids from `first_cell_id`. Returns the group and the cells' references.
std::pair<Node, json> letters_grid_group(int group_id, int first_cell_id) {
  // One of the plays marked in a cell: `name` becomes the node's name, in the cell and in the key,
  // and `label` is the key's text.
  struct Mark {
    const char* name;
    const char* sprite;
    const char* label;
  };
  // The order here is the left to right order in the cells and in the key. Both loops below run to
  // a fixed 3, so a new mark means changing them as well.
  static const Mark kMarks[] = {{"Heard", "Art/Letters/mark_heard", "들었어요"},
                                {"Built", "Art/Letters/mark_built", "만들었어요"},
                                {"Traced", "Art/Letters/mark_traced", "썼어요"}};
  // Starts inactive, so the panel opens with the volumes' records and not with the letters.
  Node group = Node("Letters_Grid").id(group_id).rect(fill()).inactive();
  json cells = json::array();
  for (int i = 0; i < static_cast<int>(letters::kBasicLetters.size()); ++i) {
    const std::string jamo(letters::kBasicLetters[static_cast<std::size_t>(i)].jamo);
    // Six to a row, centred on 0. For i = 8 the column is 2 and the row is 1, so x = (2 - 2.5) *
    // 156 = -78 and y = 225 - 150 = 75. A fifth row would fall at y = -375, on top of the key at
    // -365.
    const float x = (static_cast<float>(i % 6) - 2.5f) * 156.0f, y = 225.0f - static_cast<float>(i / 6) * 150.0f;
    // The cell's id follows the letter's index, so the caller must leave as many ids free from
    // first_cell_id as there are letters.
    Node cell = color_image("Cell_" + jamo, "#FFFFFFFF", at(x, y, 140, 136)).id(first_cell_id + i)
                    .child(text("Jamo", jamo, 64, at(0, 18, 130, 80)));
    // The marks stand at x = -40, 0 and 40 along the foot of the cell, all hidden. They have no
    // ids, so they can be reached only through their cell, and their names matter for that.
    for (int m = 0; m < 3; ++m)
      cell.child(image(kMarks[m].name, kMarks[m].sprite, at(-40.0f + 40.0f * static_cast<float>(m), -42, 34, 34)).inactive());
    group.child(cell);
    cells.push_back(ref(first_cell_id + i));
  }
  // Key entries are centred at -300, 0 and 300. The icon ends at x - 70, just where the 200 wide
  // label box begins.
  for (int m = 0; m < 3; ++m) {
    const float x = -300.0f + 300.0f * static_cast<float>(m);
    group.child(image(std::string("Key_") + kMarks[m].name, kMarks[m].sprite, at(x - 90, -365, 40, 40)))
        .child(text(std::string("Key_") + kMarks[m].name + "_Label", kMarks[m].label, 40, at(x + 30, -365, 200, 60)));
  }
  // The cells' refs are in letter order, so an index into kBasicLetters is also an index into
  // them.
  return {group, cells};
}

}  // namespace

// The volumes' titles, as their books on the shelf show them.
const char* const kVolumeTitles[12] = {"동물 얼굴", "옷 입히기", "세균 닦기",  "색칠하기",  "먹이 주기",   "동물 찾기",
                                       "친구 꾸미기", "우리 가족", "인사하기", "누구일까?", "모양 맞추기", "자동차 꾸미기"};

// Records stand on the left and settings on the right. One controller, id 20, serves both panels,
// and the sliders and caption faces reach it by refs.
json parents_scene() {
  // 20 controller, 21 buttons controller, 22 home button, 30.. rows, 50/51 sliders, 52.. their
  // parts, 60/61 caption faces.
  json rows = json::array();
  Node records = image("Records", "Art/Shell/popup_panel", at(-400, -75, 1020, 840));
  // Rows step down by 56 from 275, so row 12 is at 275 - 616 = -341. A thirteenth, at -397 and 54
  // high, would pass the panel's lower edge at -420. The ids run from 31 to 42 and belong to the
  // Text components, which is what volumeRows refers to.
  for (int v = 1; v <= 12; ++v) {
    // Pads to two digits: "Row_01" up to "Row_12".
    const std::string nn = (v < 10 ? "0" : "") + std::to_string(v);
    records.child(Node("Row_" + nn).rect(at(0, 275 - (v - 1) * 56.0f, 920, 54))
                          .add("Text", {{"text", ""}, {"font_size", 40}, {"alignment", 3}, {"color", "#2B2D42"},
                                        {"raycast_target", false}}, 30 + v));
    rows.push_back(ref(30 + v));
  }
  // The group takes id 71 and the cells count up from 200, clear of the other ids of this scene
  // however many letters there are.
  auto [letters_grid, cells] = letters_grid_group(71, 200);
  // The rows hang directly on the panel without a group of their own, so they are reached one by
  // one through volumeRows, while the letters are switched as a whole through lettersGroup.
  records.child(tab("Records_Tab", "책별 기록", -235, click(20, "ShowRecords")))
      .child(tab("Letters_Tab", "글자 기록", 235, click(20, "ShowLetters")))
      .child(letters_grid);
  // Two faces of one switch lie in the same place and call the same method. Just one should be
  // active at a time; the scene starts with Off showing.
  Node caption_toggle = Node("Caption_Toggle").rect(at(0, -290, 240, 120))
      .child(button("On", "Art/Shell/switch_on", fill(), click(20, "ToggleCaptions")).id(60).inactive())
      .child(button("Off", "Art/Shell/switch_off", fill(), click(20, "ToggleCaptions")).id(61));
  // The slider ids are spread out: music uses 50 with parts 52 and 53, voice uses 51 with 54 and
  // 55.
  Node settings = image("Settings", "Art/Shell/popup_panel", at(560, -75, 720, 840))
      .child(text("Settings_Title", "소리와 자막", 56, at(0, 350, 640, 80)))
      .child(text("Music_Label", "음악 소리", 48, at(0, 250, 640, 70)))
      .child(level_slider("Music_Slider", 170, 50, 52, 53))
      .child(text("Voice_Label", "목소리와 효과음", 48, at(0, 60, 640, 70)))
      .child(level_slider("Voice_Slider", -20, 51, 54, 55))
      .child(text("Caption_Label", "자막", 48, at(0, -170, 640, 70)))
      .child(caption_toggle);
  // volumeTitles is written out as a JSON list in the order of volumeRows, so title 0 belongs to
  // row 1. The titles' array and the row loop both count twelve and must change together.
  Node manager = Node("Manager").tag("ObjectManager").add("Audio_Controller").add(
      "Parents_Controller",
      {{"volumeRows", rows}, {"volumeTitles", kVolumeTitles}, {"musicSlider", ref(50)}, {"voiceSlider", ref(51)}, {"captionOn", ref(60)},
       {"captionOff", ref(61)}, {"lettersGroup", ref(71)}, {"letterCells", cells},
       {"soundNameDic", {{"touch", "BtnSnd"}, {"bgm", "bgm_home"}}}},
      20);
  Node ui = canvas("Canvas")
      .child(color_image("Bg", "#E3F2FD", fill()))
      .child(text("Title", "보호자 코너", 72, at(0, 460, 800, 110)))
      .child(records)
      .child(settings);
  Node buttons = canvas("Buttons_Canvas", 5).add("UIBtn_Controll", {}, 21)
      .child(button("Home_Btn", "Art/Shell/home_button", at(-840, 440, 140, 140), click(21, "HomeBtnClickFn", {ref(22)}), 22));
  // The camera clears to the same colour as Bg, so anything Bg leaves uncovered does not stand
  // out.
  return document({camera("#E3F2FD"), event_system(), sounds({"Sound/Shell/BtnSnd", "Sound/Shell/bgm_home"}), manager,
                   ui, buttons});
}

}  // namespace scenegen
