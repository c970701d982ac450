// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pages driven as a player drives them, at random, between the other writers of the
// game file, and held after every step against the rules: the file's bytes, every box
// shown, in order, and what every control shows.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/history_window/history_window.h"
#include "app/main_window/editor_actions.h"
#include "app/stats_files/stats_file_actions.h"
#include "app/units_table/units_table_model.h"
#include "app/units_table/units_table_window.h"
#include "app/widgets/save_panel.h"
#include "page_rules_model.h"
#include "random_game.h"
#include "seed_list.h"
#include "stats/categories.h"
#include "test_registry.h"
#include "unit_page_checks.h"

using namespace qm::stats;
using page_rules::Model;

namespace {

#ifdef _WIN32
// Under Wine every step costs tens of times more.
constexpr int kSteps = 30;
// Time for the whole test in milliseconds, divided evenly by kSeeds: 20000 for 3 seeds leaves each
// run 6666 ms.
constexpr qint64 kBudgetMs = 20000;
#else
// An upper bound for each run. The time budget can end a run sooner, so a slow machine checks
// fewer steps instead of failing.
constexpr int kSteps = 150;
constexpr qint64 kBudgetMs = 4000;
#endif
// How many seeds are asked of propertySeeds, and also the divisor of the time budget. More seeds
// given by hand do not shrink the share of each.
constexpr std::uint32_t kSeeds = 3;

// The steps' random numbers: splitmix64, the same on every platform for a seed. Not
// std::mt19937, whose template code this executable would share with the static Qt's
// QRandomGenerator: under Wine that copy crashed every QTemporaryDir after it.
class StepRandom {
public:
    // The seed is the whole starting state, so equal seeds give equal sequences of numbers.
    explicit StepRandom(std::uint64_t seed) : state_(seed) {}
    std::uint32_t operator()() {
        // The state moves on by a fixed odd step and wraps at 64 bits, which unsigned arithmetic
        // defines. The shifts and multiplications below mix a copy, so the state itself stays a
        // plain counter.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        // The upper half of the mixed 64 bits is the result.
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }

private:
    std::uint64_t state_;
};

// The view carries its own length and need not end in a zero byte, so the size is passed along
// with the pointer.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The rules' picture of every page before any unit is chosen. The window must be open already,
// because the fixed limits are read from its controls. Each named control gets an entry in the map
// for its kind, which comparePage relies on: it reads with at(), which throws for a missing name.
std::vector<page_rules::Page> startingPages(FormFixture& f) {
    std::vector<page_rules::Page> pages;
    for (const Category* category : allCategories()) {
        page_rules::Page page;
        page.category = category;
        for (const Field& field : category->fields)
            for (std::string_view control : field.controls) {
                // A field has a fixed number of control slots, and an unused one has an empty
                // name.
                if (control.empty())
                    continue;
                const std::string name(control);
                page.enabled[name] = true;
                // The three branches must sort the kinds as numberKind, listKind and boxKind do. A
                // new list kind missing here would be given a checked state instead of an entry,
                // and comparePage would then throw on it.
                if (field.kind == FieldKind::Number) {
                    page.text[name] = QStringLiteral("0");
                    // The page's own limits; those that follow the unit start at none.
                    page.limit[name] = field.limit == LimitRule::Fixed
                                           ? f.control<NumericControl>(qs(control))->limit()
                                           : 0;
                } else if (field.kind == FieldKind::Armour || field.kind == FieldKind::Weapon ||
                           field.kind == FieldKind::Construction) {
                    page.entry[name] = -1;
                } else {
                    page.checked[name] = false;
                }
            }
        pages.push_back(std::move(page));
    }
    return pages;
}

// One run: a random game, the window with every table and the history open, and the
// player's steps.
class Run {
public:
    // The order matters: the random game has to be on disk before the window opens it, and the
    // pages have to be there before startingPages asks their controls for limits. The model comes
    // last and starts from the same bytes as the file.
    explicit Run(std::uint32_t seed) : seed_(seed), random_(seed) {
        const qmtest::Bytes game = gameFor(seed);
        QFile file(f.dir.gamePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(game.data()), qint64(game.size())) !=
                qint64(game.size()))
            qFatal("cannot write the game");
        // Closing flushes the bytes, so the window opened next reads the complete game.
        file.close();
        f.open();
        for (const Category* category : allCategories()) {
            f.form->showUnitsTable(*category);
            f.form->page(*category);
        }
        f.form->showHistory();
        model_.emplace(game, startingPages(f));
        // Taken now, while the model's pages still hold their starting limits; choosing units may
        // change the others later. Limits that follow the unit are stored here as 0, but limitFor
        // does not read those.
        for (const Category* category : allCategories())
            for (const auto& [control, limit] : model_->page(*category).limit)
                fixedLimits_[control] = limit;
    }

