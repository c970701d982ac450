// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/units_chart.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/shell/qt_text.h"
#include "app/units_table/side_marks.h"
#include "app/units_table/table_copy.h"
#include "app/units_table/units_table_model.h"
#include "stats/category.h"

using qm::stats::FieldKind;

namespace {

// Sizes are in widget units. The mark's radius also sets the clearance of the names and the reach
// of a click, so changing it moves those too.
constexpr double kMarkRadius = 5;
constexpr double kPadding = 8;
constexpr double kTickLength = 4;
// How far above the plot the name of the field up ends. The points' names may rise to it:
// one beside a point on the plot's top edge stands half above the plot.
constexpr double kUpNameGap = kMarkRadius + 6;

// Used both to measure a name and to draw it, so that the star of an edited unit has room in its
// label.
QString pointText(const UnitsChart::Point& point) {
    return point.edited ? point.name + QStringLiteral(" *") : point.name;
}

QFont labelFont(const QFont& font, bool edited) {
    QFont bold = font;
    bold.setBold(edited);
    return bold;
}

// The shared area, used as a cost by placeLabels(); rectangles that do not meet cost nothing.
double overlap(const QRectF& a, const QRectF& b) {
    const QRectF both = a.intersected(b);
    return both.isValid() ? both.width() * both.height() : 0;
}

} // namespace

// Follows the model behind the selection, which may be a proxy: a point's `row` is a row of that
// model, and its `unit` the source row. The category and the selection are kept by reference and
// must outlive the chart.
UnitsChart::UnitsChart(const qm::stats::Category& category, QItemSelectionModel& selection,
                       QWidget* parent)
    : QWidget(parent), category_(category), selection_(selection) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not clear the widget before painting, which obliges paint() to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QAbstractItemModel* model = selection.model();
    // Whatever changes the table's rows or values moves the points: edits, a read of the
    // file, the filter and the sort.
    connect(model, &QAbstractItemModel::modelReset, this, &UnitsChart::refresh);
    connect(model, &QAbstractItemModel::layoutChanged, this, &UnitsChart::refresh);
    connect(model, &QAbstractItemModel::dataChanged, this, &UnitsChart::refresh);
    connect(model, &QAbstractItemModel::rowsInserted, this, &UnitsChart::refresh);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &UnitsChart::refresh);
    // Selecting moves no point, so a new description and a repaint are enough.
    connect(&selection, &QItemSelectionModel::selectionChanged, this, [this] {
        describe();
        update();
    });
    connect(&selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, as after a reset of the model, leaves the focus on the
                // unit it was on.
                if (current.isValid())
                    focusedUnit_ = sourceIndex(current).row();
                describe();
                update();
            });
    // A right click opens a menu of the actions added to this widget.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    refresh();
}

// Both are indexes into the category's fields and are used unchecked.
void UnitsChart::setFields(int xField, int yField) {
    xField_ = xField;
    yField_ = yField;
    refresh();
}

QString UnitsChart::fieldName(int field) const {
    return toQString(category_.fields[static_cast<std::size_t>(field)].name);
}

