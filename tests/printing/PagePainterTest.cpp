// The faces of printed pages: a Song face for the texts and the chart, a Hei
// face for the title, both from the Debian packages the scripts install, and
// digits no wider than the page layout allows for.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "printing/render/PagePainter.h"

TEST(PagePainter, EachRoleGetsItsFaceAndDigitsFitTheLayout)
{
    struct Case {
        PageFont role;
        const char* face;  // the Linux face the role resolves to
    };
    const Case cases[] = {
        {PageFont::Title, "WenQuanYi Zen Hei"},
        {PageFont::Text, "AR PL UMing CN"},
        {PageFont::Chart, "AR PL UMing CN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        const QFont font = PagePainter::font(c.role);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.face);
        EXPECT_NEAR(font.pixelSize(), pageFontHeight(c.role) * double(PagePainter::kTwipsPerUnit), 1);
        // Every installed face of the role, not only the first: the layout's
        // allowance must hold whichever one a machine has.
        for (const QString& family : PagePainter::families(c.role)) {
            if (!QFontDatabase::hasFamily(family))
                continue;
            QFont face = font;
            face.setFamilies({family});
            const QFontMetricsF metrics(face);
            for (char digit = '0'; digit <= '9'; ++digit)
                EXPECT_LE(metrics.horizontalAdvance(QChar(digit)), kPageDigitWidth * font.pixelSize())
                    << family.toStdString() << " " << digit;
        }
    }
}
