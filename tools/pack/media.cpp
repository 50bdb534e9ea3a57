/*
 * Renders narrations, effects, music and videos from manifest items by running espeak-ng, sox and
 * ffmpeg. The make_ functions build their steps as files in tmp and touch the output path last,
 * through replace_into. Sounds pass through write_at_loudness on the way, while a video takes its
 * tune straight from render_tune. The names in tmp are fixed, so items made at the same time need
 * separate tmp directories.
 */
#include "tools/pack/media.hpp"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/pack/espeak_input.hpp"
#include "tools/pack/loudness.hpp"
#include "tools/pack/process.hpp"
#include "tools/pack/pronunciation.hpp"

namespace tobarin::pack {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The narrator: espeak-ng's Korean with a female variant, a little lower than its default and
// slow enough for a child (about 3.5 syllables a second), then warmed by sox: rumble off, a
// little body at 250 Hz, the nasal band at 3.3 kHz and the hiss of the bursts softened.
constexpr const char* kVoice = "ko+f4";
// Speed and pitch are defaults that an item can override.
constexpr int kVoiceSpeed = 145;
constexpr int kVoicePitch = 50;
constexpr const char* kWarmth[] = {"highpass", "90",   "equalizer", "250", "1.0q", "+2", "equalizer",
                                   "3300",     "1.2q", "-3",        "treble", "-4", "7000"};

// Edges of a sound: silence under -50 dBFS cut from both ends, 10 ms in and 20 ms out faded,
// then a short lead (10 ms) and tail (30 ms) of silence.
void add_edge_trim(std::vector<std::string>& sox) {
  // Reversed, the tail's fade is a fade-in (sox knows no length after "silence").
  for (const char* a : {"silence", "1", "0.005", "-50d", "reverse", "silence", "1", "0.005", "-50d", "fade", "h",
                        "0.02", "reverse", "fade", "h", "0.01", "pad", "0.01", "0.03"})
    sox.emplace_back(a);
}

// Six fixed decimals keep exponents out of the arguments and lengths true to a microsecond: a beat
// at tempo 90 is "0.666667".
std::string num(double v) {
  std::ostringstream s;
  s.precision(6);
  s << std::fixed << v;
  return s.str();
}

// The rename puts the finished file in place in one step. It cannot cross file systems, so tmp and
// the output have to be on the same one.
void replace_into(const fs::path& tmp_file, const fs::path& out) {
  fs::create_directories(out.parent_path());
  fs::rename(tmp_file, out);
}

std::vector<std::string> split_words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// One voice of a tune as a WAV of exactly notes × beat seconds.
fs::path render_voice(const std::vector<std::string>& notes, double beat, const std::string& wave, double volume,
                      const fs::path& tmp, const std::string& tag) {
  // The notes are rendered to separate files, which sox then joins in the order they are listed.
  std::vector<std::string> concat = sox_command();
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const fs::path part = tmp / (tag + "_" + std::to_string(i) + ".wav");
    const bool rest = notes[i] == "-";
    // "-" is not a note name and note_frequency would throw on it. A rest is still rendered for a
    // full beat at volume 0, which keeps the voices in step.
    const double f = rest ? 0 : note_frequency(notes[i]);
    // Short fades at both ends: every note starts and ends at zero, so the loop joins cleanly.
    auto note = sox_command();
    note.insert(note.end(), {"-n", "-r", "44100", "-c", "1", "-b", "16", part.string(), "synth", num(beat),
                             rest ? "sine" : wave, num(f), "fade", "t", "0.008", num(beat), "0.03", "vol",
                             num(rest ? 0 : volume)});
    run_program(note);
    concat.push_back(part.string());
  }
  const fs::path voice = tmp / (tag + ".wav");
  concat.push_back(voice.string());
  run_program(concat);
  return voice;
}

// Returns a WAV in tmp holding the melody, mixed with the bass if there is one. At tempo 120 a
// beat is 0.5 s, so eight notes last 4 s.
fs::path render_tune(const json& item, const fs::path& tmp) {
  const double tempo = item.value("tempo", 120.0);
  if (tempo <= 0) throw std::runtime_error("tempo must be positive");
  const double beat = 60.0 / tempo;
  const auto melody = split_words(item.at("notes").get<std::string>());
  if (melody.empty()) throw std::runtime_error("a tune needs notes");
  const fs::path lead = render_voice(melody, beat, item.value("wave", std::string("triangle")), 0.5, tmp, "lead");
  if (!item.contains("bass")) return lead;
  auto bass = split_words(item["bass"].get<std::string>());
  // With equal counts the two voices have the same length, and the mix ends with the melody.
  if (bass.size() != melody.size()) throw std::runtime_error("bass and notes must have the same number of beats");
  const fs::path low = render_voice(bass, beat, "sine", 0.45, tmp, "bass");
  const fs::path mixed = tmp / "tune.wav";
  auto mix = sox_command();
  mix.insert(mix.end(), {"-m", lead.string(), low.string(), mixed.string()});
  run_program(mix);
  return mixed;
}