// Rebuilds the points from the model, then sorts them, lays them out, describes them and asks for
// a repaint. The order matters: the layout places names in the sorted order, and the description
// reads the finished points.
void UnitsChart::refresh() {
    points_.clear();
    anyOtherSide_ = false;
    const QAbstractItemModel& model = *selection_.model();
    // Stays -1 in a category without a Side field; the points then keep their default side.
    int sideField = -1;
    for (std::size_t field = 0; field < category_.fields.size(); ++field)
        if (category_.fields[field].kind == FieldKind::Side)
            sideField = static_cast<int>(field);
    const int xColumn = columnOfField(model, xField_);
    const int yColumn = columnOfField(model, yField_);
    const int sideColumn = sideField < 0 ? -1 : columnOfField(model, sideField);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex x = model.index(row, xColumn);
        const QModelIndex y = model.index(row, yColumn);
        // A unit that lacks either field has no place in the chart.
        if (!x.data(UnitsTableModel::StoredRole).isValid() ||
            !y.data(UnitsTableModel::StoredRole).isValid())
            continue;
        Point point;
        point.row = row;
        // The focus is remembered by this number, because a sort or a filter changes a unit's row
        // in the view but not its source row.
        point.unit = sourceIndex(x).row();
        point.name = toQString(category_.units[static_cast<std::size_t>(point.unit)]);
        point.x = x.data(Qt::EditRole).toInt();
        point.y = y.data(Qt::EditRole).toInt();
        if (sideColumn >= 0)
            point.side = model.index(row, sideColumn).data(Qt::EditRole).toInt();
        // Once one point has a side outside the known choices, the legend gets its fifth entry.
        anyOtherSide_ = anyOtherSide_ || point.side < 0 || point.side >= kSideChoiceCount;
        // Marked as the table marks the cells: bold for an edit, the tint for a change.
        for (const QModelIndex& cell : {x, y}) {
            // One edited cell of the two marks the point as edited. If both cells have a tint, the
            // second one's, for the field up, is kept.
            point.edited = point.edited || cell.data(Qt::FontRole).value<QFont>().bold();
            if (const QVariant tint = cell.data(Qt::BackgroundRole); tint.isValid())
                point.tint = tint.value<QColor>();
        }
        points_.push_back(point);
    }
    // From left to right, then by the value up; units at the same spot keep the table's order. The
    // arrow keys walk the points in this order, and they are painted in it.
    std::stable_sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) {
        return std::pair(a.x, a.y) < std::pair(b.x, b.y);
    });
    layOut();
    describe();
    update();
}

// Computes scales, plot rectangle, points and names for the present size and font. The scale up
// comes first: the width of its tick values decides the plot's left edge, and so how many ticks
// fit across.
void UnitsChart::layOut() {
    const QFontMetricsF metrics(font());
    const double line = metrics.height();
    // Starting from 0 keeps zero on both axes: values from 40 to 90 give an axis from 0, and
    // negative ones extend it below. Without points both ranges are 0 to 0, which niceScale()
    // widens to 0 to 1.
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const Point& point : points_) {
        xMin = std::min(xMin, point.x);
        xMax = std::max(xMax, point.x);
        yMin = std::min(yMin, point.y);
        yMax = std::max(yMax, point.y);
    }
    // The legend, then the name of the field up, above the plot; the ticks' values and
    // the name of the field across below it.
    const double top = kPadding + 2 * line + 12 + kMarkRadius;
    // With a line height of 16 in a chart 400 high, the plot runs from 57 to 350.
    const double bottom = height() - kPadding - 2 * line - kTickLength - 6;
    // A tick for about each 40 units of height, but no fewer than 2 wanted: a height of 293 asks
    // for 7.
    yScale_ = niceScale(yMin, yMax, std::max(2, static_cast<int>((bottom - top) / 40)));
    double tickWidth = 0;
    for (const int tick : ticksOf(yScale_))
        tickWidth = std::max(tickWidth, metrics.horizontalAdvance(QString::number(tick)));
    const double left = kPadding + tickWidth + kTickLength + 4;
    // A tick's value is centred under its tick, so half of a five-digit number is kept free beyond
    // the last one.
    const double right =
        width() - kPadding - metrics.horizontalAdvance(QStringLiteral("00000")) / 2;
    xScale_ = niceScale(xMin, xMax, std::max(2, static_cast<int>((right - left) / 90)));
    // In a very small widget the edges could cross; the plot then stays at least 1 wide and 1
    // high.
    plot_ =
        QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    for (Point& point : points_)
        point.at = chartPoint(plot_, xScale_, yScale_, point.x, point.y);
    placeLabels();
}

