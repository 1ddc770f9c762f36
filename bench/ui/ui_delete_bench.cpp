// Deleting every one of 20000 components from the window as a user does:
// Ctrl+A in the component list, 删除构件 answered with Yes, and the window
// brought up to date (list, table, panel and chart).
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

#include "app/MainFrm.h"
#include "app/Sondrel.h"
#include "platform/commands/CommandIds.h"
#include "bench/ManyComponents.h"
#include "document/SondrelDoc.h"
#include "tests/support/ui/ScriptedPrompt.h"
#include "views/CheckListBox.h"
#include "views/WorkSpaceDlg.h"

namespace {

constexpr int kComponents = 20000;

void BM_DeleteAllComponentsInWindow(benchmark::State& state)
{
    ScriptedPrompt prompt;
    CSondrelApp app;
    app.initInstance({}, false);
    CMainFrame* frame = app.mainFrame();
    frame->resize(1280, 1000);
    frame->show();
    CCheckListBox* list = frame->workspace()->list();
    for (auto _ : state) {
        state.PauseTiming();
        app.document().replaceComponents(manyComponents(kComponents, 10));
        app.document().notifyChanged();
        QApplication::processEvents();
        list->setFocus();
        state.ResumeTiming();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        prompt.answer(Prompt::Yes);
        frame->executeCommand(Cmd::DeleteComponents);
        QApplication::processEvents();
    }
    if (app.document().componentCount() != 0)
        state.SkipWithError("components are left");
    app.document().setModifiedFlag(false);
}
BENCHMARK(BM_DeleteAllComponentsInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
