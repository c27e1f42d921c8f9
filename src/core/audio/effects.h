#pragma once

namespace glomper {

struct Platform;

constexpr const char* EFFECT_PILL = "pill.wav";
constexpr const char* EFFECT_POWER_PILL = "LargePill.wav";
constexpr const char* EFFECT_GHOST_EATEN = "gotghost.wav";
constexpr const char* EFFECT_DEATH = "PlayDie.wav";
// These two hold the game until they end: the game waits for them (WAIT_SOUND) and the front
// end plays them.
constexpr const char* EFFECT_NEW_LEVEL = "newlevel.wav";
constexpr const char* EFFECT_GAME_OVER = "gameover.wav";

// Starts an effect and goes on at once.
void PlayEffect(Platform& platform, const char* file);

} // namespace glomper
