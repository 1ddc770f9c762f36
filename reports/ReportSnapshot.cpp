#include "ReportSnapshot.h"

#include "document/ComponentStatistics.h"
#include "document/PointDetail.h"
#include "document/SondrelDoc.h"

ReportComponent ReportComponent::of(const ComponentRecord& record)
{
    ReportComponent c;
    c.name = std::string(record.nameBytes());
    c.description = std::string(record.descriptionBytes());
    c.design = record.design;
    c.values.assign(record.values.begin(), record.values.begin() + record.pointCount);
    for (int32_t v : c.values)
        c.qualifiedCount += judgePoint(record, v) == PointJudgement::Qualified ? 1 : 0;
    c.truncatedMean = ComponentStatistics::of(record).truncatedMean();
    return c;
}

ReportSnapshot ReportSnapshot::ofMarked(const CSondrelDoc& doc, const std::vector<bool>& marks)
{
    ReportSnapshot snapshot;
    for (int32_t i = 0; i < doc.componentCount() && std::size_t(i) < marks.size(); ++i)
        if (marks[std::size_t(i)])
            snapshot.components.push_back(ReportComponent::of(doc.component(i)));
    return snapshot;
}

ReportSnapshot ReportSnapshot::ofChecked(const CSondrelDoc& doc)
{
    std::vector<bool> marks;
    for (int32_t i = 0; i < doc.componentCount(); ++i)
        marks.push_back(doc.component(i).checkFlag != 0);
    return ofMarked(doc, marks);
}
