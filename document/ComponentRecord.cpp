/*
 * Resizes or frees both point arrays together so that they keep one size, and reads the
 * fixed-width name fields as text.
 */
#include "ComponentRecord.h"

#include "platform/gbk/GbkCodec.h"

void ComponentRecord::setCapacity(int32_t capacity)
{
    values.resize(std::size_t(capacity));
    numbers.resize(std::size_t(capacity));
    // Asks for spare storage back after shrinking.
    values.shrink_to_fit();
    numbers.shrink_to_fit();
    // Clamping keeps the used count within the new capacity.
    if (pointCount > capacity)
        pointCount = capacity;
}

void ComponentRecord::releasePoints()
{
    // Swapping with fresh empty arrays hands the old storage to temporaries that free it when they
    // are destroyed.
    PointArray().swap(values);
    PointArray().swap(numbers);
    pointCount = 0;
}

std::string_view ComponentRecord::nameBytes() const
{
    return GbkCodec::fieldText(name, kNameWidth);
}

std::string_view ComponentRecord::descriptionBytes() const
{
    return GbkCodec::fieldText(description, kDescriptionWidth);
}