    // The sample game with a quarter of the units, and offset 0, from a random game: the
    // odd codes are there to be loaded, and most units can be saved as loaded.
    qmtest::Bytes gameFor(std::uint32_t seed) {
        const QByteArray sample = f.dir.gameBytes();
        qmtest::Bytes game(sample.begin(), sample.end());
        const qmtest::Bytes odd = qmtest::randomGameBytes(seed);
        game[0] = odd[0];
        for (const Category* category : allCategories())
            for (int unit = 0; category->hasUnit(unit); ++unit) {
                // Drawn once for each unit, so a unit is replaced as a whole or left as in the
                // sample. That keeps its fields from being a mixture of both games.
                if (!chance(25))
                    continue;
                for (std::size_t i = 0; i < category->fields.size(); ++i) {
                    // The row gives each field's offset in the game file. A byte field copies one
                    // byte from there; a word field needs the next one too, or its value would be
                    // half sample and half random.
                    const auto at = static_cast<std::size_t>(category->row(unit)[i]);
                    game[at] = odd[at];
                    if (isWord(category->fields[i], unit))
                        game[at + 1] = odd[at + 1];
                }
            }
        return game;
    }

    // Must succeed before the first step, since inView_ is null until then and nearly every step
    // uses it. Boxes recorded while opening are dropped, because the model has none of them and
    // the first comparison would fail.
    bool start() {
        // The window in front, as the player's keys and clicks need it.
        if (!unit_page::showPage(f, "TabSheet3"))
            return false;
        inView_ = &kVehicles;
        f.messages.clear();
        return true;
    }

    // One step, then the comparison; an empty text when all agrees.
    QString step() {
        // A player who types often saves at once, the focus still in the control.
        const int roll = std::exchange(saveNext_, false) ? 60 + below(16) : below(100);
        if (roll < 5)
            switchPage();
        else if (roll < 15)
            choose();
        else if (roll < 40)
            type();
        else if (roll < 46)
            moveFocus();
        else if (roll < 52)
            tick();
        else if (roll < 58)
            pick();
        else if (roll < 70)
            saveByPanel();
        else if (roll < 76)
            saveByKey();
        else if (roll < 84)
            importFile();
        else if (roll < 90)
            tableSave();
        else if (roll < 95)
            undo();
        else
            defaultAll();
        // Runs even when the chosen action found nothing to do, for example typing with no number
        // control enabled. Such a step is not noted and must leave everything as it was.
        return compare();
    }

    // The number after "after step" counts the noted steps, so it matches the last line of the
    // list. The failure and the steps go in through one arg call, which replaces both at once; a
    // percent sign inside the failure text is then not taken for a placeholder.
    QString report(const QString& failure) const {
        return QStringLiteral("seed %1 (QM_PROPERTY_SEED=%1 repeats it), after step %2: %3\n"
                              "Steps:\n  %4")
            .arg(seed_)
            .arg(steps_.size())
            .arg(failure, steps_.join(QStringLiteral("\n  ")));
    }

