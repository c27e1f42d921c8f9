#pragma once

#include "canvas.h"

// The two banners in the bottom two rows: a red ghost in front of the left end of a blue panel
// with PAUSED, and a second panel with GAME OVER that continues the first one's ghost tiles.
void DrawBannerTiles(Canvas& sheet);
