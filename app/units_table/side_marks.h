// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

class QPainter;

// How the chart tells the sides apart: a colour that stays apart from the others in the
// common kinds of colour blindness, and a shape of its own for when colours do not.
struct SideMark {
    QString side; // as the table shows it: GDI, NOD, both, neither
    QColor colour;
    enum class Shape { Circle, Square, Diamond, Triangle, Cross } shape;
};

// The mark of a side choice of the table (an index into UnitsTableModel::kSideChoices),
// and of a value that is none of them for anything else.
const SideMark& sideMark(int choice);
inline constexpr int kSideChoiceCount = 4;

// The mark's shape filled with its colour, about `radius` from the centre to its edge.
void drawSideMark(QPainter& painter, const SideMark& mark, QPointF centre, double radius);
