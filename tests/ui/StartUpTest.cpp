// Start-up without a GBK converter: a clear message and no window, rather
// than a program that shows empty names.
#include <gtest/gtest.h>

#include "app/MainFrm.h"
#include "app/Sondrel.h"
#include "platform/gbk/GbkCodec.h"
#include "tests/support/ui/ScriptedPrompt.h"

TEST(StartUp, RefusedWithoutAGbkConverter)
{
    ScriptedPrompt prompt;
    bool started = true;
    CSondrelApp app;
    {
        const GbkCodec::ConverterOverride none(nullptr);
        started = app.initInstance({}, false);
    }
    EXPECT_FALSE(started);
    EXPECT_EQ(app.mainFrame(), nullptr);
    EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(GbkCodec::kMissingMessage)});
}
