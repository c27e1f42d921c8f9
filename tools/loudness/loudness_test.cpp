// The measures on sounds whose figures are known, then the committed music and effects as the
// desktop program plays them: clean, in balance, and looping without a hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/entry_points.h"
#include "file_bytes.h"
#include "measure.h"
#include "piece_render.h"
#include "smf_reader.h"

namespace {

const std::filesystem::path MEDIA = MEDIA_DIR;

constexpr int32_t RATE = 48000;

// A sine of `frequency` at `peakDb` of full scale on every channel, for `seconds`.
void AddSine(Sound& sound, double frequency, double peakDb, double seconds) {
    const double amplitude = std::pow(10.0, peakDb / 20);
    const auto frames = static_cast<int64_t>(seconds * sound.rate);
    for (int64_t i = 0; i < frames; ++i) {
        const double value =
            amplitude * std::sin(2 * std::numbers::pi * frequency * i / sound.rate);
        for (int32_t c = 0; c < sound.channels; ++c) {
            sound.samples.push_back(static_cast<float>(value));
        }
    }
}

void AddSilence(Sound& sound, double seconds) {
    sound.samples.resize(sound.samples.size() + static_cast<size_t>(seconds * sound.rate) *
                                                    static_cast<size_t>(sound.channels),
                         0.0f);
}

struct ToneCase {
    const char* name;
    int32_t channels;
    double peakDb;
    double lufs; // integrated and loudest 400 ms alike, for a steady tone
};

void PrintTo(const ToneCase& tone, std::ostream* out) {
    *out << tone.name;
}

class SteadyTone : public testing::TestWithParam<ToneCase> {};

// A 997 Hz stereo sine at -23 dBFS measures -23 LUFS (the reference level of EBU R128); a mono
// sound counts as played on both speakers.
TEST_P(SteadyTone, MeasuresItsLevel) {
    Sound sound{RATE, GetParam().channels, {}};
    AddSine(sound, 997, GetParam().peakDb, 20);
    const Measures m = Measure(sound);
    EXPECT_NEAR(m.integratedLufs, GetParam().lufs, 0.1);
    EXPECT_NEAR(m.loudestMomentaryLufs, GetParam().lufs, 0.1);
    EXPECT_NEAR(m.truePeakDb, GetParam().peakDb, 0.1);
    EXPECT_NEAR(m.rangeLu, 0, 0.1);
    EXPECT_EQ(m.clippedRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Measure, SteadyTone,
                         testing::Values(ToneCase{"StereoReference", 2, -23, -23},
                                         ToneCase{"StereoLoud", 2, -6, -6},
                                         ToneCase{"MonoOnBothSpeakers", 1, -20, -20}),
                         [](const testing::TestParamInfo<ToneCase>& info) {
                             return std::string(info.param.name);
                         });

// The loudest 400 ms of a short, loud blip among quiet tone, and the quiet tone's loudness
// range against a loud one.
TEST(Measure, FindsTheLoudest400MsAndTheRange) {
    Sound sound{RATE, 2, {}};
    AddSine(sound, 997, -30, 10);
    AddSine(sound, 997, -10, 0.4);
    AddSine(sound, 997, -30, 10);
    const Measures blip = Measure(sound);
    EXPECT_NEAR(blip.loudestMomentaryLufs, -10, 0.3);
    // The tone's steps from one level to the other overshoot between samples.
    EXPECT_GE(blip.truePeakDb, -10.05);
    AddSine(sound, 997, -10, 20);
    EXPECT_NEAR(Measure(sound).rangeLu, 20, 1);
}

TEST(Measure, TimesTheSilenceBeforeBetweenAndAfterSounds) {
    Sound sound{RATE, 2, {}};
    AddSilence(sound, 0.1);
    AddSine(sound, 997, -20, 0.5);
    const size_t gap = sound.samples.size();
    AddSilence(sound, 0.3);
    AddSine(sound, 997, -20, 0.5);
    AddSilence(sound, 0.05);
    AddSine(sound, 997, -20, 0.5);
    const size_t tail = sound.samples.size();
    AddSilence(sound, 0.3);
    // Just under the level is still silence; at the level it is sound.
    sound.samples[gap + static_cast<size_t>(0.1 * RATE) * 2] = SILENCE_LEVEL * 0.99f;
    sound.samples[tail + static_cast<size_t>(0.1 * RATE) * 2 + 1] = -SILENCE_LEVEL;
    const Measures m = Measure(sound);
    EXPECT_NEAR(m.leadingSilenceSeconds, 0.1, 0.001);
    EXPECT_NEAR(m.longestSilenceSeconds, 0.3, 0.001);
    EXPECT_NEAR(m.trailingSilenceSeconds, 0.2, 0.001);
}

TEST(Measure, CountsRunsOfSamplesHeldAtFullScale) {
    Sound sound{RATE, 2, {}};
    AddSine(sound, 997, -20, 0.1);
    // One sample at full scale is a peak, not a clipped run; two or more in one channel are.
    const auto at = [&](int64_t frame, int32_t channel) -> float& {
        return sound.samples[static_cast<size_t>(frame * 2 + channel)];
    };
    at(100, 0) = 1.0f;
    at(200, 0) = at(201, 0) = -1.0f;
    at(300, 1) = at(301, 1) = at(302, 1) = 32767.0f / 32768.0f;
    at(400, 0) = at(401, 1) = 1.0f;
    EXPECT_EQ(Measure(sound).clippedRuns, 2);
}

// The longest a piece may leave silent at its loop: its own silence there and the tick the game
// takes to start it again.
constexpr double LONGEST_LOOP_SILENCE = 0.25;
constexpr double GAME_RESTART_SECONDS = glomper::TICK_PERIOD_MS / 1000.0;
constexpr double HIGHEST_MUSIC_PEAK_DB = -1;
constexpr double MUSIC_LUFS = -20;
constexpr double MUSIC_LUFS_TOLERANCE = 2;
constexpr double LARGEST_PIECE_DIFFERENCE = 2;
constexpr double HIGHEST_EFFECT_PEAK_DB = -3;
constexpr double LARGEST_EFFECT_LOUDNESS_OVER_MUSIC = 6;

const char* const PIECES[] = {"INTRO.MID", "CHASE.MID"};
const char* const EFFECTS[] = {"pill.wav",    "LargePill.wav", "gotghost.wav",
                               "PlayDie.wav", "newlevel.wav",  "gameover.wav"};

// The piece's length from its end-of-track and its one tempo.
double FileSeconds(const std::filesystem::path& path) {
    const std::optional<MidiFile> file = ParseMidi(ReadFile(path));
    if (!file) {
        return 0;
    }
    int64_t micros = 500000;
    int64_t end = 0;
    for (const std::vector<MidiEvent>& track : file->tracks) {
        for (const MidiEvent& event : track) {
            if (event.status == 0xFF && event.metaType == 0x51 && event.data.size() == 3) {
                micros = event.data[0] << 16 | event.data[1] << 8 | event.data[2];
            }
            end = std::max<int64_t>(end, event.tick);
        }
    }
    return static_cast<double>(end * micros) / file->division / 1e6;
}

struct Piece {
    std::string name;
    Sound sound;
    Measures measures;
};

class CommittedMedia : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::optional<std::string> font = ProgramSoundFont();
        ASSERT_TRUE(font.has_value())
            << "no General MIDI sound font (install fluid-soundfont-gm or set SDL_SOUNDFONTS)";
        for (const char* name : PIECES) {
            std::string problem;
            std::optional<Sound> sound = RenderPiece(*font, (MEDIA / name).string(), problem);
            ASSERT_TRUE(sound.has_value()) << problem;
            const Measures measures = Measure(*sound);
            pieces.push_back({name, std::move(*sound), measures});
        }
    }

