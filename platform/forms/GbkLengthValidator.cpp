#include "GbkLengthValidator.h"

#include <string>

#include "platform/gbk/GbkCodec.h"

GbkLengthValidator::GbkLengthValidator(int maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes) {}

// A text GBK cannot hold is let through: Apply names the character then.
QValidator::State GbkLengthValidator::validate(QString& input, int&) const
{
    std::string gbk;
    if (!GbkCodec::fromUtf8(input.toStdString(), gbk))
        return Acceptable;
    return gbk.size() > static_cast<std::size_t>(m_maxBytes) ? Invalid : Acceptable;
}
