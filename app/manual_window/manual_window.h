// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class ManualView;

// The player's manual in a window of its own beside the window that opened it: the HTML the
// build renders from docs/manual.md and compiles in, so it shows offline and with no
// browser. Esc or Close closes it.
class ManualWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* owner = nullptr);

    // Shows the window beside its owner, or brings it to the front where it is.
    void showBesideOwner();

    ManualView& view() { return *view_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ManualView* view_ = nullptr;
    bool placeOnShow_ = false;
};

// Help > Manual and F1: the manual window of `owner` (or, without one, the program's),
// made on first use and brought to the front after, so that there is one.
ManualWindow* showManual(QWidget* owner);
