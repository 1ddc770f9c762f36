/*
 * Unzips an .xlsx file's first worksheet, style sheet and workbook parts into memory, then walks
 * each with a streaming XML reader to fill one XlsxBook. parseSheet records cells, merges,
 * columns, custom row heights, page breaks and print setup. parseStyles turns border and cellXfs
 * definitions into per-format alignment and edge bits. parseWorkbook takes the sheet name and
 * print titles. All three write into the same book and may set its error; readXlsx sets ok only
 * when every part was read and parsed without error, after which XlsxBook::cell and format look
 * results up by references such as "C5".
 */
#include "XlsxReader.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <unzip.h>

#include "reports/SheetCell.h"

namespace {

// Appends the whole named entry to out. It returns true only when the entry was found and opened,
// the reads ended with a zero return (end of entry) rather than a negative error code, and closing
// succeeded.
bool readEntry(unzFile zip, const char* name, QByteArray& out)
{
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    char buffer[65536];
    int n;
    // Each read returns up to sizeof buffer bytes; the loop stops on 0 at the end or on a negative
    // code on failure, and n keeps that code for the check below.
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    return unzCloseCurrentFile(zip) == UNZ_OK && n == 0;
}

// Skips the leading column letters and parses the rest, so "AB12" gives 12; std::stoi throws when
// no digits follow.
int rowOf(const std::string& ref)
{
    std::size_t i = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])))
        ++i;
    return std::stoi(ref.substr(i));
}

std::string attr(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toString().toStdString();
}

// Only start elements are handled. ref carries the reference of the latest c element so that its
// following v or t child (the value, or an inline string's text) lands in that same cell.
void parseSheet(const QByteArray& data, XlsxBook& book)
{
    QXmlStreamReader xml(data);
    std::string ref;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("c")) {
            ref = attr(xml, "r");
            // operator[] creates the entry, so a c element without any value still appears in
            // cells, with an empty value.
            XlsxCell& c = book.cells[ref];
            c.type = attr(xml, "t");
            const std::string s = attr(xml, "s");
            // A missing s attribute means format 0.
            c.style = s.empty() ? 0 : std::stoi(s);
            // lastRow keeps the largest row number seen, not the last one read, so the order of c
            // elements does not matter.
            book.lastRow = std::max(book.lastRow, rowOf(ref));
        } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
            book.cells[ref].value = xml.readElementText().toStdString();
        } else if (name == QLatin1String("mergeCells")) {
            // Kept as raw text so the declared count can be compared with merges.size(), whatever
            // its size.
            book.mergeCountAttribute = attr(xml, "count");
        } else if (name == QLatin1String("mergeCell")) {
            book.merges.push_back(attr(xml, "ref"));
        } else if (name == QLatin1String("row")) {
            // Only rows flagged customHeight get an entry; every other row is absent from
            // rowHeights and keeps the default height.
            if (attr(xml, "customHeight") == "1")
                book.rowHeights[std::stoi(attr(xml, "r"))] = std::stod(attr(xml, "ht"));
        } else if (name == QLatin1String("brk")) {
            // Each brk id is the row, counted from 0, at which a new printed page begins.
            book.pageBreaks.push_back(std::stoi(attr(xml, "id")));
        } else if (name == QLatin1String("pageSetup")) {
            book.paperSize = attr(xml, "paperSize");
        } else if (name == QLatin1String("printOptions")) {
            book.printsGridLines = attr(xml, "gridLines") == "1";
        } else if (name == QLatin1String("col")) {
            const std::string style = attr(xml, "style");
            book.columns.push_back({std::stoi(attr(xml, "min")), std::stoi(attr(xml, "max")),
                                    std::stod(attr(xml, "width")), style.empty() ? 0 : std::stoi(style)});
        }
    }
    if (xml.hasError())
        book.error = "sheet1.xml: " + xml.errorString().toStdString();
}

struct Border {
    uint8_t medium = 0;
    uint8_t any = 0;
};