    // Declared before the members that follow, so it is built before them and destroyed after
    // them.
    FormFixture f;

private:
    // A number from 0 to n - 1. For n of 0 or less the answer is 0 and no random number is used
    // up, so callers must check for an empty list themselves before indexing with it.
    int below(int n) { return n <= 0 ? 0 : int(random_() % std::uint32_t(n)); }
    // True for draws below the percentage: chance(25) holds for 0 to 24 of 0 to 99.
    bool chance(int percent) { return below(100) < percent; }
    page_rules::Page& shown() { return model_->page(*inView_); }
    QWidget* widget(std::string_view name) const { return f.form->control(qs(name)); }
    UnitChooser* chooser() const { return f.control<UnitChooser>(qs(inView_->chooser)); }

    // Controls of the page in view of one kind that the player can reach now.
    std::vector<std::string> reachable(bool (*ofKind)(FieldKind)) {
        // Whether a control is enabled is asked of the model and not of the window. The two agree
        // here, because a run ends at the first step after which they differ.
        std::vector<std::string> names;
        for (const Field& field : inView_->fields)
            if (ofKind(field.kind))
                for (std::string_view control : field.controls)
                    if (!control.empty() && shown().enabled[std::string(control)])
                        names.emplace_back(control);
        return names;
    }
    static bool numberKind(FieldKind kind) { return kind == FieldKind::Number; }
    static bool listKind(FieldKind kind) {
        return kind == FieldKind::Armour || kind == FieldKind::Weapon ||
               kind == FieldKind::Construction;
    }
    // Everything that is neither a number nor a list counts as a check box, the same remainder
    // startingPages gives a checked state.
    static bool boxKind(FieldKind kind) { return !numberKind(kind) && !listKind(kind); }

    void note(const QString& step) {
        steps_ << QStringLiteral("%1. %2").arg(steps_.size() + 1).arg(step);
    }

    void switchPage() {
        const auto categories = allCategories();
        // May pick the page already in view; the step then just moves the focus to its chooser.
        inView_ = categories[std::size_t(below(int(categories.size())))];
        note(QStringLiteral("show the %1 page").arg(qs(inView_->caption)));
        f.control<QTabWidget>("PageControl1")->setCurrentWidget(widget(inView_->page));
        // The focus goes to the chooser explicitly, so that it is known where it lies after the
        // switch. The model is told the same, since leaving a numeric control has effects of its
        // own.
        chooser()->setFocus();
        model_->moveFocus();
    }

    void choose() {
        const int unit = below(int(inView_->units.size()));
        note(QStringLiteral("choose %1").arg(qs(inView_->units[std::size_t(unit)])));
        // Leaving a numeric control comes before the new unit is loaded, in the order a player's
        // click on the chooser would cause it.
        chooser()->setFocus();
        unit_page::reload(chooser(), unit);
        model_->choose(shown(), unit);
    }

    // A text for the control, chosen around the borders where the rules change. Three of eight
    // draws stay within the control's limit or go beyond it within the field; the rest overflow
    // the field or try signs, leading zeros, 16-bit and 32-bit borders and texts that are no
    // number.
    QString typedText(const std::string& control) {
        const int limit = shown().limit[control];
        bool word = false;
        for (const Field& field : inView_->fields)
            if (field.controls[0] == control)
                word = isWord(field, shown().unit);
        // The largest value the field holds for the unit shown, as the width can depend on the
        // unit. A limit of 0 means none, so the field's own width then serves as the top.
        const int widest = word ? 32767 : 255;
        const int top = limit == 0 ? widest : limit;
        const QString point = QLocale().decimalPoint();
        switch (below(8)) {
        case 0:
        case 1:
            return QString::number(below(top + 1));
        case 2:
        // With a limit of 100 in a byte field this gives 101 + below(155), so 101 to 255. When the
        // limit is already the widest value nothing lies between, and the widest value itself is
        // typed.
        case 7:
            // Beyond the control's limit but within the field: SAVE writes it as typed.
            return QString::number(top < widest ? top + 1 + below(widest - top) : widest);
        // 256 to 511 for a byte field and 32768 to 65535 for a word field.
        case 3:
            // Beyond the field: SAVE refuses it.
            return QString::number(widest + 1 + below(widest + 1));
        case 4:
            return QStringList{"32767", "32768", "255", "256", "2147483648", "65535"}[below(6)];
        case 5:
            return QStringList{"-5", "-0", "+12", "007", "-32768", "-32769"}[below(6)];
        default:
            // The decimal point is the locale's, so the text with a fraction is one a player could
            // type here.
            return QStringList{"", "+", "-", "1-2", "--3", "12" + point + "5"}[below(6)];
        }
    }

