#pragma once

namespace glomper::desktop {

// Keeps the screen saver off while a game is played on a controller alone: the system sees
// keys and the mouse as the user being there, not a controller's buttons. A key, or the end of
// the game (the title screens), lets it start again.
class ScreenSaverHold {
  public:
    // A controller's input taken, while a game is in progress or not.
    void ControllerUsed(bool gameInProgress) { Set(gameInProgress); }
    void KeyUsed() { Set(false); }
    // A tick has passed: the hold goes with the game.
    void Ticked(bool gameInProgress) { Set(held && gameInProgress); }
    bool Held() const { return held; }

  private:
    void Set(bool hold);

    bool held = false;
};

} // namespace glomper::desktop
