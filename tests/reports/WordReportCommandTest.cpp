// The command "生成Word报告" in the window: file name, wait box, opening.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

#include "platform/commands/CommandIds.h"
#include "app/MainFrm.h"
#include "app/ProgramServices.h"
#include "app/Sondrel.h"
#include "document/AcceptanceRule.h"
#include "reports/docx/WordReportWriter.h"
#include "platform/tempfolder/TempFolder.h"
#include "reports/ui/SetReportDlg.h"
#include "platform/gbk/GbkCodec.h"
#include "document/SaveError.h"
#include "document/SondrelDoc.h"
#include "tests/support/ui/ScriptedPrompt.h"
#include "reports/ReportTemplates.h"
#include "reports/ui/WaitDlg.h"
#include "tests/reports/DocxProbe.h"
#include "tests/support/ui/DialogAnswers.h"
#include "tests/support/WorkerExceptions.h"
#include "views/WorkSpaceDlg.h"

namespace {

// Builds a component with design 100 and deviations +8/−5. setCapacity must come before the copy,
// so that values has room for every point that is copied into it.
ComponentRecord component(const char* name, std::vector<int32_t> values, bool checked)
{
    ComponentRecord c;
    GbkCodec::setField(c.name, ComponentRecord::kNameWidth, name);
    c.design = 100;
    c.plusDeviation = 8;
    c.minusDeviation = -5;
    c.checkFlag = checked ? 1 : 0;
    c.setCapacity(int32_t(values.size()));
    c.pointCount = int32_t(values.size());
    std::copy(values.begin(), values.end(), c.values.begin());
    return c;
}

class WordReportCommandTest : public ::testing::Test {
protected:
    // The dialog runner accepts or rejects the parameter dialog according to parametersConfirmed,
    // so a test can cancel at that step.
    void SetUp() override
    {
        services.reports.templates.user = SONDREL_TEMPLATES;
        services.commands.runDialog = answering<CSetReportDlg>([this](CSetReportDlg& dialog) {
            if (!parametersConfirmed)
                return int(QDialog::Rejected);
            dialog.accept();
            return int(QDialog::Accepted);
        });
        app = std::make_unique<CSondrelApp>(services);
        ASSERT_TRUE(app->initInstance({}, false));
        frame = app->mainFrame();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        std::vector<ComponentRecord> records;
        // K1 is checked and has three points, and K2 is not checked, so a correct report shows K1
        // and leaves K2 out.
        records.push_back(component("K1", {100, 101, 90}, true));
        records.push_back(component("K2", {100}, false));
        app->document().replaceComponents(std::move(records));
        app->document().notifyChanged();
        // The chooser records each request and returns target. An empty target is how a test
        // cancels the save dialog.
        services.commands.files = CFileChooser([this](const CFileChooser::Request& r) {
            requests.push_back(r);
            return target;
        });
        // Records every path handed to the desktop, and reports failure when openerWorks is false.
        // This is how the tests reach the "path is told" messages.
        services.commands.desktop = CDesktopOpener([this](const QString& path) {
            opened.push_back(path);
            return openerWorks;
        });
    }
    void TearDown() override
    {
        // The components replaced in SetUp mark the document as modified. The flag is cleared
        // before the application is destroyed.
        app->document().setModifiedFlag(false);
        app.reset();
    }