// Each name beside its mark where it covers the least of the other marks and names, and
// stays within the chart.
void UnitsChart::placeLabels() {
    // Holds the marks of the whole chart from the start, so a name avoids marks of later points
    // too; names join it as they are placed.
    std::vector<QRectF> taken;
    for (const Point& point : points_)
        taken.emplace_back(point.at - QPointF(kMarkRadius + 1, kMarkRadius + 1),
                           QSizeF(2 * kMarkRadius + 2, 2 * kMarkRadius + 2));
    // Names may not cross the axis up, the plot's bottom edge or a margin of 2 at the right, but
    // may rise above the plot by kUpNameGap.
    const QRectF room = QRectF(rect()).adjusted(plot_.left(), plot_.top() - kUpNameGap, -2,
                                                -(height() - plot_.bottom()));
    for (Point& point : points_) {
        const QFontMetricsF metrics(labelFont(font(), point.edited));
        const QSizeF size(metrics.horizontalAdvance(pointText(point)) + 4, metrics.height());
        const double gap = kMarkRadius + 7; // clear of the ring of a selected point
        const double w = size.width();
        const double h = size.height();
        const QPointF at = point.at;
        // In order of preference: right, left, above, below, then the four diagonals.
        const QPointF corners[] = {
            {at.x() + gap, at.y() - h / 2},
            {at.x() - gap - w, at.y() - h / 2},
            {at.x() - w / 2, at.y() - gap - h},
            {at.x() - w / 2, at.y() + gap},
            {at.x() + gap, at.y() - gap - h / 2 - 2},
            {at.x() + gap, at.y() + gap - h / 2 + 2},
            {at.x() - gap - w, at.y() - gap - h / 2 - 2},
            {at.x() - gap - w, at.y() + gap - h / 2 + 2},
        };
        double best = std::numeric_limits<double>::max();
        for (const QPointF& corner : corners) {
            const QRectF label(corner, size);
            // Leaving the room costs more than overlaps of ordinary size, yet is still finite: if
            // no place fits, the least bad one is taken and the name is drawn anyway.
            double cost = room.contains(label) ? 0 : 1e9;
            for (const QRectF& other : taken)
                cost += overlap(label, other);
            // Strictly less, so of places with equal cost the earlier one wins; a point with free
            // space around it has its name on the right.
            if (cost < best) {
                best = cost;
                point.label = label;
            }
        }
        // Names already placed do not move again: later ones have to work around them.
        taken.push_back(point.label);
    }
}

// Null if the focused unit has no point, for instance because the filter hides it. The pointer
// goes into points_ and is good until the next refresh().
const UnitsChart::Point* UnitsChart::focusedPoint() const {
    const int index = focusedIndex();
    return index < 0 ? nullptr : &points_[static_cast<std::size_t>(index)];
}

int UnitsChart::focusedIndex() const {
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (points_[i].unit == focusedUnit_)
            return static_cast<int>(i);
    return -1;
}

bool UnitsChart::isSelected(const Point& point) const {
    // One selected cell in the row is enough, so selecting single cells in the table marks the
    // unit here as well.
    return selection_.rowIntersectsSelection(point.row);
}

void UnitsChart::select(const Point& point, QItemSelectionModel::SelectionFlags how) {
    const QModelIndex current = selection_.currentIndex();
    // Stays in the table's current column, so that choosing a point changes the row alone; without
    // a current cell it goes to the column of the field across.
    const int column =
        current.isValid() ? current.column() : columnOfField(*selection_.model(), xField_);
    // Set before the selection changes, because the slots connected in the constructor run during
    // that call and describe the focused unit.
    focusedUnit_ = point.unit;
    selection_.setCurrentIndex(selection_.model()->index(point.row, column),
                               how | QItemSelectionModel::Rows);
    describe();
    update();
}

// Moves the chart's own focus and leaves the table's selection alone. An index past the end does
// nothing, which covers the empty chart when 0 is asked for.
void UnitsChart::moveFocusTo(std::size_t index) {
    if (index >= points_.size())
        return;
    focusedUnit_ = points_[index].unit;
    describe();
    update();
}

// Drawn at the screen's pixel density: a chart of 400 by 300 at a ratio of 1.5 gives 600 by 450
// pixels. The ratio is set on the image before the painter opens, so paint() goes on working in
// widget units.
QImage UnitsChart::image() const {
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    // The dashed focus frame is left out of the picture.
    paint(painter, false);
    return image;
}

void UnitsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, hasFocus());
}

// Later parts cover earlier ones: background, axes, legend, points, and the focus frame last.
void UnitsChart::paint(QPainter& painter, bool withFocus) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    painter.fillRect(rect(), palette().color(QPalette::Base));
    paintAxes(painter);
    paintLegend(painter);
    for (const Point& point : points_)
        paintPoint(painter, point);
    if (const Point* focused = focusedPoint(); withFocus && focused) {
        // The frame goes around mark and name together, 4 beyond them on each side.
        const QRectF mark(focused->at - QPointF(kMarkRadius, kMarkRadius),
                          QSizeF(2 * kMarkRadius, 2 * kMarkRadius));
        QPen dashes(palette().color(QPalette::Text), 1.5, Qt::DashLine);
        painter.setPen(dashes);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(mark.united(focused->label).adjusted(-4, -4, 4, 4), 4, 4);
    }
}

