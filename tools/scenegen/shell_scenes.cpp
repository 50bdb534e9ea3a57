/*
 * Composes the shell scenes as JSON documents: each public function builds its objects, wires them
 * by id and returns the document. Small helpers make the pieces that several scenes share, such as
 * loading bars and sound toggles. The wiring is numeric: button clicks and controller fields refer
 * to the id of a component or object, so ids must be unique within a scene and change together
 * with their references. They are chosen by hand in the scene functions, while the shelf's items
 * draw theirs from a running counter. In a canvas, later children lie over earlier ones.
 */
#include "tools/scenegen/shell_scenes.hpp"

#include <algorithm>
#include <cstdio>

#include "core/volume_list.hpp"

namespace scenegen {
namespace {

std::string two(int n) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d", n);
  return t;
}

// The fill of a bar: it stretches from the left edge of an area inset `inset` pixels in its
// bar, so that it is empty at 0 and stays inside the frame.
Node bar_fill(int fill_id, float inset_x, float inset_y) {
  // The area spans its whole parent and is then made smaller by twice the inset, because its pivot
  // is in the middle: insets of 8 in a 600 x 60 bar leave 584 x 44. Fill is pinned to the area's
  // left edge with width 0, so the bar starts empty, and it lets taps through to the bar behind
  // it.
  return Node("Fill_Area").rect_json({{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"pivot", {0.5, 0.5}},
                                      {"position", {0, 0}}, {"size", {-2 * inset_x, -2 * inset_y}}})
      .child(Node("Fill").id(fill_id)
                 .rect_json({{"anchor_min", {0, 0}}, {"anchor_max", {0, 1}}, {"pivot", {0, 0.5}},
                             {"position", {0, 0}}, {"size", {0, 0}}})
                 .add("Image", {{"sprite", "Art/Shell/progress_fill.png"}, {"raycast_target", false}}));
}

// A loading bar: back image with a fill the bar's value stretches.
Node progress_bar(const std::string& name, const Rect& r, int bar_id, int fill_id) {
  // bar_id numbers the ProgressBar component while fill_id numbers the Fill object inside it; both
  // must be free in the scene.
  return image(name, "Art/Shell/progress_back", r)
      .add("ProgressBar", {{"fill_rect", ref(fill_id)}}, bar_id)
      .child(bar_fill(fill_id, 8, 8));
}

Node sound_controller() { return Node("Manager").tag("ObjectManager").add("Audio_Controller"); }

// The two faces of a sound toggle: a speaker, and a speaker struck through (shown when muted).
Node sound_faces(Node toggle, int id, int on_id, int off_id) {
  // Both faces call the same handler on component id, with no argument that tells which face was
  // tapped. Off starts inactive, which makes the unmuted face the initial picture.
  return toggle
      .child(image("On", "Art/Shell/sound_on", fill()).id(on_id)
                 .add("Button", {{"on_click", click(id, "SoundToggleChangedHandler")}}))
      .child(image("Off", "Art/Shell/sound_off", fill()).id(off_id).inactive()
                 .add("Button", {{"on_click", click(id, "SoundToggleChangedHandler")}}));
}

// The sound on/off toggle of a scene, top right; ids `id` to `id` + 2.
Node sound_toggle(int id) {
  // Takes three numbers in a row: with 60, the setting component is 60, On is 61 and Off is 62.
  return sound_faces(Node("Sound_Toggle").rect(at(840, 440, 140, 140))
                         .add("SoundToggleSetting", {{"muteBtn_On", ref(id + 1)}, {"muteBtn_Off", ref(id + 2)}}, id),
                     id, id + 1, id + 2);
}

}  // namespace

namespace {

// A background as wide as the screen and 1080 high, standing on the screen's bottom edge
// (`bottom`) or in its middle; taller screens show the camera's colour above and below.
json wide_background(bool bottom) {
  // One value serves as anchor and pivot, so the picture's own bottom edge (0) or middle (0.5)
  // lands on the same line of the parent. The anchors span the width, so width 0 means the
  // parent's full width, while the height is an absolute 1080.
  const float y = bottom ? 0.0f : 0.5f;
  return json{{"anchor_min", {0, y}}, {"anchor_max", {1, y}}, {"pivot", {0.5, y}}, {"position", {0, 0}},
              {"size", {0, 1080}}};
}

}  // namespace

