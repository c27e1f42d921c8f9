/*
 * Names the wave files of the game's sounds and declares the call that plays one, with a mode that
 * picks synchronous or asynchronous playing.
 */
#pragma once

namespace glomper {

struct Platform;

enum EffectMode { EFFECT_ASYNC, EFFECT_SYNC };

constexpr const char* EFFECT_PILL = "pill.wav";
constexpr const char* EFFECT_POWER_PILL = "LargePill.wav";
constexpr const char* EFFECT_GHOST_EATEN = "gotghost.wav";
constexpr const char* EFFECT_DEATH = "PlayDie.wav";
constexpr const char* EFFECT_NEW_LEVEL = "newlevel.wav";
constexpr const char* EFFECT_GAME_OVER = "gameover.wav";

void PlayEffect(Platform& platform, const char* file, EffectMode mode);

} // namespace glomper