void UnitsChart::paintAxes(QPainter& painter) const {
    const QFontMetricsF metrics(font());
    const QColor text = palette().color(QPalette::Text);
    QColor grid = text;
    grid.setAlpha(40);
    for (const int tick : ticksOf(xScale_)) {
        // chartPoint() wants both values, but here just the x is used, so the other is simply the
        // scale's low.
        const double x = chartPoint(plot_, xScale_, yScale_, tick, yScale_.low).x();
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
        painter.setPen(text);
        painter.drawLine(QPointF(x, plot_.bottom()), QPointF(x, plot_.bottom() + kTickLength));
        const QString value = QString::number(tick);
        const double w = metrics.horizontalAdvance(value);
        // drawText() at a point takes the text's baseline, hence the ascent added to the top of
        // the line.
        painter.drawText(QPointF(x - w / 2, plot_.bottom() + kTickLength + 2 + metrics.ascent()),
                         value);
    }
    for (const int tick : ticksOf(yScale_)) {
        const double y = chartPoint(plot_, xScale_, yScale_, xScale_.low, tick).y();
        painter.setPen(grid);
        painter.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
        painter.setPen(text);
        painter.drawLine(QPointF(plot_.left() - kTickLength, y), QPointF(plot_.left(), y));
        const QString value = QString::number(tick);
        const double w = metrics.horizontalAdvance(value);
        // Right-aligned against the tick and centred on its height.
        painter.drawText(QPointF(plot_.left() - kTickLength - 3 - w,
                                 y - metrics.height() / 2 + metrics.ascent()),
                         value);
    }
    painter.setPen(QPen(text, 1));
    painter.drawLine(plot_.bottomLeft(), plot_.bottomRight());
    painter.drawLine(plot_.bottomLeft(), plot_.topLeft());
    // The field across under its values, the field up over its axis.
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetricsF boldMetrics(bold);
    const QString across = fieldName(xField_);
    painter.drawText(
        QPointF(plot_.center().x() - boldMetrics.horizontalAdvance(across) / 2,
                plot_.bottom() + kTickLength + 4 + metrics.height() + boldMetrics.ascent()),
        across);
    // The baseline is raised by the descent, so that letters reaching below it still clear the
    // names that rise above the plot.
    painter.drawText(QPointF(kPadding, plot_.top() - kUpNameGap - boldMetrics.descent()),
                     fieldName(yField_));
    // paintLegend() comes next and measures with the widget's font without setting it; left bold,
    // its texts would be wider than their places.
    painter.setFont(font());
}

void UnitsChart::paintLegend(QPainter& painter) const {
    const QFontMetricsF metrics(font());
    const int count = anyOtherSide_ ? kSideChoiceCount + 1 : kSideChoiceCount;
    const double entryGap = 14;
    double width = 0;
    // Must add up the same steps as the drawing loop below: mark, 4, text, and a gap of 14 between
    // entries.
    for (int side = 0; side < count; ++side)
        width += 2 * kMarkRadius + 4 + metrics.horizontalAdvance(sideMark(side).side) +
                 (side > 0 ? entryGap : 0);
    // Against the right edge; if the chart is too narrow, the legend starts at the left padding
    // and runs out at the right.
    double x = std::max(kPadding, this->width() - kPadding - width);
    const double middle = kPadding + metrics.height() / 2;
    painter.setPen(QPen(QColor(0, 0, 0, 170), 1));
    for (int side = 0; side < count; ++side) {
        const SideMark& mark = sideMark(side);
        drawSideMark(painter, mark, QPointF(x + kMarkRadius, middle), kMarkRadius);
        x += 2 * kMarkRadius + 4;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPointF(x, middle - metrics.height() / 2 + metrics.ascent()), mark.side);
        // Back to the outline's pen, because drawSideMark() draws the next mark with whatever pen
        // is set.
        painter.setPen(QPen(QColor(0, 0, 0, 170), 1));
        x += metrics.horizontalAdvance(mark.side) + entryGap;
    }
}

