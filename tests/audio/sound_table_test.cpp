/*
 * Exercises the table behind a scene's sounds: how the clip list is built, what a failed lookup
 * does, and how the caller goes on after it. Audio_Controller turns a key into a clip name,
 * AudioList turns the name into a clip, and AudioManager plays it and registers it in its sounds.
 * A failed lookup is logged and throws SoundLookupError before anything is registered, whereas a
 * touch made before the list exists is silent and still runs its follow-up.
 */
#include "audio/sound_then.hpp"
#include "sound_fixture.hpp"

namespace {

using SoundTable = SoundScene;

TEST_F(SoundTable, ListIsBuiltFromItsNonEmptyEntriesAndCountsEmptyOnes) {
  AudioList* list = controller->Audio_List();
  ASSERT_TRUE(list);
  // GetLenth counts empty slots as well, while audioiItems holds the clips alone: six entries with
  // one empty leave five.
  EXPECT_EQ(list->GetLenth(), 6);
  EXPECT_EQ(list->audioiItems.size(), 5u);
  EXPECT_EQ(list->GetAudioClip("FireWork")->name(), "FireWork");
  EXPECT_NEAR(list->GetAudioClip("bgm")->length(), 1.0, 0.002) << "callers schedule by the clip length";

  struct Case {
    const char* clips;
    int length;
  };
  for (const Case c : {Case{"[null,null,null]", 3}, Case{"[]", 0}, Case{R"([null,"Sound/bgm.ogg"])", 2}}) {
    auto holder = engine::Object::create("List");
    auto* other = holder->add_component<AudioList>();
    engine::ReadContext ctx;
    ctx.resources = &runtime.resources();
    // The list is filled through its registered field reader, with ctx.resources there to turn a
    // path such as "Sound/bgm.ogg" into a clip.
    engine::TypeRegistry::global().find("AudioList")->field("audioClip")->read(*other, engine::Json::parse(c.clips), ctx);
    EXPECT_EQ(other->GetLenth(), c.length) << c.clips;
  }
}

TEST_F(SoundTable, SecondClipOfOneNameStopsTheListThere) {
  // The log position is taken before the load, so the search below sees just the lines written
  // from here on.
  const auto start = engine::log::record_size();
  // Folder and extension are not part of a clip's name, so the second and third entries are both
  // "bgm". Building stops at the third: BtnSnd and the first bgm remain, which makes 2, and
  // Nar_Good behind them is not found.
  add_scene("Dup", R"(["Sound/BtnSnd.wav","Sound/bgm.ogg","Other/bgm.wav","Sound/Nar_Good.ogg"])");
  load("Dup");
  AudioList* list = Audio_Controller::Current()->Audio_List();
  EXPECT_TRUE(engine::log::record_contains_since(start, "a second clip named 'bgm'"));
  EXPECT_EQ(list->audioiItems.size(), 2u);
  EXPECT_NEAR(list->GetAudioClip("bgm")->length(), 1.0, 0.002) << "the first one stays";
  EXPECT_THROW(list->GetAudioClip("Nar_Good"), SoundLookupError);
}

TEST_F(SoundTable, FailedLookupsAreLoggedAndPlayNothing) {
  struct Case {
    const char* what;
    std::function<void(SoundScene&)> call;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown key", [](SoundScene& s) { s.controller->PlayKey("no_such_key"); }, "no sound key 'no_such_key'"},
      {"clip name not in the list", [](SoundScene& s) { s.controller->PlayKey("ghost"); }, "no clip named 'NoSuchClip'"},
      {"list lookup", [](SoundScene& s) { s.controller->Audio_List()->GetAudioClip("Nope"); }, "no clip named 'Nope'"},
      {"entry without a clip",
       [](SoundScene& s) {
         // The name exists but its clip is null. GetAudioClip returns that null without throwing,
         // and the failure comes when AudioManager is asked to play it.
         s.controller->Audio_List()->audioiItems["Emptied"] = nullptr;
         EXPECT_FALSE(s.controller->Audio_List()->GetAudioClip("Emptied"));
         AudioManager::Main()->PlayNewSoundClip(s.controller->Audio_List()->GetAudioClip("Emptied"), "Emptied", 1,
                                                false, false, nullptr);
       },
       "Couldn't find AudioClip with name 'Emptied'. Are you sure the file is in a folder named 'Resources'?"},
      {"missing built-in resource",
       [](SoundScene&) { AudioManager::Main()->PlayNewSound("Sound/Absent", 1, false, false, nullptr); },
       "Couldn't find AudioClip with name 'Sound/Absent'. Are you sure the file is in a folder named 'Resources'?"},
  };
  for (const auto& c : cases) {
    // Comparing the count before and after shows that the throw comes before a sound is
    // registered.
    const std::size_t sounds_before = AudioManager::Main()->sounds.size();
    const auto start = engine::log::record_size();
    EXPECT_THROW(c.call(*this), SoundLookupError) << c.what;
    EXPECT_TRUE(engine::log::record_contains_since(start, c.logged)) << c.what;
    EXPECT_EQ(AudioManager::Main()->sounds.size(), sounds_before) << c.what << ": nothing registered";
  }
}

// A tap in a scene's first frames, before its list was taken: under every rule nothing plays,
// nothing is logged as a fault, and the tap's follow-up still runs as after a silent clip.
TEST_F(SoundTable, ATouchBeforeTheClipListIsThereActsSilently) {
  auto* owner = engine::Object::spawn("Button")->add_component<engine::Component>();
  for (const OnMissingSound rule : {OnMissingSound::RunAnyway, OnMissingSound::Drop, OnMissingSound::Throw}) {
    SCOPED_TRACE(static_cast<int>(rule));
    const auto start = engine::log::record_size();
    const std::size_t sounds_before = AudioManager::Main()->sounds.size();
    bool acted = false;
    // The null second argument is the list that is not there yet, while "touch" is a key the table
    // knows. No sound starts, so null comes back under each of the three rules, Throw included.
    EXPECT_EQ(PlayThen(*owner, nullptr, controller->soundNameDic, "touch", [&] { acted = true; }, 0, kNaSoundDelayCall, rule),
              nullptr);
    // The follow-up is checked after two frames, so it need not run inside the call itself.
    frames(2);
    EXPECT_TRUE(acted);
    EXPECT_EQ(AudioManager::Main()->sounds.size(), sounds_before);
    for (const auto& line : engine::log::record_since(start)) EXPECT_NE(line.level, engine::log::Level::error) << line.text;
  }
  // A key the scene's table lacks is still a slip to report.
  const auto start = engine::log::record_size();
  // The list is null here as well, yet the unknown key still throws: an absent list does not
  // excuse a key that is not in the table.
  EXPECT_THROW(PlayThen(*owner, nullptr, controller->soundNameDic, "typo", [] {}, 0, kNaSoundDelayCall,
                        OnMissingSound::Throw),
               SoundLookupError);
  EXPECT_TRUE(engine::log::record_contains_since(start, "sound key 'typo' is not in this scene's table"));
}

// A page that plays an unknown key and would then do more.
class CarelessPage : public engine::Component {
 public:
  int updates = 0;
  bool went_on = false;

