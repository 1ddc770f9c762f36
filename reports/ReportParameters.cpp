/*
 * Supplies the default report parameters as GBK-encoded placeholder texts, matches a stored
 * strength grade against the fixed grade list by prefix, and keeps the last confirmed report
 * format in one process-wide variable that holds its value until the program ends.
 */
#include "ReportParameters.h"

#include <cctype>

#include "platform/gbk/GbkCodec.h"

namespace {

std::int32_t g_rememberedFormat = ReportParameters::Ordinary;

} // namespace

ReportParameters ReportParameters::defaults()
{
    ReportParameters p;
    p.reportNumber = GbkCodec::encode("(填写报告编号)");
    p.projectName = GbkCodec::encode("(填写工程名称)");
    // GBK encodes plain ASCII as the same bytes, so this default equals the list entry text.
    p.strengthGrade = GbkCodec::encode("C25");
    p.projectAddress = GbkCodec::encode("(填写工程地址)");
    p.projectStructure = GbkCodec::encode("(填写工程结构)");
    p.testInstrument = GbkCodec::encode("(填写检测仪器)");
    p.personnel = GbkCodec::encode("(填写参检人员)");
    p.testContent = GbkCodec::encode("(填写检测内容)");
    p.client = GbkCodec::encode("(填写委托单位)");
    p.testingUnit = GbkCodec::encode("(填写检测单位)");
    p.constructionUnit = GbkCodec::encode("(填写施工单位)");
    p.supervisionUnit = GbkCodec::encode("(填写监理单位)");
    p.designUnit = GbkCodec::encode("(填写设计单位)");
    return p;
}

int ReportParameters::strengthGradeIndex(const std::string& grade)
{
    if (grade.empty())
        return -1;
    // Prefix test without case: "c2" fails against C10 and C15 and matches C20, giving index 2;
    // "C251" is longer than every entry and gives -1.
    const auto begins = [&grade](std::string_view entry) {
        if (entry.size() < grade.size())
            return false;
        for (std::size_t i = 0; i < grade.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(entry[i])) != std::toupper(static_cast<unsigned char>(grade[i])))
                return false;
        return true;
    };
    for (int i = 0; i < kStrengthGradeCount; ++i)
        if (begins(kStrengthGrades[i]))
            return i;
    return -1;
}

std::int32_t ReportParameters::rememberedFormat()
{
    return g_rememberedFormat;
}

void ReportParameters::rememberFormat(std::int32_t format)
{
    g_rememberedFormat = format;
}
