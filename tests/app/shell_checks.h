// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include "app/widgets/numeric_control.h"
#include "app/widgets/unit_chooser.h"
#include "form_fixture.h"
#include "gamefile/platform.h"

// Checks shared by the window and open/restore tests. They go through the Infantry
// page: the Grenadier (second unit) keeps its cost in a word at a known offset.
namespace shell {

// Makes the history file beside the game, empty, so that a test's write finds it there and
// the folder's entries stay as they are.
inline void makeHistory(const GameDir& dir) {
    QFile history(dir.path() + "/quartermaster-history.txt");
    if (!history.exists() && history.open(QIODevice::WriteOnly))
        history.close();
}

// A fault at the `nth` call of `step` in the game file's rewrite itself: the history's
// entry, written ahead of it, takes Write and FlushToDisk first, so those are armed once
// the entry is written and about to be flushed.
inline void injectRewriteFault(const GameDir& dir, qm::os::Step step, int code, int nth = 1) {
    using qm::os::Step;
    makeHistory(dir);
    if (step != Step::Write && step != Step::FlushToDisk && step != Step::Seek) {
        qm::os::injectFault(step, code, nth);
        return;
    }
    qm::os::injectAction(Step::FlushToDisk, [step, code, nth] {
        qm::os::injectFault(step, code, step == Step::FlushToDisk ? nth + 1 : nth);
    });
}

using Kind = RecordingMessages::Kind;

inline constexpr int kGrenadier = 1;
inline constexpr qint64 kGrenadierCost = 256225;

inline const QString kOpened =
    QStringLiteral("Vantor95.EXE Opened Succesfully. Remember to manually backup your Vantor95 "
                   "executable, as this program is still beta");
inline const QString kMissingGame = QStringLiteral(
    "Could not locate Vantor95.exe! Make sure this editor is in your Vantor directory");
inline const QString kQuestion =
    QStringLiteral("This will default ALL your edited values. Do you wish to continue?");
inline const QString kDefaulted = QStringLiteral("Your values have been defaulted.");
inline const QString kNotDefaulted = QStringLiteral("Your edited values have not been defaulted.");
inline const QString kNoBackup =
    QStringLiteral("If you get this message, refer to the Readme file for a solution. Error 001");

// One line per dialog shown, so a whole run of dialogs compares at once.
inline QString said(Kind kind, const QString& text) {
    switch (kind) {
    case Kind::Message:
        return "message: " + text;
    case Kind::ErrorDialog:
        return "error dialog: " + text;
    case Kind::Confirmation:
        return "confirmation: " + text;
    case Kind::ErrorBox:
        return "error box: " + text;
    case Kind::FileDialog:
        return "file dialog: " + text;
    case Kind::Choice:
        return "choice: " + text;
    case Kind::FolderDialog:
        return "folder dialog: " + text;
    }
    return text;
}
inline QStringList transcript(const RecordingMessages& messages) {
    QStringList lines;
    for (const RecordingMessages::Shown& entry : messages.shown)
        lines << said(entry.kind, entry.text);
    return lines;
}

inline UnitChooser* infantryChooser(const FormFixture& f) {
    return f.control<UnitChooser>("ComboBox19");
}
inline NumericControl* grenadierCost(const FormFixture& f) {
    return f.control<NumericControl>("SpinEdit14");
}

// Chooses a unit as the player does, even when it is already the one shown.
inline void chooseUnit(UnitChooser* chooser, int index) {
    chooser->setCurrentIndex(-1);
    chooser->setCurrentIndex(index);
}
inline void chooseGrenadier(const FormFixture& f) {
    chooseUnit(infantryChooser(f), kGrenadier);
}

// Every entry of the game directory, hidden ones included (a leftover temporary file
// would show up here).
inline QStringList directoryEntries(const FormFixture& f) {
    return QDir(f.dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The game file is open for reading and writing through the page: a load shows the
// file's cost and a save puts a new one in its bytes, with the usual messages only.
inline void expectLoadAndSaveWork(FormFixture& f) {
    f.messages.clear();
    f.dir.setBytesAt(kGrenadierCost, {44, 1});
    chooseGrenadier(f);
    QCOMPARE(grenadierCost(f)->text(), QString("300"));
    grenadierCost(f)->setValue(513);
    f.form->Panel2Click();
    QCOMPARE(f.dir.bytesAt(kGrenadierCost, 2), QList<int>({1, 2}));
    QCOMPARE(transcript(f.messages),
             QStringList({said(Kind::Message, "Infantry Data has been saved")}));
    f.messages.clear();
}

} // namespace shell