json home_scene() {
  // Ids: 10.. parents, 20 manager, 30.. buttons.
  Node manager = sound_controller().add(
      "vemo_b_mat_home_ObjectManager",
      {{"menuBtn_List", {ref(31), ref(32), ref(33), ref(34), ref(35)}}, {"lettersStar", ref(36)},
       {"contentsUI_Under_Parent", ref(11)}, {"contentsUI_Over_Parent", ref(12)}, {"contentsUI_Parent", ref(13)},
       {"gaf_Parent", ref(14)}, {"bg_Parent", ref(15)},
       {"soundNameDic", {{"touch", "BtnSnd"}, {"bgm", "bgm_home"}, {"Nar_First", "na_welcome"}}}},
      20);
  // The ids 31 to 35 belong to Button components and appear in the same order in the manager's
  // menuBtn_List, so a change here needs one there too. The star, 36, is an object inside the
  // letters button, starts hidden and lets taps through.
  Node contents = Node("Contents_0").rect(fill())
      .child(image("Title", "Art/Shell/title", at(0, 330, 900, 260)))
      .child(button("TitleSong_Btn", "Art/Shell/video_button", at(-380, -60, 270, 270), click(20, "GoToTitleSong"), 31))
      .child(text("TitleSong_Label", "노래 보기", 60, at(-380, -240, 340, 90)))
      .child(button("Shelf_Btn", "Art/Shell/play_button", at(0, -60, 270, 270), click(20, "GoToMain"), 32))
      .child(text("Shelf_Label", "책 고르기", 60, at(0, -240, 340, 90)))
      .child(button("Gallery_Btn", "Art/Shell/gallery_button", at(380, -60, 270, 270), click(20, "GoToGallery"), 33))
      .child(text("Gallery_Label", "내 그림", 60, at(380, -240, 340, 90)))
      .child(button("Parents_Btn", "Art/Shell/parents_button", at(-850, 450, 110, 110), click(20, "GoToParents"), 34))
      .child(button("Letters_Btn", "Art/Letters/letters_button", at(-650, 300, 250, 250), click(20, "GoToLetters"), 35)
                 .child(Node("Letters_Star").id(36).rect(at(95, 95, 100, 100)).inactive()
                            .add("Image", {{"sprite", "Art/Shell/star.png"}, {"raycast_target", false}})))
      .child(text("Letters_Label", "글자 놀이", 56, at(-650, 130, 320, 80)))
      // The guiding bear waves from the bottom edge of every screen shape; a tap makes it hop.
      .child(Node("Bear").rect_json({{"anchor_min", {0.5, 0}}, {"anchor_max", {0.5, 0}}, {"pivot", {0.5, 0}},
                                     {"position", {0, 0}}, {"size", {260, 260}}})
                 .add("Image", json::object())
                 .add("ClipPlayer", {{"clip", "Art/Shell/bear_wave.clip.json"}, {"sequence", "wave"}})
                 .add("HopOnTap"));
  // Order matters: the dog lies behind the menu, the cat in front of it and the sound toggle on
  // top. Bg_0 first gets fill() and then a rect_json call, which replaces that rectangle whole.
  Node ui = canvas("Canvas")
      .child(Node("Bg").id(15).rect(fill()).child(
          image("Bg_0", "Art/Home/bg_home", fill()).rect_json(wide_background(true))
              .child(image("Sun", "Art/Home/sun", at(680, 290, 220, 220)))))
      .child(Node("Under").id(11).rect(fill()).child(image("Under_0", "Art/Shell/dog", at(-700, -260, 320, 380)).add("HopOnTap")))
      .child(Node("Gaf").id(14).rect(fill()).child(
          image("Gaf_0", "", at(545, 440, 170, 170)).add("ClipPlayer", {{"clip", "Art/Shell/star_spin.clip.json"}, {"sequence", "spin"}})))
      .child(Node("Contents").id(13).rect(fill()).child(contents))
      .child(Node("Over").id(12).rect(fill()).child(image("Over_0", "Art/Shell/cat", at(700, -260, 320, 380)).add("HopOnTap")))
      .child(sound_toggle(60));
  return document({camera("#BDE0FE"), event_system(),
                   sounds({"Sound/Shell/BtnSnd", "Sound/Shell/TouchSnd", "Sound/Shell/bgm_home", "Sound/Shell/na_welcome"}), manager, ui});
}

