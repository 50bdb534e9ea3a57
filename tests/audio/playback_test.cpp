/*
 * Steps the runtime by fixed frames and checks how sounds start, pause, stop, finish and give back
 * their outputs. A frame is 1/60 s, or 800 samples at 48000 a second, so positions and end frames
 * are exact numbers. Sounds are started through the controller's keys or directly on the pool,
 * AudioManager::Main(). A sound object outlives its output: an empty source means the output has
 * been given back, while the sound stays registered in the pool.
 */
#include "sound_fixture.hpp"

#include "audio/sound_commands.hpp"
#include "engine/automation/server.hpp"

namespace {

using Playback = SoundScene;

// The first sound runs 3 + 2 frames and the second only 2, so positions of 4000 and 1600 samples
// show that neither restarted or moved the other.
TEST_F(Playback, SameKeyTwiceGivesTwoIndependentOverlappingSounds) {
  auto first = play("collect");
  frames(3);
  auto second = play("collect");
  ASSERT_NE(first, second);
  EXPECT_NE(first->source.get(), second->source.get());
  EXPECT_EQ(outputs_on_pool(), 2u);
  frames(2);
  EXPECT_TRUE(first->playing());
  EXPECT_TRUE(second->playing());
  EXPECT_EQ(first->source->position(), 5u * 800u);
  EXPECT_EQ(second->source->position(), 2u * 800u);
  EXPECT_EQ(AudioManager::Main()->sounds.size(), 2u);
}

TEST_F(Playback, OneShotFinishesInTheFrameItsEndIsReachedAndCallsBackOnce) {
  struct Case {
    const char* key;
    int end_frame;  // frames of 1/60 s in the clip
  };
  // Clips of different lengths are used, so an end that is one frame early or late shows up for
  // each of them.
  for (const Case c : {Case{"bgm", 60}, Case{"Nar_Good", 30}, Case{"touch", 12}, Case{"collect", 15}}) {
    int calls = 0;
    int finished_in = -1;
    int frame = 0;
    auto sound = play(c.key, false, false, [&](Sound& s) {
      ++calls;
      finished_in = frame;
      EXPECT_TRUE(s.source) << "the output goes after the callback";
    });
    // The 30 extra frames would reveal a callback that came a second time.
    for (frame = 1; frame <= c.end_frame + 30; ++frame) {
      runtime.step(engine::kFixedStep);
      // One frame before the end the sound must still play; together with finished_in this fixes
      // the exact frame.
      if (frame == c.end_frame - 1) {
        EXPECT_TRUE(sound->playing()) << c.key;
      }
    }
    EXPECT_EQ(calls, 1) << c.key;
    EXPECT_EQ(finished_in, c.end_frame) << c.key;
    EXPECT_FALSE(sound->playing());
    EXPECT_FALSE(sound->source);
    EXPECT_EQ(sound->progress(), 0.0f);
    EXPECT_FALSE(sound->finished());
  }
  // Each of the four cases adds one sound to the pool, and finishing removes none.
  EXPECT_EQ(AudioManager::Main()->sounds.size(), 4u) << "finished sounds stay registered";
  EXPECT_EQ(outputs_on_pool(), 0u);
}

TEST_F(Playback, LoopingSoundNeverFinishesAndTakesLoopAndVolumeAtTheNextStep) {
  int calls = 0;
  auto music = AudioManager::Main()->PlayNewSoundClip(controller->Audio_List()->GetAudioClip("bgm"), "bgm", 0.3f,
                                                      true, false, [&](Sound&) { ++calls; });
  // Loop and volume given at the start are not on the output yet; the first step puts them there.
  EXPECT_FALSE(music->source->loop());
  EXPECT_FLOAT_EQ(music->source->volume(), 1.0f);
  frames(1);
  EXPECT_TRUE(music->source->loop());
  EXPECT_FLOAT_EQ(music->source->volume(), 0.3f);
  frames(200);
  EXPECT_TRUE(music->playing());
  EXPECT_EQ(calls, 0);
  // After 1 + 200 frames the output has moved 160800 samples; the clip is 48000 long, so it has
  // wrapped three times and stands at 16800.
  EXPECT_EQ(music->source->position(), (201u * 800u) % 48000u);
}

// Covers all the kinds of sound in one call. The stop decides by clip name, so a one-shot of the
// music clip is spared like the music itself, and it passes over sounds that are not playing.
TEST_F(Playback, SoundAllStopSparesMusicAndClicksByNameAndLeavesPausedOnes) {
  int finishes = 0;
  auto count = [&](Sound&) { ++finishes; };
  controller->bgmSndItem = play("bgm", true, false, count);
  controller->naSndItem = play("Nar_Good", false, false, count);
  controller->fxSndItem = play("fx_FireWork", false, false, count);
  auto click = play("touch", false, false, count);
  auto music_one_shot = play("bgm", false, false, count);
  auto paused = play("collect", false, false, count);
  // Paused before the first frame, which is why its position is still 0 at the end.
  paused->PlayOrPause(false, false);
  frames(2);

  controller->SoundAllStop();

  struct Row {
    const char* what;
    std::shared_ptr<Sound> sound;
    bool playing;
    bool has_output;
  };
  const Row rows[] = {
      {"music", controller->bgmSndItem, true, true},
      {"one-shot of the music clip", music_one_shot, true, true},
      {"click", click, true, true},
      {"narration", controller->naSndItem, false, false},
      {"effect", controller->fxSndItem, false, false},
      {"paused", paused, false, true},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.sound->playing(), r.playing) << r.what;
    EXPECT_EQ(static_cast<bool>(r.sound->source), r.has_output) << r.what;
  }
  // Stopping a sound runs its callback, so only the narration and the effect are counted.
  EXPECT_EQ(finishes, 2);
  EXPECT_TRUE(controller->naSndItem) << "slots keep their sounds";
  EXPECT_EQ(paused->source->position(), 0u) << "paused before any time passed";
}