void write_text(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string hex_colour(const std::string& c) {
  // "#RRGGBB" → "0xRRGGBB" for ffmpeg.
  if (c.size() < 7 || c[0] != '#') throw std::runtime_error("bad colour \"" + c + "\"");
  // Takes the six digits and drops anything after them, such as an alpha value.
  return "0x" + c.substr(1, 6);
}

}  // namespace

// Reads a capital letter, an optional # or b and one octave digit from 0 to 8, and gives the
// equal-tempered pitch with A4 at 440 Hz.
double note_frequency(const std::string& name) {
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note \"" + name + "\"");
  int semitone = steps[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  // The digit must be the last character. The length is compared first, so a name like "A#" fails
  // before a digit is looked for.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') throw std::runtime_error("bad note \"" + name + "\"");
  const int octave = name[i] - '0';
  // A4 gives 5 * 12 + 9 = 69, hence 440 Hz, and C4 gives 60, about 261.6 Hz. Cb4 gives 59, the
  // same as B3, so a flat may cross into the octave below.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Depends on the text alone: spellings with the same pronunciation give the same string, and
// speed, pitch and loudness have no part in it.
std::string narration_speech(const json& item) {
  // Bump the tag when espeak_input mends the voice's phonemes differently.
  return "mended-1:" + standard_pronunciation(item.value("text", std::string()));
}

void make_narration(const json& item, const fs::path& out, const fs::path& tmp) {
  const std::string text = item.at("text").get<std::string>();
  if (text.empty()) throw std::runtime_error("narration without text");
  // The "--" in the command ends the options, so speech that begins with a dash is not taken for
  // one.
  const fs::path voice = tmp / "voice.wav";
  // Said as pronounced; the written text stays the caption.
  run_program({"espeak-ng", "-v", kVoice, "-s", std::to_string(item.value("speed", kVoiceSpeed)), "-p",
               std::to_string(item.value("pitch", kVoicePitch)), "-w", voice.string(), "--", espeak_input(text)});
  const fs::path shaped = tmp / "shaped.wav";
  std::vector<std::string> cmd = sox_command();
  cmd.insert(cmd.end(), {voice.string(), "-r", "44100", "-c", "1", shaped.string()});
  // sox runs effects in the order given, so the edges are trimmed on the filtered sound, after the
  // rumble is gone.
  cmd.insert(cmd.end(), std::begin(kWarmth), std::end(kWarmth));
  add_edge_trim(cmd);
  run_program(cmd);
  const fs::path encoded = tmp / "out.ogg";
  // The words go with the sound, for captions.
  write_at_loudness(shaped, encoded, item.value("loudness", kNarrationLufs), tmp, text);
  replace_into(encoded, out);
}

// Renders the tones one by one, joins them, trims the outer edges and encodes the result at the
// effects' loudness.
void make_effect(const json& item, const fs::path& out, const fs::path& tmp) {
  const double volume = item.value("volume", 0.6);
  std::vector<std::string> concat = sox_command();
  int i = 0;
  for (const auto& tone : item.at("tones")) {
    const fs::path part = tmp / ("tone_" + std::to_string(i++) + ".wav");
    const double length = tone.at("length").get<double>();
    std::vector<std::string> cmd = sox_command();
    cmd.insert(cmd.end(), {"-n", "-r", "44100", "-c", "1", "-b", "16", part.string(), "synth", num(length),
                           tone.value("wave", std::string("sine"))});
    // A tone with "to" glides: from 440 to 880 is passed as "440.000000:880.000000", which sox
    // reads as a linear sweep.
    if (tone.contains("to")) {
      cmd.push_back(num(tone.at("freq").get<double>()) + ":" + num(tone["to"].get<double>()));
    } else {
      cmd.push_back(num(tone.at("freq").get<double>()));
    }
    for (const char* a : {"fade", "t", "0.005"}) cmd.emplace_back(a);
    cmd.push_back(num(length));
    // The fade-out is 50 ms, but at most half the tone: a tone of 0.06 s fades over 0.03 s.
    cmd.push_back(num(std::min(0.05, length / 2)));
    cmd.push_back("vol");
    // A rest keeps its length in silence. It still needs a "freq", since that is read above with
    // at().
    cmd.push_back(num(tone.value("rest", false) ? 0.0 : volume));
    run_program(cmd);
    concat.push_back(part.string());
  }
  if (i == 0) throw std::runtime_error("an effect needs tones");
  const fs::path joined = tmp / "joined.wav";
  concat.push_back(joined.string());
  // Trimming the joined sound cuts silence at its start and end, while rests between tones stay.
  add_edge_trim(concat);
  run_program(concat);
  const fs::path encoded = tmp / "out.ogg";
  write_at_loudness(joined, encoded, item.value("loudness", kEffectLufs), tmp);
  replace_into(encoded, out);
}

void make_music(const json& item, const fs::path& out, const fs::path& tmp) {
  const fs::path tune = render_tune(item, tmp);
  const fs::path stereo = tmp / "stereo.wav";
  // The channels are doubled before measuring because kMusicLufs is meant for a stereo file; the
  // same signal in two channels reads about 3 LU louder than in one. No edges are trimmed, as that
  // would shorten the loop.
  auto widen = sox_command();
  widen.insert(widen.end(), {tune.string(), "-c", "2", stereo.string()});
  run_program(widen);
  const fs::path encoded = tmp / "out.ogg";
  // Gain only: the length stays whole beats, so the loop keeps its time.
  write_at_loudness(stereo, encoded, item.value("loudness", kMusicLufs), tmp);
  replace_into(encoded, out);
}

// Composes the video in one ffmpeg run. Input 0 is the plain background, input 1 the tune and
// input 2 the picture if there is one; the graph and the audio mapping refer to them by these
// numbers, so their order must stay.
void make_video(const json& item, const fs::path& out, const fs::path& tmp, const fs::path& picture, const Fonts& fonts) {
  const double seconds = item.at("seconds").get<double>();
  // Width and height have to be even, as H.264 in yuv420p halves both for colour.
  const int w = item.at("size").at(0).get<int>(), h = item.at("size").at(1).get<int>();
  const fs::path tune = render_tune(item.at("tune"), tmp);

  std::vector<std::string> cmd{"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                               "color=c=" + hex_colour(item.value("background", std::string("#FFFFFF"))) + ":s=" +
                                   std::to_string(w) + "x" + std::to_string(h) + ":r=25:d=" + num(seconds),
                               "-stream_loop", "-1", "-i", tune.string()};
  // A layer reads the label [vN] and writes [vN+1], with stage holding the latest. The null filter
  // supplies v0 even when nothing is drawn: a picture and two captions end at v3, a bare
  // background at v0.
  std::string graph = "[0:v]null[v0]";
  int stage = 0;
  if (!picture.empty()) {
    cmd.insert(cmd.end(), {"-loop", "1", "-i", picture.string()});
    // At a height of 720 the picture sits 72 pixels above the middle and bobs 24 pixels up and
    // down once a second. It is looped without end, so shortest=1 lets the background's length
    // decide.
    graph += ";[v0][2:v]overlay=x=(W-w)/2:y=(H-h)/2-" + std::to_string(h / 10) + "+" + std::to_string(h / 30) +
             "*sin(2*PI*t):shortest=1[v1]";
    stage = 1;
  }
  int caption = 0;
  for (const auto& c : item.value("captions", json::array())) {
    // Going through a file keeps the words out of the filter graph, where quotes, colons and
    // commas have a meaning.
    const fs::path file = tmp / ("caption_" + std::to_string(caption) + ".txt");
    write_text(file, c.at("text").get<std::string>());
    const std::string from = num(c.at("from").get<double>()), to = num(c.at("to").get<double>());
    // At a height of 720 the letters are 80 pixels high and end 180 pixels above the bottom edge.
    // The caption shows from "from" to "to", both included.
    graph += ";[v" + std::to_string(stage) + "]drawtext=fontfile=" + fonts.text.string() + ":textfile=" + file.string() +
             ":fontsize=" + std::to_string(h / 9) + ":fontcolor=" +
             hex_colour(item.value("caption_color", std::string("#333333"))) +
             ":borderw=3:bordercolor=white:x=(w-tw)/2:y=h-th-" + std::to_string(h / 4) + ":enable='between(t," + from +
             "," + to + ")'[v" + std::to_string(stage + 1) + "]";
    ++stage;
    ++caption;
  }
  const fs::path encoded = tmp / "out.mp4";
  // The tune repeats without end, so -t is what stops the sound at the video's length. Dropping
  // metadata and asking for bitexact output keep encoder details out of the file, and faststart
  // puts the index first so playback can begin before the whole file has loaded.
  cmd.insert(cmd.end(), {"-filter_complex", graph, "-map", "[v" + std::to_string(stage) + "]", "-map", "1:a", "-t",
                         num(seconds), "-c:v", "libx264", "-preset", "veryfast", "-crf", "30", "-pix_fmt", "yuv420p",
                         "-c:a", "aac", "-b:a", "64k", "-ac", "2", "-ar", "44100", "-movflags", "+faststart",
                         "-map_metadata", "-1", "-fflags", "+bitexact", "-threads", "2", encoded.string()});
  run_program(cmd);
  replace_into(encoded, out);
}

}  // namespace tobarin::pack
