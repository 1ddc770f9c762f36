// The program's pictures are SVG files built into the program and drawn by
// Qt's SVG plugins: a file left out of the resources, a command mapped to the
// wrong file or a missing plugin shows as an empty or repeated picture.
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolBar>
#include <set>

#include "UiFixture.h"

namespace {

int paintedPixels(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            painted += qAlpha(argb.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

QImage drawn(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage();
}

}  // namespace

TEST_F(UiTest, ToolbarButtonsListBarAndWindowShowTheirOwnPictures)
{
    std::set<QByteArray> distinct;
    int buttons = 0;
    for (QAction* a : frame()->toolBar()->actions()) {
        if (a->isSeparator())
            continue;
        ++buttons;
        const QImage image = drawn(a->icon(), 17);
        EXPECT_EQ(image.size(), QSize(17, 17)) << a->toolTip().toStdString();
        EXPECT_GT(paintedPixels(image), 40) << a->toolTip().toStdString();
        distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(buttons, 17);
    EXPECT_EQ(distinct.size(), std::size_t(buttons));
    EXPECT_GT(paintedPixels(drawn(frame()->listBar()->hideButton()->icon(), 13)), 20);
    EXPECT_GT(paintedPixels(drawn(frame()->windowIcon(), 32)), 200);
}

TEST_F(UiTest, PointDialogShowsThePictureOfTheCommandThatAsked)
{
    CPointData dialog(frame());
    std::set<QByteArray> distinct;
    for (int mode : {CPointData::Edit, CPointData::InsertAbove, CPointData::InsertBelow}) {
        const QSize box = dialog.picture(mode)->size();
        const QImage image = dialog.picture(mode)->pixmap().toImage();
        const int side = std::min(box.width(), box.height());
        EXPECT_EQ(image.size(), QSize(side, side)) << mode;  // drawn at the size shown, square
        EXPECT_GT(paintedPixels(image), image.width() * image.height() / 3) << mode;
        distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), 3u);
}
