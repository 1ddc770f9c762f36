/*
 * Builds report snapshots by copying, for each checked component in the order checkedIndices gives
 * them, its name, description, design value and points in use, together with the document's own
 * per-point judgement count and truncated mean. The overload taking a rule also stores the project
 * summary judged under that rule.
 */
#include "ReportSnapshot.h"

#include <algorithm>

#include "document/ComponentStatistics.h"
#include "document/PointDetail.h"
#include "document/SondrelDoc.h"

ReportComponent ReportComponent::of(const ComponentRecord& record)
{
    ReportComponent c;
    c.name = std::string(record.nameBytes());
    c.description = std::string(record.descriptionBytes());
    c.design = record.design;
    // The points in use, never more than the arrays hold.
    const auto count = std::max(0, std::min(record.pointCount, record.capacity()));
    c.values.assign(record.values.begin(), record.values.begin() + count);
    for (int32_t v : c.values)
        c.qualifiedCount += judgePoint(record, v) == PointJudgement::Qualified ? 1 : 0;
    c.truncatedMean = ComponentStatistics::of(record).truncatedMean();
    return c;
}

ReportSnapshot ReportSnapshot::ofChecked(const CSondrelDoc& doc)
{
    ReportSnapshot snapshot;
    for (int32_t i : doc.checkedIndices())
        snapshot.components.push_back(ReportComponent::of(doc.component(i)));
    return snapshot;
}

ReportSnapshot ReportSnapshot::ofChecked(const CSondrelDoc& doc, const AcceptanceRule& rule)
{
    ReportSnapshot snapshot = ofChecked(doc);
    snapshot.summary = ProjectSummary::of(doc, rule);
    return snapshot;
}