    void type() {
        const auto numbers = reachable(numberKind);
        if (numbers.empty())
            return;
        const std::string control = numbers[std::size_t(below(int(numbers.size())))];
        const QString text = typedText(control);
        note(QStringLiteral("type \"%1\" into %2").arg(text, qs(control)));
        auto* number = f.control<NumericControl>(qs(control));
        number->setFocus();
        // Selecting all and pressing Backspace first makes the new text replace the old one. It
        // also lets the empty text mean a cleared control, as typing nothing would otherwise leave
        // the old number.
        number->findChild<QLineEdit*>()->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        QTest::keyClicks(number, text);
        model_->type(shown(), control, text);
        // The next step is then a save with the focus still in the control, a case that random
        // steps alone would reach far less often.
        saveNext_ = chance(50);
    }

    void moveFocus() {
        note(QStringLiteral("move the focus to the unit chooser"));
        chooser()->setFocus();
        model_->moveFocus();
    }

    void tick() {
        const auto boxes = reachable(boxKind);
        if (boxes.empty())
            return;
        const std::string box = boxes[std::size_t(below(int(boxes.size())))];
        note(QStringLiteral("click %1").arg(qs(box)));
        auto* check = f.control<QCheckBox>(qs(box));
        // Clicked near the left edge, where the box itself is drawn. The middle of a wide widget
        // can lie beyond its label, where a click does not toggle it.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        model_->toggle(shown(), box);
    }

    void pick() {
        const auto lists = reachable(listKind);
        if (lists.empty())
            return;
        const std::string list = lists[std::size_t(below(int(lists.size())))];
        auto* codes = f.control<CodeList>(qs(list));
        const int index = below(codes->count());
        note(QStringLiteral("pick entry %1 of %2").arg(index).arg(qs(list)));
        codes->setFocus();
        // The index is set directly rather than through the popup, and the model gets the same
        // one.
        codes->setCurrentIndex(index);
        model_->pick(shown(), list, index);
    }

    void saveByPanel() {
        note(QStringLiteral("click SAVE"));
        QTest::mouseClick(f.form->page(*inView_).findChild<SavePanel*>(), Qt::LeftButton);
        model_->save(shown());
    }

    void saveByKey() {
        note(QStringLiteral("press Ctrl+S"));
        // The key goes to whichever widget has the focus, as a real key press would, and to the
        // window when none has it. The focus is not moved first, so a number still being typed is
        // saved from within its control.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : f.form.get(), Qt::Key_S, Qt::ControlModifier);
        model_->save(shown());
    }

    // A number field of a unit, half the time one a page shows and then often one the
    // player changed there, with a value it fits; often the one the page shows, so that
    // writer and player agree.
    Model::Assignment assignment(const Category* only) {
        const auto categories = allCategories();
        const Category* category =
            only ? only : categories[std::size_t(below(int(categories.size())))];
        const auto& page = model_->page(*category);
        int unit = below(int(category->units.size()));
        // A page has unit -1 until one is chosen, so it can steer the choice only after that.
        if (page.unit >= 0 && chance(50))
            unit = page.unit;
        std::vector<std::size_t> numbers;
        for (std::size_t i = 0; i < category->fields.size(); ++i)
            if (category->fields[i].kind == FieldKind::Number &&
                isPresent(category->fields[i], unit))
                numbers.push_back(i);
        // Narrowing the fields to those with unsaved numbers makes the writer collide with the
        // player, which is what brings up the conflict questions. Unsaved lists and boxes are
        // filtered out, since assignments concern number fields.
        if (unit == page.unit && chance(60)) {
            std::vector<std::size_t> typed;
            for (const std::size_t i : model_->unsavedFields(page))
                if (category->fields[i].kind == FieldKind::Number)
                    typed.push_back(i);
            if (!typed.empty())
                numbers = typed;
        }
        const std::size_t field = numbers[std::size_t(below(int(numbers.size())))];
        const bool word = isWord(category->fields[field], unit);
        // A byte gets 0 to 255. A word gets 0 to 32767, and in about one of ten draws 32768 is
        // taken off, so 5 becomes -32763.
        std::int32_t value = word ? below(32768) - (chance(10) ? 32768 : 0) : below(256);
        if (page.unit == unit && chance(50)) {
            const auto typed =
                Model::number(page.text.at(std::string(category->fields[field].controls[0])));
            // The typed number is taken over only if the field can hold it: 200 typed into a byte
            // field is used, while 300 is ignored and the random value stays.
            if (typed && *typed >= (word ? -32768 : 0) && *typed <= (word ? 32767 : 255))
                value = *typed;
        }
        return {category, unit, field, value};
    }

