// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSpinBox>
#include <cstdint>
#include <optional>

// A spin edit for one statistic: lower limit 0 and an upper limit, 0 meaning none.
// The text is the truth: reading parses it, so a value typed beyond the limit stays
// and is read as typed until the control loses the focus.
class NumericControl : public QAbstractSpinBox {
    Q_OBJECT
    // Read by screen readers as the control's value and range; no limit reads as the
    // largest number.
    Q_PROPERTY(int value READ shownValue WRITE setShownValue)
    Q_PROPERTY(int minimum READ minimum CONSTANT)
    Q_PROPERTY(int maximum READ maximum)
public:
    explicit NumericControl(QWidget* parent = nullptr);

    int limit() const { return limit_; }
    void setLimit(int limit) { limit_ = limit; } // leaves the shown value alone

    void setValue(std::int64_t value); // clamps
    std::optional<std::int32_t> value() const;
    // The value as setValue would show it.
    std::int64_t clamped(std::int64_t value) const;

    void stepBy(int steps) override;

    int shownValue() const { return value().value_or(0); } // 0 for text that is no number
    void setShownValue(int value) { setValue(value); }
    int minimum() const { return 0; }
    int maximum() const;

signals:
    // A typed key was refused (and the bell rung).
    void keyRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

private:
    bool acceptsKey(const QKeyEvent& event) const;

    int limit_ = 0;
};