json loading_scene() {
  Node ui = canvas("Canvas")
      .child(color_image("Bg", "#FFF3D6", fill()))
      .child(image("Bear", "", at(0, 80, 360, 360)).add("ClipPlayer", {{"clip", "Art/Shell/loading_bear.clip.json"}, {"sequence", "hop"}}))
      .child(text("Wait", "잠깐만 기다려 주세요", 64, at(0, -170, 1000, 100)))
      .child(progress_bar("Bar", at(0, -300, 600, 60), 2, 3));
  Node page = Node("Loading").add("EnterLoadPage", {{"Slider", ref(2)}});
  return document({camera("#FFF3D6"), event_system(), page, ui});
}

json intro_scene() {
  // References may point forward: id 2 is given to the RawImage further down, which works here
  // because ref() just writes the number.
  Node video = Node("Video").add("MediaPlayerCtrl", {{"rawImage", ref(2)}}, 3);
  // The picture keeps its 16:9 shape; the rest of the screen shows the video's own colour.
  Node ui = canvas("Canvas")
      .child(color_image("Black", "#FFD166", fill()))
      .child(Node("VideoImage").rect(at(0, 0, 1920, 1080)).add("RawImage", {}, 2))
      .child(Node("Touch").rect(fill()).add("Image", {{"color", "#FFFFFF00"}})
                 .add("Button", {{"on_click", click(4, "TouchBtnFn")}}));
  // Id 4 is the click target of the Touch button, a full-screen image with alpha 00 that is
  // invisible but gives taps a surface anywhere on the screen.
  Node controller = Node("Intro").add("IntroVideo_Controller", {{"m_srcVideo", ref(3)}, {"rawImage", ref(2)}}, 4);
  return document({camera("#FFD166"), event_system(), sounds({"Sound/Shell/BtnSnd"}), sound_controller(), video,
                   controller, ui});
}

namespace {

// The shelf's two rows: six items each, narrower and more of them when there are more volumes.
constexpr int kShelfColumns = std::max(6, (volume_list::kCount + 1) / 2);
// The column count rounds up, so an odd volume count still fits in two rows: 13 volumes give 7
// columns and a scale of 6/7, 20 give 10 columns and 0.6, and up to 12 keep 6 columns at full
// size.
constexpr float kShelfItemScale = 6.0f / kShelfColumns;

// One volume item: the children the shelf item looks for by name.
Node book_item(int volume, int page_id, bool song_tab, int& next_id) {
  // Each item draws three ids, in the order bar, fill, item; next_id is a reference, so the
  // following item goes on from there and no two items share an id.
  const int bar_id = next_id++, fill_id = next_id++, item_id = next_id++;
  const std::string nn = two(volume);
  const int column = (volume - 1) % kShelfColumns, row = (volume - 1) / kShelfColumns;
  // Columns are centred on x = 0: with six, the centres run from -2.5 * 300 = -750 to 750, and the
  // rows lie at y = 150 and -230. With ten columns the step shrinks to 180 and the row runs from
  // -810 to 810.
  Node item = Node((song_tab ? "Song_" : "Book_") + nn)
                  .rect(at((column - (kShelfColumns - 1) / 2.0f) * 300.0f * kShelfItemScale, 150 - row * 380.0f, 240, 320))
                  .add("BookState_Controller", {}, item_id)
                  .add("BookCardTouch");
  if (kShelfItemScale < 1) item.scale(kShelfItemScale);
  // The buttons and the bar sit on the cover's lower band, below its picture; all parts but
  // the cover wait hidden for the page to set the item's state.
  item.child(image("Cover_Img", "Art/Shelf/book_" + nn, at(0, 0, 240, 320)).add("WadleBook"))
      .child(color_image("Dim_Img", "#FFFFFF99", at(0, 0, 240, 320)).inactive())
      .child(Node("Star_Img").rect(at(88, 128, 100, 100)).inactive()
                 .add("Image", {{"sprite", "Art/Shell/star.png"}, {"raycast_target", false}}))
      .child(button("Download_Btn", "Art/Shell/download_button", at(0, -108, 112, 112), click(item_id, "DownLoadBtnClick")).inactive())
      .child(button("Play_Btn", song_tab ? "Art/Shell/video_button" : "Art/Shell/play_button", at(0, -108, 112, 112),
                    click(item_id, "PlayBtnClick")).inactive())
      .child(button("X_Btn", "Art/Shell/delete_button", at(95, 135, 90, 90), click(page_id, "Delete_Book")).tag("ConX").inactive())
      .child(progress_bar("Download_Bar", at(0, -112, 210, 40), bar_id, fill_id).inactive())
      .child(color_image("Back_Img", "#FFFFFF", at(0, 0, 240, 320)));
  return item;
}

Node shelf_page(int index, int page_id, int& next_id) {
  Node items = Node("Items").id(next_id++).rect(fill());
  const int items_id = items.data()["id"].get<int>();
  for (int v = 1; v <= volume_list::kCount; ++v) items.child(book_item(v, page_id, index == 1, next_id));
  // The page component carries page_id because the trash button and the X button of every item on
  // this page send their clicks to it.
  return Node("Page_" + std::to_string(index)).rect(fill())
      .add("vemo_b_mat_Main_p01", {{"itemParent", ref(items_id)}}, page_id)
      .child(items)
      .child(button("Trash_Btn", "Art/Shell/delete_button", at(840, -440, 140, 140), click(page_id, "TrashBtn_Click")));
}

}  // namespace