    // The largest value the table steps may enter. Fixed limits come from the controls as they
    // stood at the start; for the others the field's width for this unit decides.
    int limitFor(const Category& category, int unit, std::size_t field) const {
        const Field& definition = category.fields[field];
        if (definition.limit == LimitRule::Fixed)
            return fixedLimits_.at(std::string(definition.controls[0]));
        return isWord(definition, unit) ? 30000 : 255;
    }

    std::vector<Model::Assignment> assignments(int most, const Category* only = nullptr) {
        std::vector<Model::Assignment> list;
        for (int n = 1 + below(most); n > 0; --n) {
            const Model::Assignment next = assignment(only);
            // A field drawn twice is kept once, with its first value, so the result does not
            // depend on which of two assignments wins. The list can therefore be shorter than
            // drawn, but it has at least one entry.
            const bool again = std::any_of(list.begin(), list.end(), [&](const auto& a) {
                return a.category == next.category && a.unit == next.unit && a.field == next.field;
            });
            if (!again)
                list.push_back(next);
        }
        return list;
    }

    // What the player answers to the questions a write may bring, the same for both.
    void answerQuestions() {
        QList<int> choices;
        // The answers are drawn before anyone knows how many questions will come. Both sides get
        // the same twelve in the same order, so they stay in step as long as they ask the same
        // questions; the next writer's step replaces what is left over.
        for (int i = 0; i < 12; ++i)
            choices << below(2);
        f.messages.choices = choices;
        model_->choices = choices;
    }

