// Start-up without a GBK converter: a clear message and no window, rather
// than a program that shows empty names.
#include <gtest/gtest.h>

#include "app/MainFrm.h"
#include "app/Sondrel.h"
#include "platform/gbk/GbkCodec.h"
#include "platform/prompt/ScriptedPrompt.h"

TEST(StartUp, RefusedWithoutAGbkConverter)
{
    ScriptedPrompt prompt;
    GbkCodec::useConverterForTesting(nullptr);
    CSondrelApp app;
    const bool started = app.initInstance({}, false);
    GbkCodec::resetConverter();
    EXPECT_FALSE(started);
    EXPECT_EQ(app.mainFrame(), nullptr);
    EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(GbkCodec::kMissingMessage)});
}
