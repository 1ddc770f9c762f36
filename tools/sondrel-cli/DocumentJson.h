#pragma once
// The document as JSON (UTF-8), the form sondrel-cli prints.
#include <string>

class CSondrelDoc;

class DocumentJson {
public:
    static std::string render(const CSondrelDoc& doc, const std::string& result, const std::string& message);
    static std::string quote(const std::string& utf8);
    static std::string number(float value);
};
