#pragma once

#include "canvas.h"

// The six wall tiles: one pipe profile, so that any two walls meeting at an edge join seamlessly.
void DrawWalls(Canvas& sheet);
