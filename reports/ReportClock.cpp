/*
 * Computes the report date from the local calendar, replaced by the UTC day of SOURCE_DATE_EPOCH
 * whenever that variable is set and parses as an integer.
 */
#include "ReportClock.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>

namespace ReportClock {

ReportDate today()
{
    QDate date = QDate::currentDate();
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        bool ok = false;
        const qint64 seconds = QByteArray(epoch).toLongLong(&ok);
        // An unparsable or empty value leaves today's local date in place.
        if (ok)
            date = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).date();
    }
    return ReportDate{date.year(), date.month(), date.day()};
}

} // namespace ReportClock
