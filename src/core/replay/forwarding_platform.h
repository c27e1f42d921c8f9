/*
 * Wraps one Platform in another by plain delegation: arguments and results pass through unchanged,
 * and the only state is the reference to the wrapped machine. A subclass overrides just the calls
 * it wants to see, as RecordingPlatform does with TickCount, and reaches the real call through
 * that reference.
 */
#pragma once

#include "core/platform.h"

namespace glomper {

// A machine standing in front of another: every call goes on to it unless a subclass says
// otherwise.
class ForwardingPlatform : public Platform {
  public:
    explicit ForwardingPlatform(Platform& machine) : machine(machine) {}

    uint32_t TickCount() override { return machine.TickCount(); }
    void InitGraphics(int32_t width, int32_t height) override {
        machine.InitGraphics(width, height);
    }
    void CopyTile(int32_t srcX, int32_t srcY, int32_t x, int32_t y) override {
        machine.CopyTile(srcX, srcY, x, y);
    }
    void FillBlack(int32_t x, int32_t y, int32_t width, int32_t height) override {
        machine.FillBlack(x, y, width, height);
    }
    void PutPixel(int32_t x, int32_t y, uint32_t rgb) override { machine.PutPixel(x, y, rgb); }
    void ResetTextStyle() override { machine.ResetTextStyle(); }
    void WriteText(int32_t x, int32_t y, std::string_view text) override {
        machine.WriteText(x, y, text);
    }
    void PresentBuffer(RasterOp op, int32_t clientWidth, int32_t clientHeight) override {
        machine.PresentBuffer(op, clientWidth, clientHeight);
    }
    uint32_t OpenMusic(const char* file) override { return machine.OpenMusic(file); }
    void PlayMusicDevice(uint32_t deviceId) override { machine.PlayMusicDevice(deviceId); }
    void CloseMusic(uint32_t deviceId) override { machine.CloseMusic(deviceId); }
    void PlayWave(const char* file) override { machine.PlayWave(file); }
    void ShowVersionBox() override { machine.ShowVersionBox(); }
    void ShowAboutBox() override { machine.ShowAboutBox(); }
    // Hold, read, keep and release must all reach the same machine, since the hold is what makes a
    // save's read and write one step; a subclass that diverts one of them has to consider the
    // others.
    TableKeep HoldHighScoreTable() override { return machine.HoldHighScoreTable(); }
    void ReleaseHighScoreTable() override { machine.ReleaseHighScoreTable(); }
    TableRead ReadHighScoreTable() override { return machine.ReadHighScoreTable(); }
    TableKeep KeepHighScoreTable(std::span<const uint8_t, HIGH_SCORE_FILE_SIZE> bytes) override {
        return machine.KeepHighScoreTable(bytes);
    }
    // This call and KeepRowReplays have do-nothing defaults in Platform, so dropping either
    // override would still compile, but the replays would stop reaching the wrapped machine.
    std::vector<uint8_t> ReadRowReplays() override { return machine.ReadRowReplays(); }
    void KeepRowReplays(std::span<const uint8_t> bytes) override { machine.KeepRowReplays(bytes); }
    void TellProblem(std::string_view message) override { machine.TellProblem(message); }

  protected:
    // Not owned: the wrapped machine must outlive this object.
    Platform& machine;
};

} // namespace glomper