    QTemporaryDir dir;
    // Declared after dir, so dir exists first. It sends the temporary folder, where the report's
    // saved parameters go, into the test's own folder.
    TempFolder::BaseOverride inDir{dir.path().toStdString()};
    ScriptedPrompt prompt;
    ProgramServices services;
    std::unique_ptr<CSondrelApp> app;
    CMainFrame* frame = nullptr;
    // Initialised from dir, which is declared earlier, so it is a path inside the test folder.
    QString target = dir.filePath(QStringLiteral("报告.docx"));
    std::vector<CFileChooser::Request> requests;
    std::vector<QString> opened;
    bool openerWorks = true;
    bool parametersConfirmed = true;
};

TEST_F(WordReportCommandTest, WritesTheReportBehindTheWaitBoxAndOpensIt)
{
    // The writer looks at the box from the interface thread while it works.
    bool sawBox = false;
    // The writer runs on a worker thread. The blocking queued call runs the check on the interface
    // thread and waits for it, so the box is examined while the writing is still going on.
    services.reports.writeReport = [&](const WordReportJob& job, std::string* error) {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                auto* box = qobject_cast<CWaitDlg*>(QApplication::activeModalWidget());
                sawBox = box && box->isVisible() && box->isModal() && (box->windowFlags() & Qt::FramelessWindowHint) &&
                         box->findChild<QLabel*>()->text() == QStringLiteral("正在创建Word报告，请稍候...");
            },
            Qt::BlockingQueuedConnection);
        return WordReportWriter::write(job, error);
    };
    // The command must ask once for a save name, propose the fixed name with the docx suffix, and
    // open what was written without any message.
    ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].proposedName, QStringLiteral("测厚文件检测报告.docx"));
    EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("docx"));
    EXPECT_TRUE(sawBox);
    EXPECT_EQ(opened, std::vector<QString>{target});
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join('|').toStdString();
    DocxProbe probe(target.toStdString());
    ASSERT_TRUE(probe.ok);
    EXPECT_NE(probe.bodyText().find("K1()"), std::string::npos);
    EXPECT_EQ(probe.bodyText().find("K2()"), std::string::npos);
}

TEST_F(WordReportCommandTest, WithoutAnApplicationThePathIsTold)
{
    // The desktop cannot open the file, so the only sign of success is a message giving the
    // report's path.
    openerWorks = false;
    ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Word报告已生成：%1").arg(target)});
}

// An exception in the report's worker thread ends the command with its
// failure message; the program goes on.
TEST_F(WordReportCommandTest, AnExceptionOnTheWorkerIsAFailureMessage)
{
    // Each kind of exception is thrown in turn from inside the writer. The prompt is cleared each
    // time, so each check sees only that case's message.
    for (const WorkerException& c : workerExceptions()) {
        SCOPED_TRACE(c.thrown);
        prompt.shown.clear();
        services.reports.writeReport = [&](const WordReportJob&, std::string*) -> bool {
            c.raise();
            return true;
        };
        ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
        // The message is the prefix with the target path, a line break, and then the exception's
        // reason.
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("写Word报告文件失败：%1\n").arg(target) + QString::fromUtf8(c.reason)});
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(WordReportCommandTest, CancelledParametersOrSaveOrMissingTemplateWritesNothing)
{
    // Rejecting the parameter dialog ends the command before any save name is asked for.
    parametersConfirmed = false;
    ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(QFileInfo::exists(target));

    parametersConfirmed = true;
    // An empty target cancels the save dialog. No file is opened and no message is shown.
    target.clear();
    ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(prompt.texts().isEmpty());

    target = dir.filePath(QStringLiteral("r.docx"));
    QTemporaryDir empty;
    // The user folder is now empty, so the only other place the search could find a template is
    // the folder beside the test program.
    services.reports.templates.user = empty.path().toStdString();
    // Only the test folder may be searched: the build's copies beside the
    // program are not beside this test.
    if (std::filesystem::exists(QCoreApplication::applicationDirPath().toStdString() + "/报告样本.docx"))
        GTEST_SKIP();
    // The missing template gives exactly one message, and no file is written or opened.
    ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("找不到报告模板文件："))) << prompt.texts()[0].toStdString();
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

// 工具 → 打开报告模板文件夹: the user's folder is made with copies of the
// program's templates and shown; without a file manager its path is told.
TEST_F(WordReportCommandTest, TheTemplateFolderIsMadeFilledAndShown)
{
    const QString folder = dir.filePath(QStringLiteral("用户数据/templates"));
    // The user folder does not exist yet, and the build's templates act as the program's folder
    // that the copies are taken from.
    services.reports.templates = {folder.toStdString(), {SONDREL_TEMPLATES}};
    ASSERT_TRUE(frame->executeCommand(Cmd::TemplateFolder));
    EXPECT_EQ(opened, std::vector<QString>{folder});
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join('|').toStdString();
    // Comparing sizes checks that each copy is whole.
    for (const char* name : {ReportTemplates::kOrdinaryName, ReportTemplates::kYunnanName})
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(QString::fromUtf8(name))).size(),
                  QFileInfo(QDir(QStringLiteral(SONDREL_TEMPLATES)).filePath(QString::fromUtf8(name))).size())
            << name;

    // Now the folder exists and the desktop cannot open it. The message must show the path with
    // the platform's own separators.
    openerWorks = false;
    ASSERT_TRUE(frame->executeCommand(Cmd::TemplateFolder));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QDir::toNativeSeparators(folder))) << prompt.texts()[0].toStdString();
}

} // namespace

