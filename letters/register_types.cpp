/*
 * Enters the corner's six component types in the engine's registry, tying string names to member
 * pointers for fields and methods. Each type is a separate chain of calls, and none uses the
 * result of another. The names are plain literals that the compiler does not compare with the
 * members, so renaming a member does not rename its entry.
 */
#include "letters/register_types.hpp"

#include "engine/core/registry.hpp"
#include "letters/letter_hear_play.hpp"
#include "letters/letter_part.hpp"
#include "letters/letter_trace_play.hpp"
#include "letters/letters_controller.hpp"
#include "letters/syllable_builder.hpp"
#include "letters/trace_board.hpp"

namespace letters {

void register_types(engine::TypeRegistry& registry) {
  // audioCon is left out because start looks it up by tag, and audioList because InitSoundPlay
  // waits for it. Say, SayClip and Effect are not listed either; the plays call them directly from
  // C++.
  registry.add<Letters_Controller>("Letters_Controller")
      .field("menuPanel", &Letters_Controller::menuPanel)
      .field("hearPanel", &Letters_Controller::hearPanel)
      .field("buildPanel", &Letters_Controller::buildPanel)
      .field("tracePanel", &Letters_Controller::tracePanel)
      .field("soundNameDic", &Letters_Controller::soundNameDic)
      .method("OpenHear", &Letters_Controller::OpenHear)
      .method("OpenBuild", &Letters_Controller::OpenBuild)
      .method("OpenTrace", &Letters_Controller::OpenTrace)
      .method("Back", &Letters_Controller::Back)
      .method("InMenu", &Letters_Controller::InMenu);
  registry.add<LetterHearPlay>("LetterHearPlay")
      .field("controller", &LetterHearPlay::controller)
      .field("pages", &LetterHearPlay::pages)
      .field("wordPictures", &LetterHearPlay::wordPictures)
      .field("prevBtn", &LetterHearPlay::prevBtn)
      .field("nextBtn", &LetterHearPlay::nextBtn)
      .method("Touch", &LetterHearPlay::Touch)
      .method("NextPage", &LetterHearPlay::NextPage)
      .method("PrevPage", &LetterHearPlay::PrevPage)
      .method("Page", &LetterHearPlay::Page);
  // slots and slotLetters are parallel lists in the order initial, vowel, final. Drop has no
  // entry, as LetterPart calls it directly when a drag ends.
  registry.add<SyllableBuilder>("SyllableBuilder")
      .field("controller", &SyllableBuilder::controller)
      .field("slots", &SyllableBuilder::slots)
      .field("slotLetters", &SyllableBuilder::slotLetters)
      .field("syllableText", &SyllableBuilder::syllableText)
      .method("Tap", &SyllableBuilder::Tap)
      .method("ClearSlot", &SyllableBuilder::ClearSlot)
      .method("Clear", &SyllableBuilder::Clear)
      .method("Syllable", &SyllableBuilder::Syllable);
  // The click and drag handlers override engine interfaces and are reached as virtual functions,
  // so they have no entries here.
  registry.add<LetterPart>("LetterPart")
      .field("builder", &LetterPart::builder)
      .field("letter", &LetterPart::letter);
  // rules has no entry, so the defaults in TraceRules apply unless C++ code sets others: tolerance
  // 12, end reach 15, coverage 0.8. OnTrace is not listed either.
  registry.add<LetterTracePlay>("LetterTracePlay")
      .field("controller", &LetterTracePlay::controller)
      .field("picker", &LetterTracePlay::picker)
      .field("pages", &LetterTracePlay::pages)
      .field("prevBtn", &LetterTracePlay::prevBtn)
      .field("nextBtn", &LetterTracePlay::nextBtn)
      .field("board", &LetterTracePlay::board)
      .field("strokes", &LetterTracePlay::strokes)
      .field("traceDone", &LetterTracePlay::traceDone)
      .method("Choose", &LetterTracePlay::Choose)
      .method("BackToPicker", &LetterTracePlay::BackToPicker)
      .method("NextPage", &LetterTracePlay::NextPage)
      .method("PrevPage", &LetterTracePlay::PrevPage)
      .method("Letter", &LetterTracePlay::Letter)
      .method("NextStroke", &LetterTracePlay::NextStroke);
  registry.add<TraceBoard>("TraceBoard").field("play", &TraceBoard::play);
}

}  // namespace letters