json video_scene() {
  // 2 image, 3 player, 10 controller, 20 top bar, 21 back, 30 bottom bar, 31 play, 32 pause,
  // 40 seek bar, 41 its progress bar, 42/43 times, 44 sound toggle, 50 end popup.
  auto bar_rect = [](bool top, float height) {
    const float y = top ? 1.0f : 0.0f;
    return json{{"anchor_min", {0, y}}, {"anchor_max", {1, y}}, {"pivot", {0.5, y}}, {"position", {0, 0}},
                {"size", {0, height}}};
  };
  // The button and the title are anchored to the bar's top edge, and -90 puts their centres in the
  // middle of its 180 pixels. Back_Btn gets its id as an object, through id(), whereas Play_Btn
  // and Pause_Btn below number their Button components.
  Node top = Node("TopUI").id(20).rect_json(bar_rect(true, 180))
      .child(color_image("Shade", "#FFFFFFB8", fill()))
      .child(button("Back_Btn", "Art/Shell/back_button", at(-840, -90, 140, 140, 0.5f, 1.0f), click(10, "GotoMainMenu")).id(21))
      .child(text("Title", "토바린 한글 노래", 64, at(0, -90, 900, 100, 0.5f, 1.0f)));
  Node pause = button("Pause_Btn", "Art/Shell/pause_button", at(-780, 100, 140, 140, 0.5f, 0.0f),
                      click(10, "TouchPlayPauseBtn"), 32);
  // Slider and ProgressBar sit on one object and share fill 45. The insets of 8 and 6 leave a fill
  // area of 1084 x 38 in the 1100 x 50 bar.
  Node seek = image("Seek", "Art/Shell/progress_back", at(40, 100, 1100, 50, 0.5f, 0.0f))
      .add("Slider", {{"fill_rect", ref(45)}}, 40)
      .add("SeekBarPointer", {{"controller", ref(10)}})
      .add("ProgressBar", {{"fill_rect", ref(45)}}, 41)
      .child(bar_fill(45, 8, 6));
  // Built from sound_faces() because sound_toggle() would place it top right, use another
  // component and take ids 44 to 46, where 45 is already the seek bar's fill.
  Node toggle = sound_faces(
      Node("Sound_Toggle").rect(at(820, 100, 140, 140, 0.5f, 0.0f))
          .add("SoundToggleSetting_Video", {{"muteBtn_On", ref(46)}, {"muteBtn_Off", ref(47)}, {"m_srcVideo", ref(3)}}, 44),
      44, 46, 47);
  Node bottom = Node("BottomUI").id(30).rect_json(bar_rect(false, 200))
      .child(color_image("Shade", "#FFFFFFB8", fill()))
      .child(button("Play_Btn", "Art/Shell/play_button", at(-780, 100, 140, 140, 0.5f, 0.0f), click(10, "TouchPlayPauseBtn"), 31))
      .child(pause)
      .child(Node("Current").rect(at(-600, 100, 160, 60, 0.5f, 0.0f))
                 .add("Text", {{"text", "00:00"}, {"font_size", 44}, {"alignment", 4}, {"color", "#3D2C8D"}}, 42))
      .child(seek)
      .child(Node("Total").rect(at(660, 100, 160, 60, 0.5f, 0.0f))
                 .add("Text", {{"text", "00:00"}, {"font_size", 44}, {"alignment", 4}, {"color", "#3D2C8D"}}, 43))
      .child(toggle);
  Node popup = image("EndPopup", "Art/Shell/popup_panel", at(0, 0, 900, 600)).id(50)
      .child(text("Done", "다 봤어요!", 80, at(0, 140, 800, 120)))
      .child(button("Again_Btn", "Art/Shell/retry_button", at(-160, -120, 200, 200), click(10, "TouchPlayPauseBtn")))
      .child(button("Leave_Btn", "Art/Shell/back_button", at(160, -120, 200, 200), click(10, "GotoMainMenu")));
  // The tap surface comes before the bars and the popup: a tap on one of their buttons goes to the
  // button, and a tap on the free picture reaches TouchBtnFn.
  Node ui = canvas("Canvas")
      .child(color_image("Black", "#BDE0FE", fill()))
      .child(Node("VideoImage").rect(at(0, 0, 1920, 1080)).add("RawImage", {}, 2))
      .child(Node("Touch").rect(fill()).add("Image", {{"color", "#FFFFFF00"}})
                 .add("Button", {{"on_click", click(10, "TouchBtnFn")}}))
      .child(top)
      .child(bottom)
      .child(popup);
  Node controller = Node("VideoController").add(
      "Video_Controller",
      {{"m_srcVideo", ref(3)}, {"rawImage", ref(2)}, {"m_srcSlider", ref(40)}, {"enBar", ref(41)},
       {"currentTime", ref(42)}, {"totalTime", ref(43)}, {"playBtn", ref(31)}, {"pauseBtn", ref(32)}, {"topUI", ref(20)}, {"bottomUI", ref(30)},
       {"soundToggleSetting_Video", ref(44)}, {"endPopup", ref(50)}, {"backBtn", ref(21)}},
      10);
  Node video = Node("Video").add("MediaPlayerCtrl", {{"rawImage", ref(2)}}, 3);
  return document({camera("#BDE0FE"), event_system(), sounds({"Sound/Shell/BtnSnd"}), sound_controller(), video,
                   controller, ui});
}

