#include "PointDetail.h"

#include "ComponentRecord.h"
#include "ComponentStatistics.h"

void PointDetail::fill(const ComponentRecord& component, int32_t index)
{
    value = component.values[std::size_t(index)];
    number = component.numbers[std::size_t(index)];
    deviation = int32_t(uint32_t(value) - uint32_t(component.design));
    if (component.design == 0) {
        relativeValid = 0;
    } else {
        relativeValid = 1;
        relativeDeviation = float(double(deviation) * 100.0 / double(component.design));
    }
    qualified = judgePoint(component, value) == PointJudgement::Qualified ? 1 : 0;
}
