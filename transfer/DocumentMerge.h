#pragma once
// Merging files into the open document: the components of measurement files
// or received-data files (read as Open and the import read them) appended
// after the document's own as one undoable step. Every file is read before
// anything changes: one unreadable file, or a count that would pass the most
// a file holds, merges nothing.
#include <string>
#include <vector>

#include "document/ComponentRecord.h"

class CSondrelDoc;

class DocumentMerge {
public:
    static constexpr const char* kTooManyMessage = "合并后构件数将超过20000，未合并。";
    // Followed by the unreadable files, one a line.
    static constexpr const char* kUnreadableMessage = "下列文件无法读取，未合并：";

    struct Outcome {
        bool merged = false;
        int32_t components = 0;  // how many were appended
        std::string message;     // why nothing was merged, UTF-8
    };

    static Outcome mergeFiles(CSondrelDoc& doc, const std::vector<std::string>& utf8Paths);
    // Appends what was read, in order, as one step.
    static Outcome append(CSondrelDoc& doc, std::vector<std::vector<ComponentRecord>>&& files);

    // Reads every file into `files` (one list of components per path) and
    // returns the paths that could not be read: missing, not a measurement
    // file, broken, or a received-data file the import refuses. An empty
    // file holds no components, as Open reads it.
    static std::vector<std::string> readAll(const std::vector<std::string>& utf8Paths,
                                            std::vector<std::vector<ComponentRecord>>& files);
    static std::string unreadableMessage(const std::vector<std::string>& utf8Paths);

private:
    static bool read(const std::string& utf8Path, std::vector<ComponentRecord>& components);
};