// This document has no camera, unlike the other scenes here. Its two canvases have fixed sorting
// orders, so the loading panel at 40 covers the buttons at 30.
json container_scene() {
  // 2 bar, 3 fill, 4 loading panel, 5 scale marker, 6 buttons controller.
  Node loading = canvas("Loading_Canvas", 40).id(4)
      .child(color_image("Bg", "#FFF3D6", fill()))
      .child(image("Bear", "", at(0, 80, 360, 360)).add("ClipPlayer", {{"clip", "Art/Shell/loading_bear.clip.json"}, {"sequence", "hop"}}))
      .child(progress_bar("Bar", at(0, -300, 600, 60), 2, 3));
  Node scaled = Node("Scale").child(Node("ObjScale").id(5));
  Node root = Node("Contaner").add("Scene_Controll", {{"loading_Contaner", ref(4)}, {"objScale", ref(5)}, {"Slider", ref(2)}});
  // Each click passes a reference to the tapped Button component itself, 7 or 8, besides calling
  // the shared controller 6.
  Node buttons = canvas("Buttons_Canvas", 30).add("UIBtn_Controll", {}, 6)
      .child(button("Back_Btn", "Art/Shell/back_button", at(-840, 440, 140, 140), click(6, "BackBtnClickFn", {ref(7)}), 7))
      .child(button("Home_Btn", "Art/Shell/home_button", at(-680, 440, 140, 140), click(6, "HomeBtnClickFn", {ref(8)}), 8));
  return document({event_system(), scaled, root, buttons, loading});
}

