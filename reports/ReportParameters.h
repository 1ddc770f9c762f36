#pragma once
// The report parameters: the project facts an ordinary-format report prints
// and the report format. Texts are GBK bytes as the settings file holds them.
#include <cstdint>
#include <string>

struct ReportDate {
    std::int32_t year = 2005;
    std::int32_t month = 5;
    std::int32_t day = 30;
    friend bool operator==(const ReportDate&, const ReportDate&) = default;
};

struct ReportParameters {
    enum Format : std::int32_t { Ordinary = 0, Yunnan = 1 };

    // The thirteen texts, in the order of the settings file.
    std::string reportNumber;
    std::string projectName;
    std::string strengthGrade;
    std::string projectAddress;
    std::string projectStructure;
    std::string testInstrument;
    std::string personnel;
    std::string testContent;
    std::string client;
    std::string testingUnit;
    std::string constructionUnit;
    std::string supervisionUnit;
    std::string designUnit;
    ReportDate startDate;
    ReportDate testDate;
    std::int32_t format = Ordinary;  // not kept in the settings file

    friend bool operator==(const ReportParameters&, const ReportParameters&) = default;

    static ReportParameters defaults();

    // The strength grades the dialog offers, in list order.
    static constexpr int kStrengthGradeCount = 6;
    static constexpr const char* kStrengthGrades[kStrengthGradeCount] = {"C10", "C15", "C20", "C25", "C30", "C35"};
    // The list entry a stored grade selects: the first that begins with it
    // (letters compared without case), -1 for none or an empty grade.
    static int strengthGradeIndex(const std::string& grade);

    // The format last confirmed in the dialog during this run of the program
    // (Ordinary at start); a new dialog starts from it.
    static std::int32_t rememberedFormat();
    static void rememberFormat(std::int32_t format);
};
