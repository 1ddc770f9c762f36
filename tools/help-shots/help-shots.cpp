// help-shots: the pictures of the user's guide. Starts the program's window
// on a sample measurement file, opens the dialogs the guide explains the way
// a user opens them (through their commands) and saves each window as a PNG
// in the given folder. tools/help-screenshots.sh runs it under Xvfb and
// shrinks the pictures.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "app/MainFrm.h"
#include "app/QtTranslations.h"
#include "app/Sondrel.h"
#include "document/SondrelDoc.h"
#include "platform/commands/CommandIds.h"
#include "platform/gbk/GbkCodec.h"

namespace {

// The help window shows a picture this wide without scrolling.
constexpr int kWidest = 960;

// The thicknesses a survey of a floor slab gives: around the design with a
// few points outside the limits, the same every run.
ComponentRecord slab(const char* name, const char* description, int design, int points, unsigned seed)
{
    ComponentRecord c;
    GbkCodec::setField(c.name, ComponentRecord::kNameWidth, GbkCodec::encode(name));
    GbkCodec::setField(c.description, ComponentRecord::kDescriptionWidth, GbkCodec::encode(description));
    c.design = design;
    c.plusDeviation = 8;
    c.minusDeviation = -5;
    c.checkFlag = 1;
    c.setCapacity(points);
    c.pointCount = points;
    for (int i = 0; i < points; ++i) {
        seed = seed * 1103515245u + 12345u;
        c.values[std::size_t(i)] = design - 7 + int((seed >> 16) % 17);
        c.numbers[std::size_t(i)] = i + 1;
    }
    return c;
}

std::vector<ComponentRecord> sampleSurvey()
{
    return {
        slab("B01", "3号楼二层楼板", 120, 24, 1),
        slab("B02", "3号楼三层楼板", 120, 30, 2),
        slab("B03", "3号楼四层楼板", 120, 18, 3),
        slab("B04", "3号楼屋面板", 110, 20, 4),
        slab("B05", "地下车库顶板", 180, 36, 5),
    };
}

// Saves the window that `command` opens, then closes it: the check runs from
// the event loop of the window's own modal loop.
class Photographer {
public:
    Photographer(CMainFrame& frame, QString folder) : m_frame(frame), m_folder(std::move(folder)) {}

    bool save(QWidget& window, const QString& name)
    {
        QApplication::processEvents();
        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        QImage picture = window.grab().toImage();
        if (picture.width() > kWidest)
            picture = picture.scaledToWidth(kWidest, Qt::SmoothTransformation);
        // A thin frame sets the picture apart from the guide's page.
        QPainter frame(&picture);
        frame.setPen(QColor(150, 150, 150));
        frame.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        frame.end();
        if (picture.save(path))
            return true;
        std::fprintf(stderr, "help-shots: cannot write %s\n", qPrintable(path));
        m_failed = true;
        return false;
    }

    void shootCommand(int command, const QString& name)
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        auto shot = std::make_shared<bool>(false);
        QTimer::singleShot(400, &m_frame, [this, before, shot, name] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !before.contains(w)) {
                    save(*w, name);
                    *shot = true;
                    w->close();
                    return;
                }
        });
        m_frame.executeCommand(command);
        // A window that is not modal is still open when the command returns.
        QElapsedTimer waited;
        waited.start();
        while (!*shot && waited.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!*shot) {
            std::fprintf(stderr, "help-shots: command %d opened no window\n", command);
            m_failed = true;
        }
    }

    bool failed() const { return m_failed; }

private:
    CMainFrame& m_frame;
    QString m_folder;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: help-shots FOLDER\n");
        return 2;
    }
    CQtTranslations::install(application);
    CSondrelApp app;
    if (!app.initInstance({}, false))
        return 1;
    CSondrelDoc& doc = app.document();
    doc.replaceComponents(sampleSurvey());
    doc.setTitle("3号楼楼板厚度.lby");
    doc.notifyChanged();
    CMainFrame& frame = *app.mainFrame();
    frame.setGeometry(0, 0, kWidest, 640);
    frame.show();
    frame.updateCaption();

    Photographer camera(frame, QString::fromLocal8Bit(argv[1]));
    doc.selection().selectedPoint = 5;
    doc.notifyChanged();
    QApplication::processEvents();
    camera.save(frame, QStringLiteral("window"));
    camera.shootCommand(Cmd::DataTransfer, QStringLiteral("transfer"));
    camera.shootCommand(Cmd::EditPoint, QStringLiteral("edit-point"));
    camera.shootCommand(Cmd::PrintSetup, QStringLiteral("print-settings"));
    camera.shootCommand(Cmd::PrintPreview, QStringLiteral("preview"));
    camera.shootCommand(Cmd::WordReport, QStringLiteral("report-parameters"));
    doc.setAcceptanceRule(AcceptanceRule::gb50204());
    doc.notifyChanged();
    camera.shootCommand(Cmd::AcceptanceRules, QStringLiteral("rules"));
    camera.shootCommand(Cmd::ProjectSummary, QStringLiteral("summary"));
    return camera.failed() ? 1 : 0;
}