json shelf_scene() {
  // The counter starts at 100, clear of the fixed ids below, which end at 62. With 12 volumes page
  // 0 takes 100 to 136 (one for the list, three for each item) and page 1 goes on at 137.
  int next_id = 100;
  // 20 manager, 21 cover message, 22 downloader, 30.. pages, 40.. tab buttons.
  Node manager = sound_controller().add(
      "vemo_b_mat_Main_ObjectManager",
      {{"pageParent", ref(11)}, {"bgParent", ref(12)}, {"tabBtnParent", ref(13)},
       {"m_GAFObject", {ref(14), ref(15)}}, {"tabBtnMC_List", {ref(16), ref(17)}}, {"download_dupge", ref(18)},
       {"soundNameDic", {{"touch", "BtnSnd"}, {"bgm", "bgm_shelf"}, {"recycle", "CollectSnd"}}}},
      20);
  // The argument is the tab's index and follows the order of the pages, the markers and
  // tabBtnMC_List: 0 for books, 1 for songs.
  Node tabs = Node("Tabs").id(13).rect(fill())
      .child(button("Tab_0", "Art/Shelf/tab_books", at(-210, 450, 306, 126), click(20, "TabBtn_Controll", {0})))
      .child(button("Tab_1", "Art/Shelf/tab_songs", at(210, 450, 306, 126), click(20, "TabBtn_Controll", {1})));
  Node markers = Node("Markers").rect(fill())
      .child(image("Marker_0", "Art/Shelf/tab_books_on", at(-210, 445, 360, 162)).id(16))
      .child(image("Marker_1", "Art/Shelf/tab_songs_on", at(210, 445, 360, 162)).id(17));
  Node gaf = Node("Gaf").rect(fill())
      .child(image("Gaf_0", "", at(-820, 440, 160, 160)).id(14).add("ClipPlayer", {{"clip", "Art/Shell/star_spin.clip.json"}, {"sequence", "spin"}}))
      .child(image("Gaf_1", "", at(-820, 440, 160, 160)).id(15).add("ClipPlayer", {{"clip", "Art/Shell/star_spin.clip.json"}, {"sequence", "spin"}}));
  // While a download runs: a light veil over the shelf, a hopping bear that says "wait" and a
  // big red cross at the top, clear of every shelf control, that stops the download.
  Node cover = color_image("Download_Dupge", "#FFFFFF99", fill()).id(18).inactive()
                   .child(image("Wait_Bear", "", at(0, -455, 170, 170))
                              .add("ClipPlayer", {{"clip", "Art/Shell/loading_bear.clip.json"}, {"sequence", "hop"}}))
                   .child(button("DownloadCancel_Btn", "Art/Shell/close_button", at(580, 425, 220, 220),
                                 click(22, "CancelDownload")))
                   .add("Button", {{"on_click", click(21, "DupgeMsg")}});
  // The download veil is the last child, so while it shows it lies over the tabs, pages and sound
  // toggle and takes their taps. A tap on it calls DupgeMsg, except on the cross, which is a child
  // above it. Component 21 sits on the parent, which is active while the veil, 18, starts
  // inactive.
  Node ui = canvas("Canvas")
      .child(Node("Bgs").id(12).rect(fill())
                 .child(image("Bg_0", "Art/Shelf/bg_shelf", fill()).rect_json(wide_background(false)))
                 .child(image("Bg_1", "Art/Shelf/bg_shelf", fill()).rect_json(wide_background(false))))
      .child(Node("Pages").id(11).rect(fill()).child(shelf_page(0, 30, next_id)).child(shelf_page(1, 31, next_id)))
      .child(tabs)
      .child(markers)
      .child(gaf)
      .child(button("Close_Btn", "Art/Shell/back_button", at(-840, -440, 140, 140), click(20, "CloseBtn_Fn")))
      .child(sound_toggle(60))
      .child(Node("Dupge_Message").rect(fill()).add("DupgeMessage", {{"download_dupge", ref(18)}}, 21).child(cover));
  Node downloader = Node("AssetBundle_Manager").tag("AssetBundle_Manager").add("AssetBundle_Manager", {}, 22);
  return document({camera("#FFF1E6"), event_system(),
                   sounds({"Sound/Shell/BtnSnd", "Sound/Shell/bgm_shelf", "Sound/Shell/CollectSnd"}), manager,
                   downloader, ui});
}

}  // namespace scenegen