    static double QuieterPiece() {
        double quieter = pieces.front().measures.integratedLufs;
        for (const Piece& piece : pieces) {
            quieter = std::min(quieter, piece.measures.integratedLufs);
        }
        return quieter;
    }

    static double LouderPeak() {
        double louder = pieces.front().measures.truePeakDb;
        for (const Piece& piece : pieces) {
            louder = std::max(louder, piece.measures.truePeakDb);
        }
        return louder;
    }

    static Measures Effect(const char* name) {
        std::string problem;
        const std::optional<Sound> sound = ReadWave(MEDIA / name, problem);
        EXPECT_TRUE(sound.has_value()) << problem;
        return sound ? Measure(*sound) : Measures{};
    }

    static inline std::vector<Piece> pieces;
};

TEST_F(CommittedMedia, PiecesNeverClipAndPlayAtOneLevel) {
    ASSERT_EQ(pieces.size(), std::size(PIECES));
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        EXPECT_LE(piece.measures.truePeakDb, HIGHEST_MUSIC_PEAK_DB);
        EXPECT_EQ(piece.measures.clippedRuns, 0);
        EXPECT_NEAR(piece.measures.integratedLufs, MUSIC_LUFS, MUSIC_LUFS_TOLERANCE);
        EXPECT_NEAR(piece.measures.integratedLufs, pieces.front().measures.integratedLufs,
                    LARGEST_PIECE_DIFFERENCE);
    }
}

// The end comes when the file's end-of-track does, and nothing is silent there long.
TEST_F(CommittedMedia, PiecesEndAtTheirEndOfTrackAndLoopWithoutAHole) {
    ASSERT_EQ(pieces.size(), std::size(PIECES));
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        const double seconds = static_cast<double>(piece.sound.Frames()) / piece.sound.rate;
        EXPECT_NEAR(seconds, FileSeconds(MEDIA / piece.name), 0.01);
        EXPECT_LE(piece.measures.trailingSilenceSeconds + piece.measures.leadingSilenceSeconds +
                      GAME_RESTART_SECONDS,
                  LONGEST_LOOP_SILENCE);
        EXPECT_LE(piece.measures.longestSilenceSeconds, LONGEST_LOOP_SILENCE);
    }
}

// Each effect a little over the music, never drowning it; with the louder piece's peak it still
// stays within full scale, so that the desktop's mix of the two cannot clip.
TEST_F(CommittedMedia, EffectsStandInBalanceWithTheMusic) {
    ASSERT_EQ(pieces.size(), std::size(PIECES));
    const double music = QuieterPiece();
    const double room = 1 - std::pow(10.0, LouderPeak() / 20);
    for (const char* name : EFFECTS) {
        SCOPED_TRACE(name);
        const Measures effect = Effect(name);
        EXPECT_LE(effect.truePeakDb, HIGHEST_EFFECT_PEAK_DB);
        EXPECT_LE(effect.loudestMomentaryLufs - music, LARGEST_EFFECT_LOUDNESS_OVER_MUSIC);
        EXPECT_LE(std::pow(10.0, effect.truePeakDb / 20), room);
    }
}

} // namespace
