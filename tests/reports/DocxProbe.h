#pragma once
// Reads a written .docx back for tests: unzips it and parses its parts, and
// offers the texts of paragraphs and table cells as a reader would see them.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "reports/docx/DocxPackageReader.h"
#include "reports/docx/DocxZipWriter.h"

// Packs `entries` into a .docx at `path`, as a template a test has changed.
inline void writeDocxPackage(const std::string& path, const std::vector<DocxEntry>& entries)
{
    DocxZipWriter zip;
    EXPECT_TRUE(zip.open(path, {}));
    for (const DocxEntry& e : entries)
        zip.addEntry(e.name, e.bytes);
    EXPECT_TRUE(zip.close());
}

class DocxProbe {
public:
    explicit DocxProbe(const std::string& path)
    {
        ok = DocxPackageReader::read(path, entries) && load("word/document.xml", document);
    }

    bool load(const std::string& name, pugi::xml_document& into) const
    {
        for (const DocxEntry& e : entries)
            if (e.name == name)
                return bool(into.load_buffer(e.bytes.data(), e.bytes.size()));
        return false;
    }

    static std::string text(pugi::xml_node node)
    {
        std::string s;
        for (pugi::xpath_node t : node.select_nodes(".//w:t"))
            s += t.node().text().get();
        return s;
    }

    // Body paragraphs outside tables, in order.
    std::vector<std::string> bodyParagraphs() const
    {
        std::vector<std::string> out;
        for (pugi::xml_node p : document.child("w:document").child("w:body").children("w:p"))
            out.push_back(text(p));
        return out;
    }

    std::string bodyText() const { return text(document.child("w:document").child("w:body")); }

    // The body's tables, each as rows of cells.
    std::vector<pugi::xml_node> tables() const
    {
        std::vector<pugi::xml_node> out;
        for (pugi::xml_node t : document.child("w:document").child("w:body").children("w:tbl"))
            out.push_back(t);
        return out;
    }

    static std::vector<pugi::xml_node> rows(pugi::xml_node table)
    {
        std::vector<pugi::xml_node> out;
        for (pugi::xml_node r : table.children("w:tr"))
            out.push_back(r);
        return out;
    }

    static std::vector<pugi::xml_node> cells(pugi::xml_node row)
    {
        std::vector<pugi::xml_node> out;
        for (pugi::xml_node c : row.children("w:tc"))
            out.push_back(c);
        return out;
    }

    static std::vector<std::string> cellTexts(pugi::xml_node row)
    {
        std::vector<std::string> out;
        for (pugi::xml_node c : cells(row))
            out.push_back(text(c));
        return out;
    }

    // "restart", "continue" or "" for a cell's vertical merge.
    static std::string merge(pugi::xml_node cell)
    {
        pugi::xml_node v = cell.child("w:tcPr").child("w:vMerge");
        if (!v)
            return "";
        return v.attribute("w:val") ? v.attribute("w:val").value() : "continue";
    }

    std::vector<DocxEntry> entries;
    pugi::xml_document document;
    bool ok = false;
};
