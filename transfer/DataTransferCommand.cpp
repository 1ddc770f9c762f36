#include "DataTransferCommand.h"

#include "platform/prompt/Prompt.h"

// Placeholder until the transfer dialog lands: tells the user plainly.
void DataTransferCommand::run(CSondrelDoc&, QWidget* parent, const std::function<void()>&)
{
    Prompt::notice(parent, QStringLiteral("数据传输尚未提供。"));
}
