// The desktop program's effects through SDL_mixer on SDL's dummy audio driver, which takes the
// mix in real time as a sound card does, without one.
#include <SDL.h>
#include <gtest/gtest.h>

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
    Audio audio(GLOMPER_RES_DIR, SDL_USEREVENT);
    audio.Open();
    for (const char* file : {"pill.wav", "PlayDie.wav", "gameover.wav"}) {
        const uint32_t wanted = WaveLengthMs(Media(file).c_str());
        ASSERT_GT(wanted, 0u) << file;
        // The mixer's copy is in the device's format; its length may round a sample apart.
        EXPECT_NEAR(audio.PlayEffect(file), wanted, 1) << file;
    }
}

TEST_F(DummyDevice, ANewEffectCutsOffTheOnePlaying) {
    Audio audio(GLOMPER_RES_DIR, SDL_USEREVENT);
    audio.Open();
    // The game-over jingle lasts most of a second: the pill comes while it plays, and plays.
    ASSERT_GT(audio.PlayEffect("gameover.wav"), 500u);
    EXPECT_NEAR(audio.PlayEffect("pill.wav"), WaveLengthMs(Media("pill.wav").c_str()), 1);
}

} // namespace
} // namespace glomper::desktop
