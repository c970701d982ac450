// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/side_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "app/units_table/units_table_model.h"

// The first four entries must stay in the order of kSideChoices, as `choice` indexes them
// directly. The marks are static, so the returned reference stays valid.
const SideMark& sideMark(int choice) {
    // Okabe and Ito's palette for colour-blind readers; made at first use, after the
    // table's names of the sides.
    static const SideMark marks[] = {
        {UnitsTableModel::kSideChoices[0], QColor(0xE6, 0x9F, 0x00), SideMark::Shape::Circle},
        {UnitsTableModel::kSideChoices[1], QColor(0x00, 0x72, 0xB2), SideMark::Shape::Square},
        {UnitsTableModel::kSideChoices[2], QColor(0x00, 0x9E, 0x73), SideMark::Shape::Diamond},
        {UnitsTableModel::kSideChoices[3], QColor(0xCC, 0x79, 0xA7), SideMark::Shape::Triangle},
        {QStringLiteral("other"), QColor(0x59, 0x59, 0x59), SideMark::Shape::Cross},
    };
    // Anything outside 0 to 3 falls to the fifth entry at index 4: both -1 and 7 give the grey
    // cross.
    return marks[choice >= 0 && choice < kSideChoiceCount ? choice : kSideChoiceCount];
}

void drawSideMark(QPainter& painter, const SideMark& mark, QPointF centre, double radius) {
    // Saved so that the brush set here does not leak to the caller. The pen is not set: the
    // outline is the one the caller chose.
    painter.save();
    painter.setBrush(mark.colour);
    const double r = radius;
    switch (mark.shape) {
    case SideMark::Shape::Circle:
        painter.drawEllipse(centre, r, r);
        break;
    case SideMark::Shape::Square:
        // A little narrower than the circle, since its corners reach further out: at radius 5 the
        // side is 9 and a corner is about 6.4 from the centre.
        painter.drawRect(QRectF(centre.x() - r * 0.9, centre.y() - r * 0.9, r * 1.8, r * 1.8));
        break;
    case SideMark::Shape::Diamond:
        // The tips go beyond the radius, to 6 at radius 5, because a diamond of the same reach as
        // the circle covers less area.
        painter.drawPolygon(
            QPolygonF({centre + QPointF(0, -r * 1.2), centre + QPointF(r * 1.2, 0),
                       centre + QPointF(0, r * 1.2), centre + QPointF(-r * 1.2, 0)}));
        break;
    case SideMark::Shape::Triangle:
        // Points up: the tip is 1.2 radii above the centre and the base 0.8 below it.
        painter.drawPolygon(
            QPolygonF({centre + QPointF(0, -r * 1.2), centre + QPointF(r * 1.1, r * 0.8),
                       centre + QPointF(-r * 1.1, r * 0.8)}));
        break;
    case SideMark::Shape::Cross: {
        QPainterPath cross;
        const double arm = r * 0.35;
        cross.addRect(QRectF(centre.x() - r, centre.y() - arm, 2 * r, 2 * arm));
        cross.addRect(QRectF(centre.x() - arm, centre.y() - r, 2 * arm, 2 * r));
        // simplified() joins the two bars into one outline. Drawn as they are, they would show
        // inner edges where they cross, and the path's odd-even fill would leave the middle empty.
        painter.drawPath(cross.simplified());
        break;
    }
    }
    painter.restore();
}