 protected:
  void update() override {
    // Counted before the failing call, with went_on set after it, so the two together show where
    // the step was cut off.
    ++updates;
    Audio_Controller::Current()->PlayKey("typo");
    went_on = true;
  }
};

TEST_F(SoundTable, FailedLookupEndsTheCallersStepAndTheAppGoesOn) {
  auto* page = engine::Object::spawn("Page")->add_component<CarelessPage>();
  frames(3);
  // Three frames give three updates: the exception ends one update at a time, and the component is
  // still called in the next frame.
  EXPECT_EQ(page->updates, 3);
  EXPECT_FALSE(page->went_on);
  EXPECT_TRUE(AudioManager::Main()->sounds.empty());
}

TEST_F(SoundTable, BuiltInByNameAndPlayByKeyUseTheClipName) {
  // A built-in sound keeps the whole resource path as its name, unlike one played by key, which
  // carries its clip's name.
  auto by_name = AudioManager::Main()->PlayNewSound("Sound/FireWork", 0.5f, false, false, nullptr);
  EXPECT_EQ(by_name->name, "Sound/FireWork");
  EXPECT_TRUE(by_name->playing());
  auto by_key = controller->PlayKey("collect");
  EXPECT_EQ(by_key->name, "CollectSnd") << "the clip name, not the key";
  EXPECT_EQ(by_key->volume, 1.0f);
  EXPECT_FALSE(by_key->loop);
  EXPECT_FALSE(by_key->interrupts);
}

TEST_F(SoundTable, RegisteredTypesAndMethods) {
  auto& registry = engine::TypeRegistry::global();
  for (const char* name : {"AudioList", "Audio_Controller", "AudioManager"}) {
    ASSERT_TRUE(registry.find(name)) << name;
    EXPECT_TRUE(registry.find(name)->creatable()) << name;
  }
  for (const char* method : {"SoundAllStop", "NaSndStop", "FxSndStop", "BgmSndStop"}) {
    EXPECT_TRUE(registry.find("Audio_Controller")->method(method)) << method;
  }
  auto narration = play("Nar_Good");
  // NaSndStop works on the sound held in naSndItem, so the narration has to be put there first.
  // Stopping also clears the item's source.
  controller->naSndItem = narration;
  engine::ReadContext ctx;
  engine::call_method(*controller, "NaSndStop", engine::Json::array(), ctx);
  EXPECT_FALSE(narration->playing());
  EXPECT_FALSE(narration->source);
}

}  // namespace
