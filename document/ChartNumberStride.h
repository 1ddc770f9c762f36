#pragma once
// How sparsely a chart numbers the places under its axis, the same for the
// screen chart and the printed one: every place keeps its number while the
// numbers have room, and where they would touch only every stride-th place
// does, the stride being the smallest of 1, 2, 5, 10, 20, 50, ... whose
// spacing holds the widest number.
#include <cstdint>

class ChartNumberStride {
public:
    // `spacing` is the distance between neighbouring places and `widest`
    // the width the widest number needs, gap included, in one unit.
    static int32_t choose(double spacing, double widest);
};
