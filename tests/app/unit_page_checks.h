// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include "app/widgets/code_list.h"
#include "app/widgets/numeric_control.h"
#include "app/widgets/unit_chooser.h"
#include "form_fixture.h"

// Helpers for the tests of one category page at a time.
namespace unit_page {

using Kind = RecordingMessages::Kind;

// Every byte that differs between two copies of the game file, as "offset: old -> new",
// so that a save is checked for what it wrote and for writing nothing else.
inline QStringList changes(const QByteArray& before, const QByteArray& after) {
    QStringList result;
    if (before.size() != after.size())
        result << QStringLiteral("size: %1 -> %2").arg(before.size()).arg(after.size());
    for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            result << QStringLiteral("%1: %2 -> %3")
                          .arg(i)
                          .arg(quint8(before[i]))
                          .arg(quint8(after[i]));
    return result;
}

// A copy of the game file with bytes put at offsets: what a save should leave.
inline QByteArray withBytes(QByteArray bytes, const QMap<int, QList<int>>& at) {
    for (auto it = at.begin(); it != at.end(); ++it)
        for (int i = 0; i < it.value().size(); ++i)
            bytes[it.key() + i] = char(it.value()[i]);
    return bytes;
}

// Text put into a control as a paste would: unfiltered, and the focus stays where it is.
inline void putText(NumericControl* control, const QString& text) {
    control->findChild<QLineEdit*>()->setText(text);
}

// Shows the window with one page in front, ready for typing. The first showing runs
// the open procedure; its message is cleared.
inline bool showPage(FormFixture& f, const QString& page) {
    f.form->show();
    if (!QTest::qWaitForWindowExposed(f.form.get()))
        return false;
    f.form->activateWindow();
    if (!QTest::qWaitForWindowActive(f.form.get()))
        return false;
    f.control<QTabWidget>("PageControl1")->setCurrentWidget(f.control<QWidget>(page));
    f.messages.clear();
    return true;
}

// Replaces a numeric control's text by typing, the focus left in the control.
inline void typeInto(NumericControl* control, const QString& text) {
    control->setFocus();
    control->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(control, text);
}

// The window opened over a game file holding `stored` (bytes by offset), with one
// page's chooser and SAVE handler at hand.
struct OpenedPage {
    OpenedPage(const QMap<int, QList<int>>& stored, const char* chooserName,
               void (TForm1::*saveClick)())
        : chooserName_(chooserName), saveClick_(saveClick) {
        for (auto it = stored.begin(); it != stored.end(); ++it)
            f.dir.setBytesAt(it.key(), it.value());
        f.open();
        f.messages.clear();
    }
    UnitChooser* chooser() const { return f.control<UnitChooser>(chooserName_); }
    NumericControl* number(const char* name) const { return f.control<NumericControl>(name); }
    CodeList* list(const char* name) const { return f.control<CodeList>(name); }
    QCheckBox* box(const QString& name) const { return f.control<QCheckBox>(name); }

    // Saves and returns what changed in the game file.
    QStringList save() {
        const QByteArray before = f.dir.gameBytes();
        (f.form.get()->*saveClick_)();
        return changes(before, f.dir.gameBytes());
    }

    FormFixture f;

private:
    QString chooserName_;
    void (TForm1::*saveClick_)();
};

// Loads the unit again, as choosing it anew does.
inline void reload(UnitChooser* chooser, int unit) {
    chooser->setCurrentIndex(-1);
    chooser->setCurrentIndex(unit);
}

// A page's flag boxes, in order, and the bytes they stand for. An inverted flag's byte is
// 1 when its box is clear.
struct FlagBoxes {
    QStringList boxes;
    QList<int> offsets;
    QList<bool> inverted;

    int stored(int flag, bool checked) const { return checked != inverted[flag] ? 1 : 0; }
};

inline void expectFlagsClear(OpenedPage& p, const FlagBoxes& flags) {
    for (const QString& box : flags.boxes)
        QVERIFY2(!p.box(box)->isChecked(), qPrintable(box));
}

// Each flag on its own, so that no two flags' offsets can be mixed up: loading the unit
// with only that flag's byte set checks only its box. Check QTest::currentTestFailed()
// after it.
inline void loadEachFlagAlone(OpenedPage& p, int unit, const FlagBoxes& flags) {
    const qsizetype count = flags.boxes.size();
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j)
            p.f.dir.setBytesAt(flags.offsets[j], {flags.stored(j, i == j)});
        reload(p.chooser(), unit);
        for (int j = 0; j < count; ++j)
            QVERIFY2(p.box(flags.boxes[j])->isChecked() == (i == j),
                     qPrintable(flags.boxes[i] + " set, looking at " + flags.boxes[j]));
    }
}

// Saves once for each flag with only its box checked: each save writes the bytes of
// `written` and of the flags, and nothing else, and says `saved`. Check
// QTest::currentTestFailed() after it.
inline void saveEachFlagAlone(OpenedPage& p, const FlagBoxes& flags,
                              const QMap<int, QList<int>>& written, const QString& saved) {
    const qsizetype count = flags.boxes.size();
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j)
            p.box(flags.boxes[j])->setChecked(i == j);
        const QByteArray before = p.f.dir.gameBytes();
        QMap<int, QList<int>> expected = written;
        for (int j = 0; j < count; ++j)
            expected[flags.offsets[j]] = {flags.stored(j, i == j)};
        QCOMPARE(p.save(), changes(before, withBytes(before, expected)));
        QCOMPARE(p.f.messages.texts(Kind::ErrorBox), QStringList());
        QCOMPARE(p.f.messages.texts(Kind::Message).last(), saved);
    }
    QCOMPARE(p.f.messages.texts(Kind::Message).size(), count);
}

} // namespace unit_page
