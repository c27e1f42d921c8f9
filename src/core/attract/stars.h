#pragma once

#include "core/state/starfield.h"

namespace glomper {

struct ClientSize;
struct Platform;
struct Random;

// Places every star at random over the client area.
void InitStars(Starfield& stars, Random& random, const ClientSize& clientSize);
// Moves every star left by its speed, erasing it at its old place and drawing it at its new.
void UpdateStars(Starfield& stars, Platform& platform);

} // namespace glomper
