// The desktop program's effects through SDL_mixer on SDL's dummy audio driver, which takes the
// mix in real time as a sound card does, without one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/audio.h"
#include "wave/wave_length.h"

namespace glomper::desktop {
namespace {

struct DummyDevice : testing::Test {
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The effects alone: no sound font for the music.
        SDL_setenv("SDL_SOUNDFONTS", "no-such-font.sf2", 1);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

    static std::string Media(const char* file) { return std::string(GLOMPER_RES_DIR) + "/" + file; }
};

TEST_F(DummyDevice, AnEffectTellsItsPlayingTime) {
    Audio audio(GLOMPER_RES_DIR, SDL_USEREVENT, SDL_USEREVENT + 1);
    audio.Open();
    for (const char* file : {"pill.wav", "PlayDie.wav", "gameover.wav"}) {
        const uint32_t wanted = WaveLengthMs(Media(file).c_str());
        ASSERT_GT(wanted, 0u) << file;
        // The mixer's copy is in the device's format; its length may round a sample apart.
        EXPECT_NEAR(audio.PlayEffect(file), wanted, 1) << file;
    }
}

TEST_F(DummyDevice, ANewEffectCutsOffTheOnePlaying) {
    Audio audio(GLOMPER_RES_DIR, SDL_USEREVENT, SDL_USEREVENT + 1);
    audio.Open();
    // The game-over jingle lasts most of a second: the pill comes while it plays, and plays.
    ASSERT_GT(audio.PlayEffect("gameover.wav"), 500u);
    EXPECT_NEAR(audio.PlayEffect("pill.wav"), WaveLengthMs(Media("pill.wav").c_str()), 1);
}

// A mono 8-bit PCM file of `frames` samples whose format says `rate` and `byteRate`.
std::string Pcm(uint32_t rate, uint32_t byteRate, uint32_t frames) {
    const auto little = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out += static_cast<char>((value >> (8 * i)) & 0xFFu);
        }
        return out;
    };
    const std::string format = little(1, 2) + little(1, 2) + little(rate, 4) + little(byteRate, 4) +
                               little(1, 2) + little(8, 2);
    const std::string body = "WAVEfmt " + little(16, 4) + format + "data" + little(frames, 4) +
                             std::string(frames, '\x80');
    return "RIFF" + little(static_cast<uint32_t>(body.size()), 4) + body;
}

// Hostile effects: a byte rate that would hold the game for an hour plays for its samples, and
// a file past the size limit is refused and told, never handed to the mixer.
TEST_F(DummyDevice, AnEffectIsItsSamplesAndAHugeOneIsRefused) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glomper-effects-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "rate.wav", std::ios::binary) << Pcm(8000, 1, 4400);
    {
        std::ofstream huge(folder / "huge.wav", std::ios::binary);
        huge << Pcm(8000, 8000, 0).substr(0, 40) << std::string("\x00\xff\xff\xff", 4);
    }
    std::filesystem::resize_file(folder / "huge.wav", uint64_t{3} << 30);
    Audio audio(folder, SDL_USEREVENT, SDL_USEREVENT + 1);
    audio.Open();
    EXPECT_NEAR(audio.PlayEffect("rate.wav"), 550, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio.PlayEffect("huge.wav"), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("more than an effect may have"),
              std::string::npos);
    EXPECT_EQ(EffectHoldMs(4400000), EFFECT_HOLD_LIMIT_MS);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace glomper::desktop
