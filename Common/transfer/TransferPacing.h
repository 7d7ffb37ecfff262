#pragma once

#include <cstddef>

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
