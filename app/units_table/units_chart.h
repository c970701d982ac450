// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QItemSelectionModel>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "app/units_table/chart_scale.h"

namespace qm::stats {
struct Category;
}

// The units of a page as points of a scatter: one number field across, another up, each
// point named and marked by its side. It draws the rows of the selection's model (the
// units table or its proxy, whose columns are the page's fields), so it shows what the
// table shows, edits not saved included, and shares the table's selection: a click on a
// point selects its unit's row, and selected rows stand out as points.
//
// The keyboard moves between the points in the order across (Left, Right, Home, End) and
// selects the point's row with Space or Enter; screen readers hear the fields and the
// point the keys are on.
class UnitsChart final : public QWidget {
    Q_OBJECT
public:
    UnitsChart(const qm::stats::Category& category, QItemSelectionModel& selection,
               QWidget* parent = nullptr);

    // The fields across and up: indexes of the page's number fields.
    void setFields(int xField, int yField);
    int xField() const { return xField_; }
    int yField() const { return yField_; }

    struct Point {
        int row = 0;  // of the selection's model
        int unit = 0; // of the page
        QString name;
        int x = 0;
        int y = 0;
        int side = -1;       // a side choice of the table; -1 for none of them
        bool edited = false; // the X or Y value is an edit not saved yet
        QColor tint;         // the table's tint when X or Y differs from default.dat
        QPointF at;          // the centre of its mark
        QRectF label;        // where its name is written
    };
    // The units that have both fields, in the order across (then up, then the table's
    // order): the order the keys move in.
    const std::vector<Point>& points() const { return points_; }
    QRectF plotArea() const { return plot_; }
    ChartScale xScale() const { return xScale_; }
    ChartScale yScale() const { return yScale_; }
    // The point the keyboard is on, if any.
    const Point* focusedPoint() const;

    // The chart as it shows now, at the screen's pixel ratio, without the focus ring.
    QImage image() const;

    QSize sizeHint() const override { return {640, 420}; }
    QSize minimumSizeHint() const override { return {320, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Reads the model anew and lays the chart out.
    void refresh();
    void layOut();
    void placeLabels();
    void paint(QPainter& painter, bool withFocus) const;
    void paintAxes(QPainter& painter) const;
    void paintLegend(QPainter& painter) const;
    void paintPoint(QPainter& painter, const Point& point) const;
    bool isSelected(const Point& point) const;
    void select(const Point& point, QItemSelectionModel::SelectionFlags how);
    void moveFocusTo(std::size_t index);
    int focusedIndex() const;
    QString fieldName(int field) const;
    // The accessible texts: the two fields, and the point the keys are on.
    void describe();

    const qm::stats::Category& category_;
    QItemSelectionModel& selection_;
    int xField_ = 0;
    int yField_ = 0;
    std::vector<Point> points_;
    bool anyOtherSide_ = false;
    ChartScale xScale_;
    ChartScale yScale_;
    QRectF plot_;
    int focusedUnit_ = -1;
};