// The clip to spare is found through the "touch" key. Without that key nothing marks BtnSnd as the
// click, and it is stopped even though the same clip plays under another key.
TEST_F(Playback, SoundAllStopWithoutATouchKeyStopsClicksToo) {
  controller->soundNameDic.erase("touch");
  auto click = play("collect");
  controller->soundNameDic["x"] = "BtnSnd";
  auto btn = play("x");
  controller->SoundAllStop();
  EXPECT_FALSE(click->playing());
  EXPECT_FALSE(btn->playing());
}

// Runs each of the three slot stops against four states of its sound, twelve combinations in all.
// Only a playing sound may be stopped and call back.
TEST_F(Playback, StopOperationsSkipEmptyFinishedAndPausedSlots) {
  struct Case {
    const char* what;
    std::function<void(SoundScene&, std::shared_ptr<Sound>&)> prepare;
    bool stopped_by_call;
    bool playing_after;
  };
  const Case cases[] = {
      {"empty slot", [](SoundScene&, std::shared_ptr<Sound>& slot) { slot.reset(); }, false, true},
      {"finished", [](SoundScene& s, std::shared_ptr<Sound>&) { s.frames(40); }, false, false},
      {"paused", [](SoundScene&, std::shared_ptr<Sound>& slot) { slot->PlayOrPause(false, false); }, false, false},
      {"playing", [](SoundScene& s, std::shared_ptr<Sound>&) { s.frames(2); }, true, false},
  };
  struct Slot {
    std::shared_ptr<Sound> Audio_Controller::*member;
    std::function<void(Audio_Controller&)> stop;
  };
  const std::vector<Slot> slots = {
      {&Audio_Controller::naSndItem, [](Audio_Controller& a) { a.NaSndStop(); }},
      {&Audio_Controller::fxSndItem, [](Audio_Controller& a) { a.FxSndStop(); }},
      {&Audio_Controller::bgmSndItem, [](Audio_Controller& a) { a.BgmSndStop(); }},
  };
  for (const auto& slot : slots) {
    for (const auto& c : cases) {
      auto calls = std::make_shared<int>(0);  // the sound outlives this iteration
      // A reference to the controller's own slot, so prepare can empty it; sound keeps a second
      // hold for the checks.
      auto& held = controller->*slot.member;
      held = play("Nar_Good", false, false, [calls](Sound&) { ++*calls; });
      auto sound = held;
      c.prepare(*this, held);
      // The finished case has already called back once during prepare, so only calls made by the
      // stop itself are counted.
      const int calls_before = *calls;
      const bool had_output = sound->source.get() != nullptr;
      slot.stop(*controller);
      EXPECT_EQ(*calls - calls_before, c.stopped_by_call ? 1 : 0) << c.what;
      // A stop gives the output back; a paused sound keeps the one it had.
      EXPECT_EQ(static_cast<bool>(sound->source), had_output && !c.stopped_by_call) << c.what;
      EXPECT_EQ(sound->playing(), c.playing_after) << c.what;
      EXPECT_EQ(held, c.what == std::string("empty slot") ? nullptr : sound) << "the slot is not cleared";
    }
  }
}

