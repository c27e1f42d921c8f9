#pragma once

#include "score.h"

// The attract screens' piece: relaxed, in F major.
Score IntroMusic();

// The in-game piece: driving, in D minor.
Score ChaseMusic();