// Border definitions are collected in document order. Each cellXfs xf appends a format and
// remembers its borderId. Border bits are copied into the formats only after the stream ends, so
// it does not matter which section comes first.
void parseStyles(const QByteArray& data, XlsxBook& book)
{
    QXmlStreamReader xml(data);
    std::vector<Border> borders;
    std::vector<int> borderOfFormat;
    // These flags confine border and xf matching to the borders and cellXfs sections, since xf and
    // color elements also occur elsewhere in a style sheet.
    bool inBorders = false, inCellXfs = false;
    // Holds the Edge bit of the latest side element, so that a following color child knows which
    // medium bit to clear; it is 0 until the first side is seen.
    uint8_t side = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        const auto name = xml.name();
        if (token == QXmlStreamReader::EndElement) {
            if (name == QLatin1String("borders"))
                inBorders = false;
            if (name == QLatin1String("cellXfs"))
                inCellXfs = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (name == QLatin1String("borders")) {
            inBorders = true;
        } else if (name == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inBorders && name == QLatin1String("border")) {
            borders.emplace_back();
        } else if (inBorders && (name == QLatin1String("left") || name == QLatin1String("right") ||
                                 name == QLatin1String("top") || name == QLatin1String("bottom"))) {
            side = name == QLatin1String("left")    ? EdgeLeft
                   : name == QLatin1String("right") ? EdgeRight
                   : name == QLatin1String("top")   ? EdgeTop
                                                    : EdgeBottom;
            const std::string style = attr(xml, "style");
            // Any style attribute counts as a drawn line; a side without one has no line.
            if (!style.empty())
                borders.back().any |= side;
            if (style == "medium")
                borders.back().medium |= side;
        } else if (inBorders && name == QLatin1String("color") && side != 0) {
            // Black, given either as a colour or as the automatic one.
            const std::string rgb = attr(xml, "rgb");
            // Only the medium bit is cleared; the any bit stays set whatever the colour.
            if (!rgb.empty() && rgb != "FF000000")
                borders.back().medium &= uint8_t(~side);
        } else if (inCellXfs && name == QLatin1String("xf")) {
            book.formats.emplace_back();
            // borderOfFormat grows in step with book.formats, one entry per xf; std::stoi throws
            // if an xf lacks borderId.
            borderOfFormat.push_back(std::stoi(attr(xml, "borderId")));
        } else if (inCellXfs && name == QLatin1String("alignment")) {
            book.formats.back().horizontal = attr(xml, "horizontal");
            book.formats.back().vertical = attr(xml, "vertical");
        }
    }
    // A borderId past the collected borders leaves both edge masks of that format at 0.
    for (std::size_t i = 0; i < book.formats.size(); ++i) {
        const auto b = static_cast<std::size_t>(borderOfFormat[i]);
        if (b < borders.size()) {
            book.formats[i].mediumEdges = borders[b].medium;
            book.formats[i].anyEdges = borders[b].any;
        }
    }
    if (xml.hasError())
        book.error = "styles.xml: " + xml.errorString().toStdString();
}

void parseWorkbook(const QByteArray& data, XlsxBook& book)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Only the first sheet element names the book, matching sheet1.xml.
        if (xml.name() == QLatin1String("sheet") && book.sheetName.empty()) {
            book.sheetName = attr(xml, "name");
        } else if (xml.name() == QLatin1String("definedName") && attr(xml, "name") == "_xlnm.Print_Titles") {
            const std::string ref = xml.readElementText().toStdString();
            // Drops the sheet name before '!', so "Sheet!$1:$2" gives "$1:$2". With no '!', find
            // returns npos, npos + 1 wraps to 0, and the whole text is kept.
            book.printTitles = ref.substr(ref.find('!') + 1);
        }
    }
}

} // namespace

const XlsxCell* XlsxBook::cell(const std::string& ref) const
{
    const auto it = cells.find(ref);
    return it == cells.end() ? nullptr : &it->second;
}

const XlsxFormat* XlsxBook::format(const std::string& ref) const
{
    const XlsxCell* c = cell(ref);
    // Null when the cell is absent or when its style index lies outside formats.
    return c && std::size_t(c->style) < formats.size() ? &formats[std::size_t(c->style)] : nullptr;
}

std::string cellRef(int row, int column)
{
    // One letter only, so column indices 0 to 25 map to A to Z; the row is written unchanged.
    return std::string(1, char('A' + column)) + std::to_string(row);
}

XlsxBook readXlsx(const std::string& path)
{
    XlsxBook book;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) {
        book.error = "not a zip file";
        return book;
    }
    QByteArray sheet, styles, workbook;
    const bool read = readEntry(zip, "xl/worksheets/sheet1.xml", sheet) && readEntry(zip, "xl/styles.xml", styles) &&
                      readEntry(zip, "xl/workbook.xml", workbook);
    // The parts are already copied into QByteArrays, so the archive can be closed before parsing.
    unzClose(zip);
    if (!read) {
        book.error = "missing part";
        return book;
    }
    parseSheet(sheet, book);
    parseStyles(styles, book);
    parseWorkbook(workbook, book);
    // A later parser's error replaces an earlier one; ok is true only if none was set.
    book.ok = book.error.empty();
    return book;
}