    void importFile() {
        const auto list = assignments(3);
        const bool yes = chance(80);
        // The file's text and the model's import are made from the same list, so a difference
        // afterwards lies in the reading or the writing of it.
        const QString text = Model::statsFileText(list);
        note(QStringLiteral("import, answered %1:\n%2").arg(yes ? "Yes" : "No", text.trimmed()));
        QFile mod(f.dir.path() + "/mod.ini");
        if (!mod.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write mod.ini");
        mod.write(text.toUtf8());
        mod.close();
        // All answers must be in place before the action is triggered, since the import asks for
        // them while it runs: the file to open, the confirmation, then any conflicts.
        answerQuestions();
        f.messages.answers = {yes};
        f.messages.files = {mod.fileName()};
        // The page's menu, as its context menu offers it.
        const auto menu = f.form->actions().pageMenu(*inView_);
        // The entry is found by its text with the mnemonic's ampersand removed.
        for (QAction* action : menu->actions())
            if (action->text().remove(u'&') == QStringLiteral("Import stats file..."))
                action->trigger();
        model_->fileDialog(QStringLiteral("Import stats file"));
        model_->importFile(QStringLiteral("mod.ini"), list, yes);
    }

    void tableSave() {
        const Category& category = *allCategories()[std::size_t(below(5))];
        auto* table = f.form->unitsTable(category);
        std::vector<Model::Assignment> edits;
        QStringList said;
        for (const Model::Assignment& edit : assignments(2, &category)) {
            // The table clamps to the page's limits as leaving the control does; that is
            // the table's own rule, kept out of the way here.
            if (edit.value < 0 || edit.value > limitFor(category, edit.unit, edit.field))
                continue;
            // The model's columns are in the page's reading order, not the fields'.
            const int column = table->model().columnOf(int(edit.field));
            // An edit the table turns down is not passed to the model, so both save the same set.
            if (table->model().setData(table->model().index(edit.unit, column), edit.value)) {
                edits.push_back(edit);
                said << QStringLiteral("%1 %2 = %3")
                            .arg(qs(category.units[std::size_t(edit.unit)]),
                                 qs(category.fields[edit.field].name))
                            .arg(edit.value);
            }
        }
        note(QStringLiteral("the %1 table's Save: %2").arg(qs(category.caption), said.join(", ")));
        answerQuestions();
        f.messages.answers = {true};
        table->save();
        model_->tableSave(edits, true);
    }

    void undo() {
        // The model's history decides whether there is anything to undo, so the button is not
        // clicked while it is empty.
        if (!model_->canUndo())
            return;
        note(QStringLiteral("Undo in the History window"));
        answerQuestions();
        auto* button = f.form->historyWindow()->findChild<QPushButton*>("UndoButton");
        QTest::mouseClick(button, Qt::LeftButton);
        model_->undo();
    }

    void defaultAll() {
        const bool yes = chance(60);
        note(QStringLiteral("Default All, answered %1").arg(yes ? "Yes" : "No"));
        f.messages.answers = {yes};
        QTest::mouseClick(f.control<QPushButton>("Button3"), Qt::LeftButton);
        // The model leaves the numeric control before the defaults are written, matching the
        // click, which comes after the player has left it.
        model_->moveFocus();
        model_->defaultAll(yes);
    }

    QString compare() {
        // Everything that differs, as the first difference rarely tells the cause alone.
        QStringList failures{compareFile(), compareSaid()};
        for (const Category* category : allCategories())
            failures << comparePage(*category);
        // Comparisons that agree return an empty text. Removing those makes the joined result
        // empty exactly when nothing differs.
        failures.removeAll(QString());
        return failures.join(QStringLiteral("\n"));
    }

    QString compareFile() const {
        const QByteArray actual = f.dir.gameBytes();
        const qmtest::Bytes& expected = model_->file();
        // Sizes are compared first, because the loop below indexes both by the expected size.
        if (std::size_t(actual.size()) != expected.size())
            return QStringLiteral("the game file has %1 bytes, not %2")
                .arg(actual.size())
                .arg(expected.size());
        QStringList wrong;
        // Stops at eight differences, enough to show a pattern without flooding the report.
        for (std::size_t i = 0; i < expected.size() && wrong.size() < 8; ++i)
            if (std::uint8_t(actual[qsizetype(i)]) != expected[i])
                wrong << QStringLiteral("at %1: %2, not %3")
                             .arg(i)
                             .arg(std::uint8_t(actual[qsizetype(i)]))
                             .arg(expected[i]);
        return wrong.isEmpty() ? QString()
                               : QStringLiteral("the game file differs: ") + wrong.join("; ");
    }

    QString compareSaid() {
        const auto& expected = model_->said();
        const auto& actual = f.messages.shown;
        QString failure;
        const auto text = [](const auto& list) {
            QStringList lines;
            for (const auto& said : list)
                lines << QStringLiteral("[%1] %2").arg(int(said.kind)).arg(said.text);
            return lines.join(QStringLiteral("\n    "));
        };
        // Unequal counts end the comparison before the loop, so both lists can be indexed alike. A
        // said text with an endsWith is checked at its two ends and its middle is left free.
        bool same = expected.size() == actual.size();
        for (qsizetype i = 0; same && i < expected.size(); ++i)
            same = expected[i].kind == actual[i].kind &&
                   (expected[i].endsWith.isEmpty()
                        ? expected[i].text == actual[i].text
                        : actual[i].text.startsWith(expected[i].text) &&
                              actual[i].text.endsWith(expected[i].endsWith));
        if (!same)
            failure = QStringLiteral("the boxes shown:\n    %1\nand not:\n    %2")
                          .arg(text(actual), text(expected));
        // Both records are emptied after each step, so the next comparison sees just the boxes of
        // its own step.
        f.messages.clear();
        model_->clearSaid();
        return failure;
    }

    QString comparePage(const Category& category) {
        const page_rules::Page& page = model_->page(category);
        QStringList wrong;
        for (const Field& field : category.fields)
            for (std::string_view control : field.controls) {
                if (control.empty())
                    continue;
                const std::string name(control);
                QWidget* shownControl = widget(control);
                if (shownControl->isEnabled() != page.enabled.at(name))
                    wrong << QStringLiteral("%1 is %2enabled")
                                 .arg(qs(control), page.enabled.at(name) ? "not " : "");
                // The widget's real class decides what is compared. It has to match the field's
                // kind as startingPages sorted it, or at() finds no entry under the name.
                if (auto* number = qobject_cast<NumericControl*>(shownControl)) {
                    if (number->text() != page.text.at(name))
                        wrong << QStringLiteral("%1 shows \"%2\", not \"%3\"")
                                     .arg(qs(control), number->text(), page.text.at(name));
                    if (number->limit() != page.limit.at(name))
                        wrong << QStringLiteral("%1's limit is %2, not %3")
                                     .arg(qs(control))
                                     .arg(number->limit())
                                     .arg(page.limit.at(name));
                } else if (auto* list = qobject_cast<CodeList*>(shownControl)) {
                    if (list->currentIndex() != page.entry.at(name))
                        wrong << QStringLiteral("%1 has entry %2, not %3")
                                     .arg(qs(control))
                                     .arg(list->currentIndex())
                                     .arg(page.entry.at(name));
                } else if (auto* box = qobject_cast<QCheckBox*>(shownControl)) {
                    if (box->isChecked() != page.checked.at(name))
                        wrong << QStringLiteral("%1 is %2checked")
                                     .arg(qs(control), page.checked.at(name) ? "not " : "");
                }
            }
        // The panel's accessible description carries its list of unsaved fields, which makes it
        // readable here as text.
        const QString unsaved =
            f.form->page(category).findChild<SavePanel*>()->accessibleDescription();
        if (unsaved != model_->unsavedText(page))
            wrong << QStringLiteral("SAVE says \"%1\", not \"%2\"")
                         .arg(unsaved, model_->unsavedText(page));
        return wrong.isEmpty() ? QString()
                               : QStringLiteral("on the %1 page: ").arg(qs(category.caption)) +
                                     wrong.join("; ");
    }

    std::uint32_t seed_;
    // Every random choice of the run draws from this one sequence, so adding or removing a draw
    // anywhere changes all later steps of a seed.
    StepRandom random_;
    std::optional<Model> model_;
    const Category* inView_ = nullptr;
    bool saveNext_ = false;
    QStringList steps_;
    std::map<std::string, int, std::less<>> fixedLimits_;
};

} // namespace

// Plays one run for each seed and stops at the first step after which the window and the rules
// disagree, with a report that lets the run be repeated.
class PageSequenceTest : public QObject {
    Q_OBJECT
private slots:
    void playerAndWritersFollowTheRules() {
        const std::vector<std::uint32_t> seeds = qmtest::propertySeeds(kSeeds);
        QElapsedTimer clock;
        clock.start();
        for (const std::uint32_t seed : seeds) {
            Run run(seed);
            QVERIFY(run.start());
            // Each of CI's seeds gets its share of the time; more seeds, given by hand,
            // take longer.
            const qint64 until = clock.elapsed() + kBudgetMs / qint64(kSeeds);
            // The clock is read between steps, so a step under way is finished. Building the run
            // and opening its window happen before the limit is set and do not use up its share.
            for (int step = 0; step < kSteps && clock.elapsed() < until; ++step)
                if (const QString failure = run.step(); !failure.isEmpty())
                    QFAIL(qPrintable(run.report(failure)));
        }
    }
};

QM_REGISTER_TEST(PageSequenceTest);
#include "page_sequence_test.moc"