// The report never goes over a template (also the other format's) nor over
// the open measurement file: the writer's reason is shown, both stay.
TEST_F(WordReportCommandTest, NeverReplacesATemplateOrTheOpenDocument)
{
    const std::filesystem::path templates = std::filesystem::path(dir.path().toStdString()) / "templates";
    // The templates are copied into the test folder, so a write that wrongly got through would
    // damage only these copies.
    std::filesystem::copy(SONDREL_TEMPLATES, templates);
    services.reports.templates.user = templates.string();
    const QString documentPath = dir.filePath(QStringLiteral("slab.lby"));
    // The document is saved and made the open document's path, so that writing over it is a case
    // of the report replacing its own source.
    ASSERT_TRUE(app->document().saveAll(documentPath.toStdString()));
    app->document().setPathName(documentPath.toStdString());
    const QString refused = QString::fromUtf8(SaveError::text(SaveError::Cause::OwnSource));
    // Both templates and the open measurement file are tried in turn as the save target. Each try
    // must show one failure message carrying the refusal reason and must leave the file's bytes
    // unchanged.
    for (const QString& over : {QString::fromStdString((templates / "报告样本.docx").string()),
                                QString::fromStdString((templates / "云南报告.docx").string()), documentPath}) {
        SCOPED_TRACE(over.toStdString());
        QFile before(over);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        target = over;
        prompt.shown.clear();
        ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("写Word报告文件失败：")));
        EXPECT_TRUE(prompt.texts()[0].contains(refused)) << prompt.texts()[0].toStdString();
        QFile after(over);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes);
    }
    EXPECT_TRUE(opened.empty());
}

namespace {

// The window's report judges under the rule in force (the one the window
// shows) and carries the histogram the program draws; with the per-point
// rule its conclusion is the sentence it always was.
TEST_F(WordReportCommandTest, ReportFollowsTheRuleInForce)
{
    std::vector<WordReportJob> jobs;
    // The jobs are recorded so the rule and picture sent to the writer can be checked, while the
    // real writer still produces the file.
    services.reports.writeReport = [&](const WordReportJob& job, std::string* error) {
        jobs.push_back(job);
        return WordReportWriter::write(job, error);
    };
    ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
    // The first report ran under the default per-point rule. The second runs after the document is
    // switched to the GB 50204 rule.
    app->document().setAcceptanceRule(AcceptanceRule::gb50204());
    ASSERT_TRUE(frame->executeCommand(Cmd::WordReport));
    ASSERT_EQ(jobs.size(), 2u);

    EXPECT_EQ(jobs[0].snapshot.summary.rule, AcceptanceRule::perPoint());
    EXPECT_EQ(jobs[1].snapshot.summary.rule, AcceptanceRule::gb50204());
    // Only the checked K1 counts: one slab and its three points.
    EXPECT_EQ(jobs[1].snapshot.summary.slabs, 1);
    EXPECT_EQ(jobs[1].snapshot.summary.points, 3);
    for (const WordReportJob& job : jobs)
        EXPECT_EQ(job.summaryPicture.substr(0, 4), "\x89PNG");
    // Both reports go to the same target, so the file read here is the second report, written
    // under GB 50204.
    DocxProbe probe(target.toStdString());
    ASSERT_TRUE(probe.ok);
    EXPECT_NE(probe.bodyText().find("依据 GB 50204-2015 附录F，板厚允许偏差 +10mm/−5mm，"), std::string::npos);
}

} // namespace
