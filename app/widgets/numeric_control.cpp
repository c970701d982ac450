// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/numeric_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <limits>

#include "stats/numeric_text.h"

NumericControl::NumericControl(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setText(QStringLiteral("0"));
}

std::int64_t NumericControl::clamped(std::int64_t value) const {
    return limit_ == 0 ? value : std::clamp<std::int64_t>(value, 0, limit_);
}

void NumericControl::setValue(std::int64_t value) {
    lineEdit()->setText(QString::number(clamped(value)));
}

std::optional<std::int32_t> NumericControl::value() const {
    return qm::stats::parseNumber(text().toStdString());
}

int NumericControl::maximum() const {
    return limit_ == 0 ? std::numeric_limits<int>::max() : limit_;
}

void NumericControl::stepBy(int steps) {
    setValue(std::int64_t{value().value_or(0)} + steps);
    lineEdit()->selectAll();
}

bool NumericControl::acceptsKey(const QKeyEvent& event) const {
    const QString typed = event.text();
    // Keys that type nothing (arrows, Home, Delete...) are editing, not typing.
    if (typed.isEmpty())
        return true;
    const QChar c = typed.front();
    if (c == u'\r' || c == u'\n')
        return false;
    if (c.unicode() < 0x20)
        return true; // control keys such as Backspace or Ctrl+V
    return c.isDigit() || c == u'+' || c == u'-' || c == locale().decimalPoint().front();
}

void NumericControl::keyPressEvent(QKeyEvent* event) {
    if (!acceptsKey(*event)) {
        event->accept();
        QApplication::beep();
        emit keyRefused();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void NumericControl::focusOutEvent(QFocusEvent* event) {
    // Text that is not a number is left for the player to mend.
    if (const auto typed = value(); typed && clamped(*typed) != *typed)
        setValue(*typed);
    QAbstractSpinBox::focusOutEvent(event);
}
