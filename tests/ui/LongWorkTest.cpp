// Long work behind a modal box: when the box shows, that the window takes no
// input meanwhile, and what an exception of the work becomes.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "platform/commands/LongWork.h"
#include "tests/support/WorkerExceptions.h"

namespace {

using namespace std::chrono_literals;

// Work that runs until the interface thread lets it end.
struct HeldWork {
    // Set by the interface thread's hook and polled by the worker every 5 ms, so the work ends
    // about one sleep after it is set and never before.
    std::atomic<bool> release{false};
    void operator()() const
    {
        while (!release)
            std::this_thread::sleep_for(5ms);
    }
};

TEST(LongWork, TheBoxShowsAtOnceOrAfterItsDelayAndIsGoneAfterwards)
{
    struct Case {
        const char* title;
        int showAfterMs;
        int workMs;
        bool shown;
    };
    // With a delay of 0 the box must be seen at once; with a 50 ms delay and 400 ms of work it
    // must appear partway through; with a 5000 ms delay and only 50 ms of work the hook must never
    // see it, either shown or modal.
    for (const Case& c : {Case{"at once", 0, 50, true}, Case{"work longer than the delay", 50, 400, true},
                          Case{"work shorter than the delay", 5000, 50, false}}) {
        SCOPED_TRACE(c.title);
        QDialog box;
        bool sawBox = false;
        bool modal = false;
        // The hook given with the box is how the test looks at the box while the work runs; both
        // flags are ORed, so one sighting during any call is enough. An empty returned string
        // means the work ended without failure.
        const QString failure = LongWork::run(
            {box, c.showAfterMs,
             [&] {
                 sawBox = sawBox || box.isVisible();
                 modal = modal || QApplication::activeModalWidget() == &box;
             }},
            [&] { std::this_thread::sleep_for(std::chrono::milliseconds(c.workMs)); });
        EXPECT_TRUE(failure.isEmpty());
        EXPECT_EQ(sawBox, c.shown);
        EXPECT_EQ(modal, c.shown);
        // Whatever the case, the box has to be hidden again once run returns.
        EXPECT_FALSE(box.isVisible());
    }
}

// Until the box shows, typing in the window goes nowhere.
TEST(LongWork, TheWindowTakesNoInputBeforeTheBoxShows)
{
    QLineEdit field;
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.activateWindow();
    field.setFocus();
    QDialog box;
    HeldWork work;
    bool typed = false;
    // The 60000 ms delay keeps the box hidden for the whole test, and the held work only ends
    // after the hook has typed, so the keys arrive while the work is still running.
    LongWork::run({box, 60000,
                   [&] {
                       // Only the first call types and releases the work; later calls do nothing,
                       // and typed proves the hook ran at least once.
                       if (!typed) {
                           typed = true;
                           QTest::keyClicks(&field, QStringLiteral("abc"));
                           work.release = true;
                       }
                   }},
                  [&] { work(); });
    EXPECT_TRUE(typed);
    // The three typed keys must not have reached the field.
    EXPECT_EQ(field.text(), QString());
}

TEST(LongWork, AnExceptionOfTheWorkIsItsReason)
{
    // Each case's raise throws while run is active, and run is expected to return that case's
    // reason text instead of letting the exception through; the box must be hidden afterwards as
    // well.
    for (const WorkerException& c : workerExceptions()) {
        SCOPED_TRACE(c.thrown);
        QDialog box;
        EXPECT_EQ(LongWork::run({box}, c.raise), QString::fromUtf8(c.reason));
        EXPECT_FALSE(box.isVisible());
    }
}

} // namespace
