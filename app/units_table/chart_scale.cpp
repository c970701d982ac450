// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/chart_scale.h"

#include <algorithm>
#include <cstdint>

namespace {

// The least of 1, 2 and 5 times a power of ten that is at least `rough`.
std::int64_t roundStep(std::int64_t rough) {
    // Candidates come in rising order (1, 2, 5, 10, 20, 50 and so on), so the first that is large
    // enough is also the least: 13 gives 20.
    for (std::int64_t power = 1;; power *= 10)
        for (const std::int64_t factor : {1, 2, 5})
            if (factor * power >= rough)
                return factor * power;
}

// Division that rounds down, and up, for negative numbers too.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division drops the fraction towards zero, so a negative inexact quotient needs one less:
    // -7 / 5 is -1 and becomes -2. The divisor must be positive.
    return a / b - (a % b != 0 && a < 0);
}
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    // The mirror case: 7 / 5 is 1 and becomes 2, while -7 / 5 is -1 and already rounded up.
    return a / b + (a % b != 0 && a > 0);
}

} // namespace

ChartScale niceScale(int min, int max, int wanted) {
    if (max < min)
        std::swap(min, max);
    // In 64 bits, because the distance between two ints can overflow an int.
    const std::int64_t span = std::int64_t{max} - min;
    // A row of ticks has one interval fewer than ticks; at least 1 keeps the division below from
    // dividing by zero.
    const std::int64_t intervals = std::max(1, wanted - 1);
    // For 0 to 230 with 5 ticks wanted: 4 intervals of at least 58, so a step of 100 and an axis
    // from 0 to 300.
    const std::int64_t step = roundStep(std::max<std::int64_t>(1, ceilDiv(span, intervals)));
    const std::int64_t low = floorDiv(min, step) * step;
    std::int64_t high = ceilDiv(max, step) * step;
    // Equal values that sit on a tick would give an axis of no length, and chartPoint() divides by
    // that length.
    if (high == low)
        high = low + step;
    return {static_cast<int>(low), static_cast<int>(high), static_cast<int>(step)};
}

std::vector<int> ticksOf(const ChartScale& scale) {
    std::vector<int> ticks;
    // The counter is 64-bit so that the step past `high`, which ends the loop, cannot overflow.
    for (std::int64_t tick = scale.low; tick <= scale.high; tick += scale.step)
        ticks.push_back(static_cast<int>(tick));
    return ticks;
}

QPointF chartPoint(const QRectF& plot, const ChartScale& x, const ChartScale& y, double xValue,
                   double yValue) {
    const double across = (xValue - x.low) / (x.high - x.low);
    const double up = (yValue - y.low) / (y.high - y.low);
    // Widget coordinates grow downwards, so a larger value is subtracted from the bottom edge.
    return {plot.left() + across * plot.width(), plot.bottom() - up * plot.height()};
}
