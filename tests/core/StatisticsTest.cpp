/*
 * Checks how a measured value is judged against a component's limits, design + minus to design +
 * plus, and the per-component figures built on that judgement. Those figures are the
 * single-precision mean, extremes, deviations and rates from statistics() and
 * ComponentStatistics::of, the point details and inTolerance. Cases come from the DocFixture
 * helpers, and several push designs and values to the ends of the 32-bit range, where limits and
 * deviations must stay exact in 64 bits.
 */
#include <gtest/gtest.h>

#include "DocFixture.h"

struct JudgeCase {
    int32_t design, plus, minus, value;
    PointJudgement expected;
};

TEST(PointJudgementTest, LimitsBelongToTheQualifiedRange)
{
    // Limits here are 95 and 108, and both ends qualify. In the reversed row, 97 is above the
    // upper limit 95 and below the lower limit 98 at once, and it is expected as Over. INT32_MAX +
    // 10 = 2147483657 only fits in limits wider than 32 bits.
    const JudgeCase cases[] = {
        {100, 8, -5, 95, PointJudgement::Qualified},
        {100, 8, -5, 108, PointJudgement::Qualified},
        {100, 8, -5, 94, PointJudgement::Under},
        {100, 8, -5, 109, PointJudgement::Over},
        // Lower limit 98 above upper limit 95: nothing qualifies.
        {100, -5, -2, 97, PointJudgement::Over},
        {100, -5, -2, 90, PointJudgement::Under},
        // Limits beyond the 32-bit range do not wrap around.
        {INT32_MAX, 10, 0, INT32_MAX, PointJudgement::Qualified},
    };
    for (const JudgeCase& c : cases) {
        const ComponentRecord record = makeComponent("c", c.design, c.plus, c.minus, {c.value});
        EXPECT_EQ(judgePoint(record, c.value), c.expected) << c.design << " " << c.value;
    }
}

TEST(ComponentStatisticsTest, FiguresInSinglePrecision)
{
    CSondrelDoc doc;
    std::vector<ComponentRecord> records;
    // Limits 95..108 give a mean of 398 / 4 = 99.5 and deviations of +9 and -6. Two of four
    // qualified is 50%, and one over and one under are 25% each.
    records.push_back(makeComponent("a", 100, 8, -5, {95, 100, 109, 94}));
    // Limits 115..128: 131 is over, so deviations run from -2 to +11.
    records.push_back(makeComponent("b", 120, 8, -5, {118, 125, 131}));
    records.push_back(makeComponent("c", 100, 8, -5, {100}));
    records.push_back(makeComponent("d", 100, 8, -5, {}));
    doc.replaceComponents(std::move(records));

    ComponentStatistics s;
    ASSERT_TRUE(doc.statistics(0, s));
    EXPECT_FLOAT_EQ(s.mean, 99.5f);
    EXPECT_EQ(s.maximum, 109);
    EXPECT_EQ(s.minimum, 94);
    EXPECT_EQ(s.maxDeviation, 9);
    EXPECT_EQ(s.minDeviation, -6);
    EXPECT_EQ(s.qualifiedRate, 50.0f);
    EXPECT_EQ(s.overRate, 25.0f);
    EXPECT_EQ(s.underRate, 25.0f);
    EXPECT_EQ(s.count, 4);

    ASSERT_TRUE(doc.statistics(1, s));
    // Exact float equality means the mean and the rates are computed in single precision, where a
    // third of 100 is 33.333336.
    EXPECT_EQ(s.mean, 374.0f / 3.0f);
    EXPECT_EQ(s.qualifiedRate, 2.0f / 3.0f * 100.0f);
    EXPECT_EQ(s.overRate, 33.333336f);  // computed in float, as the figures are shown
    EXPECT_EQ(s.maxDeviation, 11);
    EXPECT_EQ(s.minDeviation, -2);

    ASSERT_TRUE(doc.statistics(2, s));
    EXPECT_EQ(s.qualifiedRate, 100.0f);
    EXPECT_EQ(s.overRate + s.underRate, 0.0f);
    EXPECT_EQ(s.maxDeviation, 0);

    ASSERT_TRUE(doc.statistics(3, s));
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.mean, 0.0f);
}

TEST(ComponentStatisticsTest, RefusedOutOfRangeAndIndependentOfCurrentComponent)
{
    CSondrelDoc doc;
    ComponentStatistics s;
    // A sentinel count shows that a refused call leaves the output untouched.
    s.count = 77;
    EXPECT_FALSE(doc.statistics(0, s));
    EXPECT_EQ(s.count, 77);

    fillDocument(doc, 2);
    EXPECT_FALSE(doc.statistics(2, s));
    EXPECT_FALSE(doc.statistics(-1, s));
    // With no current component, statistics() goes by its index argument alone.
    doc.selection().current = -1;
    ASSERT_TRUE(doc.statistics(1, s));
    EXPECT_EQ(s.count, 5);
}

