/*
 * SetUp builds the application on the fixture's own ProgramServices, so a test can change
 * services.commands before or after start-up and the window uses its replacements. It then shows
 * and activates the main window at 1200x900 and waits until the window is exposed before any test
 * step. load replaces the document's components and notifies the views. TearDown clears the
 * modified flag before destroying the application, so closing does not meet an unsaved document.
 */
#pragma once
// A started program (application object, main window, one document) with a
// scripted prompt and services of the test's own, and helpers that build
// components and drive the window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/commands/CommandIds.h"
#include "app/DocumentCommands.h"
#include "platform/commands/FileChooser.h"
#include "app/MainFrm.h"
#include "app/Sondrel.h"
#include "platform/gbk/GbkCodec.h"
#include "app/PointData.h"
#include "app/ProgramServices.h"
#include "document/SondrelDoc.h"
#include "tests/support/ui/DialogAnswers.h"
#include "tests/support/ui/ScriptedPrompt.h"
#include "views/CMYTabctrlBar.h"
#include "views/CheckListBox.h"
#include "views/DataListView.h"
#include "views/ParameterView.h"
#include "views/SondrelView.h"
#include "views/WorkSpaceDlg.h"
#include "platform/gridctrl/GridCtrl.h"
#include "views/CMYButton.h"

// Capacity and pointCount both equal values.size(); an empty numbers vector numbers the points
// from 1, so three values get 1, 2 and 3.
inline ComponentRecord makeComponent(const std::string& name, int design, int plus, int minus,
                                     const std::vector<int>& values, bool checked = false,
                                     std::vector<int> numbers = {})
{
    ComponentRecord c;
    GbkCodec::setField(c.name, ComponentRecord::kNameWidth, name);
    c.design = design;
    c.plusDeviation = plus;
    c.minusDeviation = minus;
    c.checkFlag = checked ? 1 : 0;
    c.setCapacity(static_cast<int32_t>(values.size()));
    c.pointCount = static_cast<int32_t>(values.size());
    if (numbers.empty())
        for (std::size_t i = 0; i < values.size(); ++i)
            numbers.push_back(static_cast<int>(i) + 1);
    std::copy(values.begin(), values.end(), c.values.begin());
    std::copy(numbers.begin(), numbers.end(), c.numbers.begin());
    return c;
}

inline std::vector<ComponentRecord> fiveComponents()
{
    std::vector<ComponentRecord> list;
    for (int i = 0; i < 5; ++i)
        list.push_back(makeComponent("C" + std::to_string(i + 1), 100, 8, -5, {100 + i, 101, 99}));
    return list;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<CSondrelApp>(services);
        ASSERT_TRUE(app->initInstance({}, false));
        frame()->resize(1200, 900);
        frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame()));
        frame()->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        doc().setModifiedFlag(false);
        app.reset();
    }

    CSondrelDoc& doc() { return app->document(); }
    CMainFrame* frame() { return app->mainFrame(); }
    CWorkSpaceDlg* panel() { return frame()->workspace(); }
    CCheckListBox* list() { return panel()->list(); }

    void load(std::vector<ComponentRecord> components)
    {
        doc().replaceComponents(std::move(components));
        doc().notifyChanged();
    }
    bool enabled(int id) { return frame()->isCommandEnabled(id); }
    int undoCount() { return doc().undoHistory().count(); }

    // Answers the point dialog once with the given texts; records what it showed.
    void answerPointDialog(const QString& thickness, const QString& number, bool ok = true)
    {
        // The texts are captured by value. A false ok returns Rejected without calling accept,
        // after the fields have already been filled.
        services.commands.runDialog = answering<CPointData>([=, this](CPointData& dialog) {
            shownThickness = dialog.thicknessField()->text();
            shownNumber = dialog.numberField()->text();
            shownMode = dialog.m_mode;
            dialog.thicknessField()->setText(thickness);
            dialog.numberField()->setText(number);
            if (!ok)
                return int(QDialog::Rejected);
            dialog.accept();
            return dialog.result();
        });
    }

    ScriptedPrompt prompt;
    ProgramServices services;
    // Declared after prompt and services, so the application is destroyed before them.
    std::unique_ptr<CSondrelApp> app;
    QString shownThickness;
    QString shownNumber;
    int shownMode = -1;
};