// Layers from the bottom: a tint disc of radius 10, the selection ring of radius 9, the mark of
// radius 5, then the name.
void UnitsChart::paintPoint(QPainter& painter, const Point& point) const {
    const bool selected = isSelected(point);
    if (point.tint.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(point.tint);
        painter.drawEllipse(point.at, kMarkRadius + 5, kMarkRadius + 5);
    }
    if (selected) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(point.at, kMarkRadius + 4, kMarkRadius + 4);
    }
    const QColor text = palette().color(QPalette::Text);
    // An edited point has a thick outline in the text's colour, others a thin translucent black
    // one.
    painter.setPen(point.edited ? QPen(text, 2.5) : QPen(QColor(0, 0, 0, 170), 1));
    drawSideMark(painter, sideMark(point.side), point.at, kMarkRadius);

    // The font placeLabels() measured with; another would not fit the label's rectangle.
    painter.setFont(labelFont(font(), point.edited));
    if (selected) {
        painter.fillRect(point.label, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
    } else {
        painter.setPen(text);
    }
    painter.drawText(point.label, Qt::AlignCenter, pointText(point));
    painter.setFont(font());
}

void UnitsChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The points' values are unchanged, so new places are enough and the model is not read again.
    layOut();
}

void UnitsChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF at = event->position();
    // The point drawn last is the one on top.
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
        const QPointF off = at - point->at;
        // A mark can be hit within 9 of its centre, a little outside its edge; its name counts as
        // well. A click that hits neither leaves the selection as it is.
        if (std::hypot(off.x(), off.y()) <= kMarkRadius + 4 || point->label.contains(at)) {
            // With Ctrl the unit's row is added to the selection or taken out of it; otherwise it
            // becomes the whole selection.
            select(*point, event->modifiers() & Qt::ControlModifier
                               ? QItemSelectionModel::Toggle
                               : QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

void UnitsChart::keyPressEvent(QKeyEvent* event) {
    const int index = focusedIndex();
    // 0 for an empty chart too, which moveFocusTo() then ignores.
    const std::size_t last = points_.empty() ? 0 : points_.size() - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        // Both the first point and no focused point (-1) lead to the first; at either end the
        // focus stops and does not wrap around.
        moveFocusTo(index <= 0 ? 0 : static_cast<std::size_t>(index - 1));
        break;
    case Qt::Key_Right:
        moveFocusTo(index < 0 ? 0 : std::min(last, static_cast<std::size_t>(index + 1)));
        break;
    case Qt::Key_Home:
        moveFocusTo(0);
        break;
    case Qt::Key_End:
        moveFocusTo(last);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The arrow keys move the focus without selecting; these keys select the focused unit in
        // place of the earlier selection.
        if (const Point* focused = focusedPoint())
            select(*focused, QItemSelectionModel::ClearAndSelect);
        break;
    default:
        // Keys the chart does not use go to the base class, and the return skips the accept()
        // below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void UnitsChart::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Keeps the focus where it was, and falls back to the first point if that unit is not in the
    // chart.
    if (!focusedPoint())
        moveFocusTo(0);
    update();
}

void UnitsChart::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Repaints to take the focus frame away, as paintEvent() draws it just while the chart has the
    // focus.
    update();
}

// Gives screen readers the chart in words; it has to run after each change of fields, points,
// focus or selection.
void UnitsChart::describe() {
    const QString across = fieldName(xField_);
    const QString up = fieldName(yField_);
    setAccessibleName(QStringLiteral("Chart of %1 against %2").arg(up, across));
    QString description = (points_.size() == 1 ? QStringLiteral("1 unit")
                                               : QStringLiteral("%1 units").arg(points_.size())) +
                          QStringLiteral(", %1 across, %2 up.").arg(across, up);
    if (const Point* point = focusedPoint()) {
        // The first call fills places 1 to 3 together, and each later one the lowest place left. A
        // focused, selected unit reads like "Name (GDI): Cost 800, Speed 18, selected."
        description += QStringLiteral(" %1 (%2): %3 %4, %5 %6")
                           .arg(point->name, sideMark(point->side).side, across)
                           .arg(point->x)
                           .arg(up)
                           .arg(point->y);
        if (isSelected(*point))
            description += QStringLiteral(", selected");
        if (point->edited)
            description += QStringLiteral(", unsaved edits");
        description += u'.';
    }
    setAccessibleDescription(description);
}
