/*
 * Checks a line edit's text the way a dialog takes its fields: readInt parses a trimmed integer
 * and checks the range, readText encodes to GBK and checks the byte count. On failure refuse shows
 * a warning, then returns focus to the field and selects its text; for an unencodable character
 * unholdableAt narrows that selection to the character afterwards.
 */
#include "FieldValidation.h"

#include <QLineEdit>

#include "platform/gbk/GbkCodec.h"
#include "platform/prompt/Prompt.h"

QString FieldValidation::integerMessage()
{
    return QStringLiteral("请键入一个整数。");
}

QString FieldValidation::rangeMessage(int32_t low, int32_t high)
{
    return QStringLiteral("“请填入一个在%1和%2之间的整数。”").arg(low).arg(high);
}

QString FieldValidation::lengthMessage(int32_t maxBytes)
{
    return QStringLiteral("“请填入不多于%1个的字符。”").arg(maxBytes);
}

void FieldValidation::refuse(QWidget* parent, QLineEdit* field, const QString& message)
{
    Prompt::instance().show(parent, message, Prompt::appTitle(), Prompt::Icon::Warning, Prompt::Buttons::Ok);
    field->setFocus();
    field->selectAll();
}

bool FieldValidation::readInt(QWidget* parent, QLineEdit* field, int32_t low, int32_t high, int32_t& member)
{
    bool ok = false;
    // toInt fails on an empty text or one beyond the int range, so those get the integer message
    // rather than the range message.
    const int value = field->text().trimmed().toInt(&ok);
    if (!ok) {
        refuse(parent, field, integerMessage());
        return false;
    }
    member = value;
    if (value < low || value > high) {
        refuse(parent, field, rangeMessage(low, high));
        return false;
    }
    return true;
}

QString FieldValidation::unencodableMessage(const QString& fieldName)
{
    return QStringLiteral("%1中有无法保存的字符。").arg(fieldName);
}

bool FieldValidation::readText(QWidget* parent, QLineEdit* field, int32_t maxBytes, std::string& member,
                               const QString& fieldName)
{
    std::string gbk;
    if (!GbkCodec::fromUtf8(field->text().toStdString(), gbk)) {
        // The files keep GBK only; a character it cannot hold would be lost.
        refuse(parent, field, unencodableMessage(fieldName));
        int length = 0;
        const int at = unholdableAt(field->text(), &length);
        // Set after refuse, whose selectAll would otherwise leave the whole text selected.
        if (at >= 0)
            field->setSelection(at, length);
        return false;
    }
    member = gbk;
    if (gbk.size() > static_cast<std::size_t>(maxBytes)) {
        refuse(parent, field, lengthMessage(maxBytes));
        return false;
    }
    return true;
}

int FieldValidation::unholdableAt(const QString& text, int* length)
{
    std::string gbk;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is tested as one character, so a non-BMP character at index 3 that GBK
        // cannot hold yields 3 with length 2.
        const int width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!GbkCodec::fromUtf8(text.mid(i, width).toStdString(), gbk)) {
            if (length)
                *length = width;
            return i;
        }
        i += width;
    }
    return -1;
}

std::string FieldValidation::clampGbk(const std::string& gbk, std::size_t maxBytes)
{
    return std::string(GbkCodec::prefix(gbk, maxBytes));
}
