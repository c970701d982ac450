// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table's edits not saved yet are undone and redone one at a time, in the table's
// window, and forgotten once they are saved or dropped.
#include <QTest>
#include <QUndoStack>

#include "stats/categories.h"
#include "test_registry.h"
#include "units_table_fixture.h"

using namespace qm::stats;

namespace {

constexpr int kMammothTank = 5;
constexpr int kApc = 15;

// The Vehicles table, in front, with the Mammoth Tank's Cost and then the APC's edited.
struct TwoEdits : TableFixture {
    TwoEdits() : TableFixture(kVehicles) {
        table->activateWindow();
        if (!QTest::qWaitForWindowActive(table))
            qFatal("the table did not become the active window");
        costBefore = cell(kMammothTank, "Cost").data().toString();
        if (!model().setData(cell(kMammothTank, "Cost"), 1500) ||
            !model().setData(cell(kApc, "Cost"), 555))
            qFatal("an edit was refused");
    }
    void key(Qt::KeyboardModifiers modifiers) { QTest::keyClick(table, Qt::Key_Z, modifiers); }
    QString cost(int unit) const { return cell(unit, "Cost").data().toString(); }

    QString costBefore;
};

} // namespace

class UnitsTableUndoTest : public QObject {
    Q_OBJECT
private slots:
    void keysUndoAndRedoEdits() {
        TwoEdits f;
        f.key(Qt::ControlModifier);
        QVERIFY(!f.model().isEdited(kApc, f.fieldIndex("Cost")));
        QVERIFY(f.model().isEdited(kMammothTank, f.fieldIndex("Cost")));
        f.key(Qt::ControlModifier);
        QVERIFY(!f.model().hasEdits());
        QCOMPARE(f.cost(kMammothTank), f.costBefore);
        f.key(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.cost(kMammothTank), QString("1500"));
        QVERIFY(!f.model().isEdited(kApc, f.fieldIndex("Cost")));
        QCOMPARE(f.model().changes().size(), std::size_t(1));
    }

    // An edit of an edited cell undoes to the first edit, not to the file's value.
    void anEditOverAnEditUndoesToTheFirst() {
        TwoEdits f;
        QVERIFY(f.model().setData(f.cell(kMammothTank, "Cost"), 1600));
        f.key(Qt::ControlModifier);
        QCOMPARE(f.cost(kMammothTank), QString("1500"));
        QCOMPARE(f.cost(kApc), QString("555"));
    }

    // Saved or discarded, the edits are no longer there to undo.
    void saveAndDiscardEmptyTheStack_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Save") << true;
        QTest::newRow("Discard") << false;
    }
    void saveAndDiscardEmptyTheStack() {
        QFETCH(bool, save);
        TwoEdits f;
        QCOMPARE(f.table->edits().count(), 2);
        if (save) {
            f.messages.answers = {true};
            QVERIFY(f.table->save());
        } else {
            f.table->discard();
        }
        QCOMPARE(f.table->edits().count(), 0);
        f.key(Qt::ControlModifier);
        QVERIFY(!f.model().hasEdits());
        QCOMPARE(f.cost(kMammothTank), save ? QString("1500") : f.costBefore);
    }
};

QM_REGISTER_TEST(UnitsTableUndoTest);
#include "units_table_undo_test.moc"
