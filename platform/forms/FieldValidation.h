#pragma once
// Reading form fields the way dialog data exchange does: a whole number in
// a range, or a text of at most so many GBK bytes, with the standard
// messages and the focus put back into the failing field.
#include <cstdint>
#include <string>

class QLineEdit;
class QString;
class QWidget;

class FieldValidation {
public:
    static QString integerMessage();
    static QString rangeMessage(int32_t low, int32_t high);
    static QString lengthMessage(int32_t maxBytes);

    // Reads an integer into `member`. A non-number leaves `member` as it was;
    // a number out of range is stored and then refused. false after the message.
    static bool readInt(QWidget* parent, QLineEdit* field, int32_t low, int32_t high, int32_t& member);
    // Reads GBK text into `member`; longer than maxBytes is stored and refused.
    // A character GBK cannot hold is refused naming the field (`fieldName`).
    static bool readText(QWidget* parent, QLineEdit* field, int32_t maxBytes, std::string& member,
                         const QString& fieldName);
    static QString unencodableMessage(const QString& fieldName);
    // Where the first character GBK cannot hold starts in `text`, and how
    // many UTF-16 units it takes; -1 when GBK holds all of it.
    static int unholdableAt(const QString& text, int* length = nullptr);

    // The first bytes of GBK text up to maxBytes, never splitting a character.
    static std::string clampGbk(const std::string& gbk, std::size_t maxBytes);

private:
    static void refuse(QWidget* parent, QLineEdit* field, const QString& message);
};
