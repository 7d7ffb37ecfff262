#include "Common/transfer/TransferPacing.h"

#include "Common/model/TemplateModel.h"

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
