// docx-pack: packs a folder of WordprocessingML parts into a .docx. XML parts
// are written compactly (indentation dropped, text kept); the content-types
// part comes first and the rest in name order, with fixed zip timestamps, so
// the same sources always give the same file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "reports/docx/DocxXmlText.h"
#include "reports/docx/DocxZipWriter.h"

namespace fs = std::filesystem;

namespace {

bool isXml(const fs::path& p)
{
    // Only .xml and .rels parts are parsed and rewritten; other parts are copied byte for byte.
    return p.extension() == ".xml" || p.extension() == ".rels";
}

bool readPart(const fs::path& file, std::string& bytes)
{
    std::ifstream in(file, std::ios::binary);
    // Binary mode stops newline translation from changing the bytes.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching end of file is how the read normally stops, so only a failure other than EOF counts
    // as an error.
    if (!in.good() && !in.eof())
        return false;
    if (!isXml(file))
        return true;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), DocxXmlText::kParseFlags);
    // A part that does not parse is reported with its byte offset and stops the pack.
    if (!parsed) {
        std::fprintf(stderr, "docx-pack: %s: %s at byte %lld\n", file.string().c_str(), parsed.description(),
                     static_cast<long long>(parsed.offset));
        return false;
    }
    // Replaces the raw bytes with the compact serialisation.
    bytes = DocxXmlText::ofDocument(document);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: docx-pack FOLDER OUT.docx\n", stderr);
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), root).generic_string());
    // [Content_Types].xml sorts before every other name, and the rest sort bytewise, so
    // _rels/.rels comes before word/document.xml.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool aFirst = a == "[Content_Types].xml", bFirst = b == "[Content_Types].xml";
        return aFirst != bFirst ? aFirst : a < b;
    });
    fs::create_directories(fs::path(argv[2]).parent_path());
    DocxZipWriter zip;
    if (!zip.open(argv[2], {}))
        return std::fprintf(stderr, "docx-pack: cannot create %s\n", argv[2]), 1;
    for (const std::string& name : names) {
        std::string bytes;
        // The first part that cannot be read, parsed or added ends the run with exit code 1.
        if (!readPart(root / name, bytes) || !zip.addEntry(name, bytes))
            return std::fprintf(stderr, "docx-pack: cannot pack %s\n", name.c_str()), 1;
    }
    return zip.close() ? 0 : 1;
}