// Both ways for the interrupter to end, its natural end and an early stop, must resume the sounds
// it paused.
TEST_F(Playback, InterruptingSoundPausesOthersAndResumesThemWhenItEnds) {
  for (const bool stopped_early : {false, true}) {
    auto music = play("bgm", true);
    auto effect = play("collect");
    frames(3);
    const auto music_at = music->source->position();
    auto narration = play("Nar_Good", false, true);  // 0.5 s
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(effect->playing());
    EXPECT_EQ(narration->interruptedSounds.size(), 2u);
    frames(10);
    EXPECT_EQ(music->source->position(), music_at) << "paused in place";
    if (stopped_early) {
      controller->SndStop(narration);
    } else {
      // 10 + 20 frames are the narration's whole 0.5 s.
      frames(20);
    }
    EXPECT_FALSE(narration->source);
    EXPECT_TRUE(music->playing()) << stopped_early;
    EXPECT_TRUE(effect->playing()) << stopped_early;
    frames(1);
    EXPECT_EQ(music->source->position(), music_at + 800u) << "resumed where it stopped";
    // Both are stopped so that the second round again finds exactly two sounds to interrupt.
    controller->SndStop(music);
    controller->SndStop(effect);
  }
}

// The interrupter does not look at what happened to a sound in the meantime: its end toggles each
// one it paused, so one that was started again by hand is paused.
TEST_F(Playback, InterruptedSoundPlayingAgainIsPausedWhenTheInterrupterEnds) {
  auto music = play("bgm", true);
  auto narration = play("Nar_Good", false, true);
  EXPECT_FALSE(music->playing());
  music->PlayOrPause(true, false);
  EXPECT_TRUE(music->playing());
  frames(30);
  EXPECT_FALSE(narration->source);
  EXPECT_FALSE(music->playing()) << "the resume toggles a playing sound to paused";
}

// set_playing(true) is a toggle while the sound has an output, and a new start once it has none.
TEST_F(Playback, PlayTogglesAndAFinishedSoundReplaysOnAFreshOutput) {
  int calls = 0;
  auto fx = play("collect", false, false, [&](Sound&) { ++calls; });  // 15 frames
  frames(5);
  fx->set_playing(true);
  EXPECT_FALSE(fx->playing()) << "asking a playing sound to play pauses it";
  fx->set_playing(true);
  EXPECT_TRUE(fx->playing());
  // 5 frames of 800 samples; the pause did not move it.
  EXPECT_EQ(fx->source->position(), 4000u) << "resumes where it stopped";
  frames(10);
  EXPECT_EQ(calls, 1);
  ASSERT_FALSE(fx->source);

  // The first output was given back at the end, so this play takes a new one from position 0
  // without registering the sound again.
  fx->set_playing(true);
  ASSERT_TRUE(fx->source);
  EXPECT_TRUE(fx->playing());
  EXPECT_EQ(fx->source->position(), 0u);
  EXPECT_EQ(AudioManager::Main()->sounds.size(), 1u) << "registered once";
  frames(15);
  // The callback stays with the sound and runs again at the end of the replay.
  EXPECT_EQ(calls, 2);
}

