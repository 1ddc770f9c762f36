/*
 * Keeps a copy of a project summary's lines and a vector m_order that maps each shown row to a
 * line. setSummary resets that vector to document order and sort rebuilds it; data reads each line
 * through it. Cell texts are made only when data asks for them. Each time, names and descriptions
 * are decoded from GBK bytes of the document component found by the line's index. Numeric columns
 * sort by numberOf, and the name and description columns sort by a locale-aware comparison of the
 * decoded text.
 */
#include "SummaryTableModel.h"

#include <QColor>
#include <algorithm>
#include <numeric>

#include "document/SondrelDoc.h"
#include "platform/gbk/GbkCodec.h"

namespace {

const char* const kHeaders[] = {"构件名称", "描述", "设计值(mm)", "测点数", "平均值(mm)",
                                "最小值(mm)", "最大值(mm)", "均值偏差(mm)", "判定"};

using Line = ProjectSummary::Line;

// A line's value in a numeric column; lines without points sort first.
double numberOf(const Line& line, int column)
{
    switch (column) {
    case CSummaryTableModel::Design: return line.design;
    case CSummaryTableModel::Points: return line.points;
    // −1e300 is below any real value, so in ascending order lines without points come before all
    // judged ones.
    case CSummaryTableModel::Mean: return line.judged() ? line.mean() : -1e300;
    case CSummaryTableModel::Minimum: return line.judged() ? line.minimum : -1e300;
    case CSummaryTableModel::Maximum: return line.judged() ? line.maximum : -1e300;
    case CSummaryTableModel::MeanDeviation: return line.judged() ? line.meanDeviation() : -1e300;
    // Verdicts sort as −1 for no points, 0 for failing and 1 for passing.
    case CSummaryTableModel::Verdict: return line.judged() ? (line.passes ? 1 : 0) : -1;
    // Name and Description get 0 here, but sort compares those two columns by text and does not
    // call numberOf for them.
    default: return 0;
    }
}

}  // namespace

CSummaryTableModel::CSummaryTableModel(const CSondrelDoc& doc, QObject* parent)
    : QAbstractTableModel(parent), m_doc(doc)
{
}

void CSummaryTableModel::setSummary(const ProjectSummary& summary)
{
    beginResetModel();
    m_lines = summary.lines;
    m_order.resize(m_lines.size());
    // The rows are numbered 0 to n−1, so row i shows line i until the next sort.
    std::iota(m_order.begin(), m_order.end(), 0);
    endResetModel();
}

int CSummaryTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent index has no rows under it.
    return parent.isValid() ? 0 : int(m_order.size());
}

int CSummaryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString CSummaryTableModel::verdictText(const Line& line)
{
    if (!line.judged())
        return QStringLiteral("无测点");
    return line.passes ? QStringLiteral("合格") : QStringLiteral("不合格");
}

QString CSummaryTableModel::nameOf(const Line& line) const
{
    return QString::fromStdString(GbkCodec::toUtf8(m_doc.component(line.index).nameBytes()));
}

QString CSummaryTableModel::descriptionOf(const Line& line) const
{
    return QString::fromStdString(GbkCodec::toUtf8(m_doc.component(line.index).descriptionBytes()));
}

QString CSummaryTableModel::text(const Line& line, int column) const
{
    const QString none = QStringLiteral("—");
    switch (column) {
    case Name: return nameOf(line);
    case Description: return descriptionOf(line);
    case Design: return QString::number(line.design);
    case Points: return QString::number(line.points);
    // The mean shows two decimals, while the minimum and maximum use QString::number's default
    // format.
    case Mean: return line.judged() ? QString::number(line.mean(), 'f', 2) : none;
    case Minimum: return line.judged() ? QString::number(line.minimum) : none;
    case Maximum: return line.judged() ? QString::number(line.maximum) : none;
    case MeanDeviation: {
        if (!line.judged())
            return none;
        const double d = line.meanDeviation();
        // Only a positive deviation gets an explicit plus: 1.5 shows as "+1.50", −0.25 as "-0.25"
        // and 0 as "0.00".
        return (d > 0 ? QStringLiteral("+") : QString()) + QString::number(d, 'f', 2);
    }
    default: return verdictText(line);
    }
}

QVariant CSummaryTableModel::data(const QModelIndex& index, int role) const
{
    // rowCount() is called with the default, invalid parent, so it gives the table's full row
    // count.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // The shown row goes through m_order, so after a sort each row reads the line it now stands
    // for.
    const Line& line = m_lines[std::size_t(m_order[std::size_t(index.row())])];
    if (role == Qt::DisplayRole)
        return text(line, index.column());
    // The verdict column is tested before the general numeric case, because it also lies at or
    // beyond Design and would otherwise be right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() == Verdict)
        return int(Qt::AlignCenter);
    if (role == Qt::TextAlignmentRole && index.column() >= Design)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Lines without points keep the default colour for "无测点".
    if (role == Qt::ForegroundRole && index.column() == Verdict && line.judged())
        return line.passes ? QColor(0, 128, 0) : QColor(200, 0, 0);
    return {};
}

QVariant CSummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

void CSummaryTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged();
    // Sorting starts from document order rather than the current order, so with a stable sort,
    // equal keys keep document order and not the result of the last sort.
    std::vector<int> byLine(m_lines.size());
    std::iota(byLine.begin(), byLine.end(), 0);
    if (column == Name || column == Description) {
        // Each name or description is decoded once per sort, so comparisons do not decode GBK
        // again and again.
        std::vector<QString> keys(m_lines.size());
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            keys[i] = column == Name ? nameOf(m_lines[i]) : descriptionOf(m_lines[i]);
        std::stable_sort(byLine.begin(), byLine.end(),
                         [&](int a, int b) { return QString::localeAwareCompare(keys[std::size_t(a)], keys[std::size_t(b)]) < 0; });
    } else {
        std::stable_sort(byLine.begin(), byLine.end(), [&](int a, int b) {
            return numberOf(m_lines[std::size_t(a)], column) < numberOf(m_lines[std::size_t(b)], column);
        });
    }
    if (order == Qt::DescendingOrder)
        std::reverse(byLine.begin(), byLine.end());
    m_order = std::move(byLine);
    emit layoutChanged();
}
