// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the history's entries through the game document: the file gets the
// entry's old values back, and every page follows it.
#include <QTest>

#include "form_fixture.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/unit_names.h"
#include "test_registry.h"
#include "unit_page_checks.h"

using namespace qm::stats;
using Kind = RecordingMessages::Kind;

namespace {

constexpr int kMammothTank = 5;
constexpr int kRifleman = 0;

qint64 offsetOf(const Category& category, int unit, std::string_view field) {
    return category.row(unit)[*qm::statsfile::fieldNamed(category, field)];
}

// The Mammoth Tank's Cost saved on the Vehicles page, then an Infantry unit's Cost on its
// page.
struct TwoSaves : FormFixture {
    TwoSaves() {
        open();
        shell::chooseUnit(control<UnitChooser>("ComboBox13"), kMammothTank);
        vehicleCost()->setValue(1234);
        form->Panel3Click();
        afterFirstSave = dir.gameBytes();
        shell::chooseUnit(control<UnitChooser>("ComboBox19"), kRifleman);
        infantryCostBefore = infantryCost()->text();
        infantryCost()->setValue(77);
        form->Panel2Click();
        afterSecondSave = dir.gameBytes();
        messages.clear();
    }
    NumericControl* vehicleCost() const { return control<NumericControl>("SpinEdit11"); }
    NumericControl* infantryCost() const { return control<NumericControl>("SpinEdit14"); }

    QByteArray afterFirstSave;
    QByteArray afterSecondSave;
    QString infantryCostBefore;
};

} // namespace

class DocumentUndoTest : public QObject {
    Q_OBJECT
private slots:
    // The history's views are told of every write, undo and redo the history records, once
    // and before its message is shown, and of nothing for a SAVE that changes nothing.
    void historyChangedComesWithEveryRecordedWrite() {
        FormFixture f;
        f.open();
        f.messages.clear();
        QList<qsizetype> shownBefore; // the dialogs shown when each signal came
        QObject::connect(&f.form->document(), &GameDocument::historyChanged,
                         [&] { shownBefore << f.messages.shown.size(); });
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        f.control<NumericControl>("SpinEdit11")->setValue(1234);
        f.form->Panel3Click();
        QCOMPARE(shownBefore, QList<qsizetype>{0});
        QCOMPARE(f.messages.texts(Kind::Message), QStringList("Vehicle Data Saved"));
        f.form->Panel3Click(); // the same bytes again: nothing recorded
        QCOMPARE(shownBefore.size(), 1);
        QCOMPARE(f.form->document().undo(), GameDocument::WriteResult::Written);
        QCOMPARE(shownBefore.size(), 2);
        QCOMPARE(f.form->document().redo(), GameDocument::WriteResult::Written);
        QCOMPARE(shownBefore.size(), 3);
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
    }

    // Default All pressed by mistake is undone, then the second SAVE: the file is as the
    // first SAVE left it, and the pages show what the file holds after each step. Redo
    // takes back the last undo.
    void undoTwiceAfterDefaultAllLeavesTheFirstSave() {
        TwoSaves f;
        f.messages.answers = {true};
        f.form->Button3Click();
        QVERIFY(f.dir.gameBytes() != f.afterSecondSave);

        QCOMPARE(f.form->document().undo(), GameDocument::WriteResult::Written);
        QCOMPARE(f.dir.gameBytes(), f.afterSecondSave);
        QCOMPARE(f.infantryCost()->text(), QString("77"));
        QCOMPARE(f.vehicleCost()->text(), QString("1234"));

        QCOMPARE(f.form->document().undo(), GameDocument::WriteResult::Written);
        QCOMPARE(f.dir.gameBytes(), f.afterFirstSave);
        QCOMPARE(f.infantryCost()->text(), f.infantryCostBefore);
        QCOMPARE(f.vehicleCost()->text(), QString("1234"));

        QCOMPARE(f.form->document().redo(), GameDocument::WriteResult::Written);
        QCOMPARE(f.dir.gameBytes(), f.afterSecondSave);
        QCOMPARE(f.infantryCost()->text(), QString("77"));
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
        QVERIFY(f.form->document().isOpen());
    }

    // A field another program changed since the entry refuses the undo: nothing is
    // written, the player is told which field and both values, and the file stays open.
    void anUndoOverAFieldChangedSinceIsRefused() {
        TwoSaves f;
        f.dir.setBytesAt(offsetOf(kInfantry, kRifleman, "Cost"), {78});
        const QByteArray before = f.dir.gameBytes();
        QCOMPARE(f.form->document().undo(), GameDocument::WriteResult::Failed);
        QCOMPARE(f.dir.gameBytes(), before);
        const QStringList said = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().contains("Cost") && said.front().contains("77") &&
                     said.front().contains("78"),
                 qPrintable(said.front()));
        QVERIFY(f.form->document().isOpen());
        // With nothing undone, there is nothing to redo either.
        f.messages.clear();
        QCOMPARE(f.form->document().redo(), GameDocument::WriteResult::Failed);
        QCOMPARE(f.dir.gameBytes(), before);
        QCOMPARE(f.messages.texts(Kind::ErrorBox).size(), 1);
    }
};

QM_REGISTER_TEST(DocumentUndoTest);
#include "document_undo_test.moc"
