#include "app_driver.hpp"

namespace {

// The app with the sample volume's title page open: its music and narration start there.
class SampleTitle {
 public:
  explicit SampleTitle(App& app) : app_(app) {}
  void set(const char* method, const Json& value) {
    app_.ok({{"cmd", "call"}, {"path", "DataManager"}, {"component", "DataManager"}, {"method", method},
             {"args", Json::array({value})}});
  }
  void open() {
    app_.tap("Page_0/Items/Book_01/Play_Btn");
    app_.run_until_scene("vemo_b_kor_Contaner");
  }
  // The first playing sound whose name starts with `prefix`, or null.
  Json playing(const std::string& prefix) {
    const Json reply = app_.ok({{"cmd", "sounds"}});
    for (const auto& s : reply["sounds"])
      if (s["name"].get<std::string>().rfind(prefix, 0) == 0 && s["playing"].get<bool>()) return s;
    return nullptr;
  }
  // The sound once it plays, read a frame later (the pool hands volumes on at its step).
  Json until_playing(const std::string& prefix) {
    for (int i = 0; i < 600; ++i) {
      if (!playing(prefix).is_null()) {
        app_.step(1);
        return playing(prefix);
      }
      app_.step(1);
    }
    return nullptr;
  }
  // Steps until no narration plays (at most `frames`); false on time-out.
  bool until_quiet(int frames = 1200) {
    for (int i = 0; i < frames; ++i, app_.step(1))
      if (playing("Nar_").is_null()) return true;
    return false;
  }
  bool band_shown() { return app_.active("CaptionCanvas/Caption_Band"); }
  std::string caption() {
    return app_.ok({{"cmd", "get"}, {"path", "Caption_Band/Caption_Text"}, {"component", "Text"}, {"field", "text"}})
        ["value"].get<std::string>();
  }

 private:
  App& app_;
};

// Under a narration the music steps back by 8 dB (within 0.15 s), and comes back (within
// 0.6 s, after 0.4 s of quiet) once the narration has ended, by small steps a frame.
constexpr float kDucked = 0.398107f;  // -8 dB
constexpr int kDuckFrames = 10;
constexpr int kBackFrames = 24 + 37;

TEST_F(E2E, MusicAndVoiceLevelsReachTheOutputsAndTheMusicDucksUnderTheNarration) {
  struct Case {
    float music, voice;
  };
  const Case cases[] = {{0.0f, 1.0f}, {0.5f, 0.25f}, {1.0f, 0.0f}};
  LocalService service(dir);
  int launch = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("music " + std::to_string(c.music) + " voice " + std::to_string(c.voice));
    App app(dir / ("data" + std::to_string(++launch)), {"--service-url", service.url()});
    app.to_shelf();
    SampleTitle title(app);
    title.set("SaveMusicVolume_PP", c.music);
    title.set("SaveVoiceVolume_PP", c.voice);
    title.open();
    const Json narration = title.until_playing("Nar_Title_01");
    ASSERT_FALSE(narration.is_null());
    EXPECT_FLOAT_EQ(narration["volume"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(narration["output_volume"].get<float>(), c.voice);
    app.step(kDuckFrames);
    const Json music = title.playing("BGM_01");
    ASSERT_FALSE(music.is_null());
    EXPECT_FLOAT_EQ(music["volume"].get<float>(), 1.0f);
    EXPECT_NEAR(music["output_volume"].get<float>(), c.music * kDucked, 1e-4) << "ducked while the narration plays";

    // The title's lines follow one another without the music coming up between them; after
    // the last it comes back by small steps.
    float level = music["output_volume"].get<float>();
    int frames = 0;
    for (; frames < 1800 && !title.playing("Nar_").is_null(); ++frames, app.step(1))
      ASSERT_NEAR(title.playing("BGM_01")["output_volume"].get<float>(), c.music * kDucked, 1e-4);
    ASSERT_LT(frames, 1800);
    for (int i = 0; i < kBackFrames + 2; ++i) {
      app.step(1);
      const float now = title.playing("BGM_01")["output_volume"].get<float>();
      EXPECT_GE(now, level - 1e-6f);
      EXPECT_LE(now, level * 1.12f + 1e-6f) << "at most 1 dB a frame";
      level = now;
    }
    EXPECT_FLOAT_EQ(level, c.music) << "back at its level after the narration";
    EXPECT_EQ(app.quit(), 0);

    // The next start plays at the stored levels.
    App again(dir / ("data" + std::to_string(launch)), {"--service-url", service.url()});
    again.to_shelf();
    SampleTitle title2(again);
    title2.open();
    EXPECT_FLOAT_EQ(title2.until_playing("Nar_Title_01")["output_volume"].get<float>(), c.voice);
    ASSERT_TRUE(title2.until_quiet());
    again.step(kBackFrames + 2);
    EXPECT_FLOAT_EQ(title2.playing("BGM_01")["output_volume"].get<float>(), c.music);
    EXPECT_EQ(again.quit(), 0);
  }
}

TEST_F(E2E, CaptionsShowTheNarrationsWordsWhileItPlays) {
  LocalService service(dir);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "captions on" : "captions off");
    App app(dir / (on ? "on" : "off"), {"--service-url", service.url()});
    app.to_shelf();
    SampleTitle title(app);
    title.set("SaveIsCaption_PP", on);
    title.open();
    ASSERT_FALSE(title.until_playing("Nar_Title_01_01").is_null());
    app.step(1);
    // With captions off the narration plays all the same, and the band must stay hidden.
    EXPECT_EQ(title.band_shown(), on);
    if (on) {
      EXPECT_EQ(title.caption(), "동물 친구들의 얼굴을 완성해 볼까요?");
    }
    // The second title line follows with its own words; once no narration plays the band goes.
    const Json second = title.until_playing("Nar_Title_01_02");
    ASSERT_FALSE(second.is_null());
    app.step(1);
    EXPECT_EQ(title.band_shown(), on);
    if (on) {
      EXPECT_EQ(title.caption(), "눈, 코, 귀!");
    }
    int frames = 0;
    // The prefix "Nar_" covers any narration, so the loop ends at the first frame with none
    // playing. Reaching 1200 means one never stopped, and the band check after it would say
    // nothing.
    for (; frames < 1200 && !title.playing("Nar_").is_null(); ++frames) app.step(1);
    ASSERT_LT(frames, 1200);
    app.step(1);
    EXPECT_FALSE(title.band_shown());
    EXPECT_EQ(app.quit(), 0);
  }
}

}  // namespace
