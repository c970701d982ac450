// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A page's own SAVE is never a question to the page, and no writer asks where the file
// and the page hold the same value.
#include <QCheckBox>
#include <QFile>
#include <QTest>

#include "app/stats_files/stats_file_actions.h"
#include "app/widgets/save_panel.h"
#include "stats/categories.h"
#include "test_registry.h"
#include "unit_page_checks.h"

using namespace unit_page;

namespace {

// On each page a word field whose control stops at 30000, and the unit shown.
struct WordField {
    const char* page;
    const char* chooser;
    int unit;
    const char* control;
    const char* panel;
    const char* name;
    const qm::stats::Category& category;
    const char* saved;

    int offset() const {
        for (std::size_t i = 0; i < category.fields.size(); ++i)
            if (category.fields[i].controls[0] == control)
                return category.row(unit)[i];
        qFatal("no field shown by %s", control);
    }
};

// clang-format off
const WordField kWordFields[] = {
    {"TabSheet4", "ComboBox19", 1, "SpinEdit14", "Panel2", "Cost", qm::stats::kInfantry, "Infantry Data has been saved"},
    {"TabSheet3", "ComboBox13", 0, "SpinEdit10", "Panel3", "Hit Points", qm::stats::kVehicles, "Vehicle Data Saved"},
    {"TabSheet2", "ComboBox7", 0, "SpinEdit4", "Panel4", "Cost", qm::stats::kAirUnits, "Aircraft Data Saved"},
    {"TabSheet1", "ComboBox1", 0, "SpinEdit3", "Panel5", "Cost", qm::stats::kNavalUnits, "Naval Units' Data Saved"},
    {"TabSheet5", "ComboBox25", 0, "SpinEdit17", "Panel1", "Cost", qm::stats::kBuildings, "Building Data Saved"},
};
// clang-format on

struct ShownWordField {
    explicit ShownWordField(const WordField& field) : w(field) {}

    bool show() {
        if (!showPage(f, w.page))
            return false;
        f.control<UnitChooser>(w.chooser)->setCurrentIndex(w.unit);
        f.messages.clear();
        return true;
    }
    NumericControl* number() const { return f.control<NumericControl>(w.control); }
    SavePanel* panel() const { return f.control<SavePanel>(w.panel); }
    void import(const QByteArray& text) {
        QFile mod(f.dir.path() + "/mod.ini");
        QVERIFY(mod.open(QIODevice::WriteOnly));
        mod.write(text);
        mod.close();
        f.messages.answers = {true};
        f.form->statsFiles().importStatsFile(mod.fileName());
    }

    const WordField& w;
    FormFixture f;
};

} // namespace

class OwnSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Typed beyond the limit and saved with the focus still in the control: SAVE writes
    // the text as typed and says only that it saved. The focus leaving afterwards clamps
    // the text, which is then an edit of the player's, not a question.
    void typedBeyondTheLimitAndSaved_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kWordFields)); ++i)
            QTest::newRow(kWordFields[i].page) << i;
    }
    void typedBeyondTheLimitAndSaved() {
        QFETCH(int, row);
        ShownWordField s(kWordFields[row]);
        QVERIFY(s.show());
        typeInto(s.number(), "30919");
        QTest::mouseClick(s.panel(), Qt::LeftButton);
        QCOMPARE(s.f.messages.texts(Kind::Choice), QStringList());
        QCOMPARE(s.f.messages.texts(Kind::Message), QStringList{s.w.saved});
        QCOMPARE(s.f.messages.shown.size(), 1);
        QCOMPARE(s.f.dir.wordAt(s.w.offset()), 30919);
        QCOMPARE(s.number()->text(), QString("30919"));
        QCOMPARE(s.panel()->accessibleDescription(), QString());

        s.f.control<UnitChooser>(s.w.chooser)->setFocus();
        QCOMPARE(s.number()->text(), QString("30000"));
        QCOMPARE(s.panel()->accessibleDescription(), QStringLiteral("Unsaved: ") + s.w.name);
        QCOMPARE(s.f.messages.shown.size(), 1);

        s.f.messages.clear();
        QTest::mouseClick(s.panel(), Qt::LeftButton);
        QCOMPARE(s.f.messages.texts(Kind::Message), QStringList{s.w.saved});
        QCOMPARE(s.f.messages.shown.size(), 1);
        QCOMPARE(s.f.dir.wordAt(s.w.offset()), 30000);
        QCOMPARE(s.panel()->accessibleDescription(), QString());
    }

    // Another writer puts in the file the very value the player typed beyond the limit:
    // nothing to ask, and nothing left unsaved.
    void anImportOfTheTypedValueAsksNothing() {
        ShownWordField s(kWordFields[1]);
        QVERIFY(s.show());
        typeInto(s.number(), "30919");
        QCOMPARE(s.panel()->accessibleDescription(), QString("Unsaved: Hit Points"));
        s.import("[Vehicles: Viceroid]\nHit Points = 30919\n");
        QCOMPARE(s.f.dir.wordAt(683318), 30919);
        QCOMPARE(s.f.messages.texts(Kind::Choice), QStringList());
        QCOMPARE(s.f.messages.texts(Kind::Message), QStringList{"Changed 1 field in 1 unit."});
        QCOMPARE(s.number()->text(), QString("30919"));
        QCOMPARE(s.panel()->accessibleDescription(), QString());
    }

    // Another writer stores a code that names nothing on the page: the page shows it as
    // a load does, and has nothing unsaved.
    void aCodeThatNamesNothingLeavesNothingUnsaved_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("armour");
        QTest::addColumn<int>("secondary");
        QTest::addColumn<bool>("nod");
        // Viceroid as the file holds it first: Level 2, Rockets, GDI.
        QTest::newRow("an armour of 7") << QByteArray("Armour = #7") << -1 << 4 << false;
        QTest::newRow("a weapon of 30") << QByteArray("Secondary Weapon = #30") << 1 << -1 << false;
        // The boxes stay as they were.
        QTest::newRow("a side of 7") << QByteArray("Side = #7") << 1 << 4 << false;
    }
    void aCodeThatNamesNothingLeavesNothingUnsaved() {
        QFETCH(QByteArray, line);
        QFETCH(int, armour);
        QFETCH(int, secondary);
        QFETCH(bool, nod);
        ShownWordField s(kWordFields[1]);
        s.f.dir.setBytesAt(683294, {2});
        s.f.dir.setBytesAt(683296, {4});
        s.f.dir.setBytesAt(683300, {249});
        QVERIFY(s.show());
        s.import("[Vehicles: Viceroid]\n" + line + "\n");
        QCOMPARE(s.f.messages.texts(Kind::Choice), QStringList());
        QCOMPARE(s.f.control<CodeList>("ComboBox16")->currentIndex(), armour);
        QCOMPARE(s.f.control<CodeList>("ComboBox18")->currentIndex(), secondary);
        QVERIFY(s.f.control<QCheckBox>("CheckBox27")->isChecked());
        QCOMPARE(s.f.control<QCheckBox>("CheckBox28")->isChecked(), nod);
        QCOMPARE(s.panel()->accessibleDescription(), QString());
    }
};

QM_REGISTER_TEST(OwnSaveTest);
#include "own_save_test.moc"
