#pragma once
// Keeps a text field within a number of bytes of GBK, the encoding the
// program's files store, so that typing stops at the limit the file can
// hold instead of the text being refused only when it is taken.
#include <QValidator>

class GbkLengthValidator : public QValidator {
public:
    GbkLengthValidator(int maxBytes, QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    int m_maxBytes;
};
