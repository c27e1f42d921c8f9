// Numeric ids shared by the resource script and the Windows program. The named resources
// ("IDR_MENU1", "IDD_ABOUT", "IDD_HIGHSCORE", "SPRITEIMAGES", "MAINICON") stay names, so no
// macro of those names may be defined here.
#pragma once

// Menu commands.
#define CMD_NEW_GAME 200
#define CMD_PAUSE_GAME 210
#define CMD_VERSION 515
#define CMD_ABOUT 520
#define CMD_EXIT 999

#define ACCELERATORS_MAIN 100

// The name edit box of "IDD_HIGHSCORE".
#define IDC_ENTRY_NAME 1000
