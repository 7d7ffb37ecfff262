#include "Common/transfer/TransferPacing.h"

#include "Common/model/TemplateModel.h"
#include "midi/MIDIManager.h"

#include <chrono>
#include <thread>

namespace
{
// A message of at most 4352 bytes takes 1.4 s at 31250 baud.
constexpr int kSendCompletionTimeoutMs = 2000;

std::function<void(int)> s_pauseHandler;
}

int GetBulkSendPause(bool templateBank, int templateModel)
{
    if (templateModel == kTemplateModelSarnix)
        return 500;
    return templateBank ? 6000 : 300;
}

double PacedSendFloorSeconds(int messages, std::size_t bytes, int pauseMs, double bytesPerSecond)
{
    return messages * (pauseMs / 1000.0) + static_cast<double>(bytes) / bytesPerSecond;
}

void PauseAfterSend(int pauseMs)
{
    if (s_pauseHandler)
    {
        s_pauseHandler(pauseMs);
        return;
    }
    // Counted from the moment the device has the whole message; a time-out
    // leaves the next hand-over to report the failed send.
    MIDIManager::WaitUntilSent(kSendCompletionTimeoutMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
}

void SetSendPauseHandler(std::function<void(int pauseMs)> handler)
{
    s_pauseHandler = std::move(handler);
}
