#pragma once
// The document's title as the base of the names of the files made from it
// (reports, sheets, PDF): the measurement file's extension left off, so
// "楼板.lby" proposes "楼板.pdf" and not "楼板.lby.pdf".
#include <string>

class DocumentTitle {
public:
    static std::string withoutExtension(const std::string& utf8Title);
};
