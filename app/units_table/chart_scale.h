// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

// An axis of the chart: from `low` to `high` in ticks `step` apart.
struct ChartScale {
    int low = 0;
    int high = 1;
    int step = 1;
    bool operator==(const ChartScale&) const = default;
};

// About `wanted` ticks over the values from `min` to `max`, in round steps (1, 2 or 5
// times a power of ten, never below 1) that start and end on a tick.
ChartScale niceScale(int min, int max, int wanted);
std::vector<int> ticksOf(const ChartScale& scale);

// Where the values fall in the plot: the scales' lows at its left and bottom edges, their
// highs at its right and top edges.
QPointF chartPoint(const QRectF& plot, const ChartScale& x, const ChartScale& y, double xValue,
                   double yValue);
