#pragma once

#include <cstddef>
#include <functional>

// How transfers to the device are paced: a fixed pause after every message
// that the device must take in before the next one comes.

// The pause after each entry of a bank: 500 ms for the Tessel's own
// template model, otherwise 6000 ms for a bank of templates and 300 ms for
// a bank of patches.
int GetBulkSendPause(bool templateBank, int templateModel);

// The pause after each message of an operating-system image.
constexpr int kOSSendPause = 500;

// The least time a paced send can take: every byte at the device's rate
// and a pause after every message.
double PacedSendFloorSeconds(int messages, std::size_t bytes, int pauseMs, double bytesPerSecond);

// Called after each hand-over to the MIDI manager: waits until the output
// has sent the message (it goes out at the device's pace), then pauses the
// main thread. Nothing is repainted meanwhile.
void PauseAfterSend(int pauseMs);

// Puts another pause in place (tests); an empty function restores the real one.
void SetSendPauseHandler(std::function<void(int pauseMs)> handler);