// After 20 frames the 12-frame clip is over and its output is gone. Each call that follows must
// then do nothing, and the queries answer with their resting values.
TEST_F(Playback, SoundWithoutAnOutputIsHarmless) {
  auto fx = play("touch");
  fx->Reset();
  fx->set_mute(true);
  EXPECT_TRUE(fx->mute());
  frames(20);
  ASSERT_FALSE(fx->source);
  fx->stop();
  fx->set_mute(true);
  fx->Reset();
  // Unlike set_playing(true), this does not fetch a new output, so the sound stays silent.
  fx->PlayOrPause(true, false);
  EXPECT_FALSE(fx->playing());
  EXPECT_FALSE(fx->mute());
  EXPECT_EQ(fx->progress(), 0.0f);
  controller->SndStop(fx);
}

TEST_F(Playback, NewScenePlaysOnANewPool) {
  auto old_sound = play("bgm", true);
  AudioManager* first_pool = AudioManager::Main();
  EXPECT_EQ(first_pool->object()->name(), "AudioManager");
  // The mixer is shared by the whole process, so voices are compared before and after instead of
  // with a fixed count.
  const int voices = engine::audio::mixer().voices_in_use();
  EXPECT_GE(voices, 1);

  add_scene("Next", R"(["Sound/BtnSnd.wav"])");
  load("Next");
  EXPECT_FALSE(old_sound->source) << "the scene's outputs went with it";
  EXPECT_FALSE(old_sound->playing());
  EXPECT_EQ(engine::audio::mixer().voices_in_use(), voices - 1);
  // Loading a scene does not make a pool; the first call to Main() does, unless the scene data
  // already holds one.
  EXPECT_FALSE(AudioManager::Existing());

  Audio_Controller* next = Audio_Controller::Current();
  // The new scene has its own controller, so it needs its own key table.
  next->soundNameDic = {{"touch", "BtnSnd"}};
  auto click = next->PlayKey("touch");
  AudioManager* second_pool = AudioManager::Main();
  EXPECT_EQ(second_pool->object()->name(), "AudioManager");
  EXPECT_EQ(click->audioManager.get(), second_pool);
  EXPECT_EQ(second_pool->sounds.size(), 1u);

  add_scene("WithPool", "[]", R"(,{"id":3,"name":"Pool","components":[{"type":"AudioManager"}]})");
  load("WithPool");
  EXPECT_EQ(AudioManager::Main()->object()->name(), "Pool") << "a pool in the scene data is used";
}

// The command reports whatever the current pool holds, finished sounds included, and an empty list
// when there is no pool.
TEST_F(Playback, SoundsCommandListsTheCurrentPool) {
  app::add_sound_commands();
  auto ask = [this] { return engine::Json::parse(engine::automation::handle_line(runtime, R"({"cmd":"sounds"})")); };
  auto empty = ask();
  EXPECT_EQ(empty["ok"], true);
  EXPECT_EQ(empty["sounds"], engine::Json::array());
  EXPECT_FALSE(AudioManager::Existing()) << "asking does not create a pool";

  play("bgm", true);
  auto fx = AudioManager::Main()->PlayNewSoundClip(controller->GetClip("collect"), "CollectSnd", 0.5f, false, false,
                                                   nullptr);
  // Longer than the 15-frame clip but shorter than the music's loop, so one sound has ended and
  // one still plays. The ended one keeps its own volume of 0.5 but reports 0 for the output it no
  // longer has.
  frames(20);
  EXPECT_EQ(ask()["sounds"], engine::Json::parse(R"([
      {"name":"bgm","playing":true,"loop":true,"volume":1.0,"output_volume":1.0},
      {"name":"CollectSnd","playing":false,"loop":false,"volume":0.5,"output_volume":0.0}])"));
}

}  // namespace