TEST(PointDetailTest, DeviationsAndValidity)
{
    CSondrelDoc doc;
    std::vector<ComponentRecord> records;
    records.push_back(makeComponent("a", 120, 8, -5, {118, 131}, {7, 9}));
    records.push_back(makeComponent("zero", 0, 8, -5, {3}));
    doc.replaceComponents(std::move(records));

    PointDetail d;
    ASSERT_TRUE(doc.pointDetail(0, 1, d));
    EXPECT_EQ(d.value, 131);
    EXPECT_EQ(d.number, 9);
    EXPECT_EQ(d.deviation, 11);
    EXPECT_EQ(d.relativeValid, 1);
    // 11 is 9.17% of 120, and 131 lies above the upper limit 128.
    EXPECT_FLOAT_EQ(d.relativeDeviation, 11.0f * 100.0f / 120.0f);
    EXPECT_EQ(d.qualified, 0);

    // With design 0, the preset 42 checks that relativeDeviation is not written.
    d.relativeDeviation = 42.0f;
    ASSERT_TRUE(doc.pointDetail(1, 0, d));
    EXPECT_EQ(d.relativeValid, 0);
    EXPECT_EQ(d.relativeDeviation, 42.0f);  // left as it was: no division by 0

    EXPECT_FALSE(doc.pointDetail(0, 2, d));
    EXPECT_FALSE(doc.pointDetail(2, 0, d));
}

TEST(PointDetailTest, InToleranceAnswersMinusOneOutOfRange)
{
    CSondrelDoc doc;
    std::vector<ComponentRecord> records;
    records.push_back(makeComponent("a", 100, 8, -5, {100, 200}));
    doc.replaceComponents(std::move(records));
    // -1 is the answer for any point or component index out of range, negative ones included.
    EXPECT_EQ(doc.inTolerance(0, 0), 1);
    EXPECT_EQ(doc.inTolerance(0, 1), 0);
    EXPECT_EQ(doc.inTolerance(0, 2), -1);
    EXPECT_EQ(doc.inTolerance(0, -1), -1);
    EXPECT_EQ(doc.inTolerance(1, 0), -1);
    EXPECT_EQ(doc.inTolerance(-1, 0), -1);
}

// Designs, deviations and values anywhere in the 32-bit range: limits and
// deviations are exact, the judgement follows the exact limits.
TEST(PointDetailTest, ExtremesAreExact)
{
    // In the first row, the deviation is INT32_MIN - INT32_MAX = -4294967295, the limits are
    // INT32_MAX + INT32_MIN = -1 and 2 × INT32_MAX, and the relative deviation is about -200%. In
    // the design-1 row the relative text shows 214748364800, not 214748364600, because the
    // percentage is held in a float, where 214748364600 rounds to 214748364800.
    const struct {
        int32_t design, plus, minus, value;
        int64_t deviation, lower, upper;
        PointJudgement judgement;
        const char* relative;
    } cases[] = {
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, -4294967295LL, -1, 4294967294LL, PointJudgement::Under, "-200.00%"},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 4294967295LL, -1, -4294967296LL, PointJudgement::Over, "-200.00%"},
        {1, 0, 0, INT32_MAX, 2147483646, 1, 1, PointJudgement::Over, "214748364800.00%"},
        {-1, 0, 0, INT32_MIN, -2147483647, -1, -1, PointJudgement::Under, "214748364800.00%"},
        {0, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX, PointJudgement::Qualified, "∞"},
        {INT32_MAX, 10, 0, INT32_MAX, 0, INT32_MAX, 2147483657LL, PointJudgement::Qualified, "0.00%"},
    };
    for (const auto& c : cases) {
        const ComponentRecord record = makeComponent("c", c.design, c.plus, c.minus, {c.value});
        const PointDetail d = PointDetail::of(record, c.value);
        EXPECT_EQ(d.deviation, c.deviation) << c.design << " " << c.value;
        EXPECT_EQ(limitsOf(record).lower, c.lower);
        EXPECT_EQ(limitsOf(record).upper, c.upper);
        EXPECT_EQ(d.judgement, c.judgement);
        EXPECT_EQ(judgePoint(record, c.value), c.judgement);
        EXPECT_EQ(d.relativeText(2), c.relative);
        EXPECT_EQ(d.deviationText(), std::to_string(c.deviation));

        ComponentStatistics s = ComponentStatistics::of(record);
        EXPECT_EQ(s.maxDeviation, c.deviation);
        EXPECT_EQ(s.truncatedMean(), int64_t(float(c.value)));  // the mean is single precision
    }
    // A float mean of the largest values lies above the 32-bit range.
    const ComponentStatistics s = ComponentStatistics::of(makeComponent("m", 0, 0, 0, {INT32_MAX, INT32_MAX}));
    // Two INT32_MAX values average 2147483647, which a float rounds to 2^31, one past the 32-bit
    // range.
    EXPECT_EQ(s.truncatedMean(), 2147483648LL);
}
