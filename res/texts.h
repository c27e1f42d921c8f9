// The texts the front ends show, each once: the resource script, the Windows program, the desktop
// program and the page (through the resources generated from the resource script) take them
// from here. One string literal a line, so that the resource compiler and the generators read
// them alike; "%s" marks a slot a front end fills.
#pragma once

// The menu; "&" marks the letter that opens an item.
#define TEXT_MENU_FILE "&File"
#define TEXT_MENU_NEW_GAME "New Game"
#define TEXT_MENU_PAUSE_GAME "&Pause Game"
#define TEXT_MENU_EXIT "Exit"
#define TEXT_MENU_HELP "&Help"
#define TEXT_MENU_VERSION "&Version"
#define TEXT_MENU_ABOUT "&About"

// The About box. The Windows program's heading names its target in its own words; the others
// fill the slot with their TEXT_TARGET_.
#define TEXT_ABOUT_CAPTION "About Glomper"
#define TEXT_ABOUT_HEADING_WINDOWS "Glomper For Windows Version 1.00"
#define TEXT_ABOUT_HEADING "Glomper %s Version 1.00"
#define TEXT_ABOUT_CREDIT "Written by the Glomper developers and given away free: copy it and share it as you like."
#define TEXT_ABOUT_COMMENTS "Comments and suggestions are always welcome: please send them to us by e-mail."
#define TEXT_ABOUT_ADDRESS "glomper@example.org"
#define TEXT_ABOUT_OKAY "&Okay"

// The version box: the target, then the build's date and time as the build stamp gives them. The
// Windows program's names no version; the others name the package's.
#define TEXT_VERSION_CAPTION "Version Details"
#define TEXT_VERSION_WINDOWS "A Glomper Clone %s\nCompiled on %s at %s"
#define TEXT_VERSION "A Glomper Clone %s\nVersion %s\nCompiled on %s at %s"

// What each front end calls its target in the two boxes.
#define TEXT_TARGET_WINDOWS "for Windows"
#define TEXT_TARGET_DESKTOP "for the Desktop"
#define TEXT_TARGET_WEB "for the Web"

// The name box of a new high score.
#define TEXT_NAME_CAPTION "New Highscore"
#define TEXT_NAME_PROMPT "Please enter your name."
#define TEXT_NAME_OK "OK"

// What the actions of res/shortcuts.txt that are no menu command do, for the help texts.
#define TEXT_HELP_FULLSCREEN "fullscreen"
#define TEXT_HELP_MUTE "sound off and on"
#define TEXT_HELP_VOLUME_DOWN "volume down"
#define TEXT_HELP_VOLUME_UP "volume up"
#define TEXT_HELP_STEER_LEFT "steer left"
#define TEXT_HELP_STEER_UP "steer up"
#define TEXT_HELP_STEER_RIGHT "steer right"
#define TEXT_HELP_STEER_DOWN "steer down"
