// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_rules_model.h"

#include <algorithm>
#include <set>

#include "stats/categories.h"
#include "stats/lists.h"

using namespace qm::stats;

namespace page_rules {

namespace {

// A string_view need not end in a null character, so the length is passed along with the pointer.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
std::string name(std::string_view control) {
    return std::string(control);
}
// How many entries the field's list control has. For some weapon fields that is one more than
// weaponList() holds, for the empty entry; entryText returns no text for an index past the list.
std::size_t entriesOf(const Field& field) {
    switch (field.kind) {
    case FieldKind::Armour:
        return armourList().size();
    case FieldKind::Weapon:
        return weaponList().size() + (field.emptyEntryAfterNone ? 1 : 0);
    default:
        return constructionList().size();
    }
}
// An index past the list gives a null string, which valueText takes as the sign to fall back to
// the raw byte.
QString entryText(const Field& field, std::size_t index) {
    const auto list = field.kind == FieldKind::Armour   ? armourList()
                      : field.kind == FieldKind::Weapon ? weaponList()
                                                        : constructionList();
    return index < list.size()
               ? QString::fromUtf8(list[index].data(), qsizetype(list[index].size()))
               : QString();
}
// The side codes, by which of GDI and NOD is ticked.
std::uint8_t sideCode(bool gdi, bool nod) {
    // Both ticked gives 251 and neither 255. show reads the same four codes back and leaves the
    // boxes alone for other bytes, so the two have to be changed together.
    return gdi && nod ? 251 : gdi ? 249 : nod ? 250 : 255;
}
// The kinds differ in how they read unusual bytes: 2 is clear for FlagExactlyOne and for
// InvertedFlag, but set for an ordinary flag.
bool flagSet(FieldKind kind, std::uint8_t byte) {
    return kind == FieldKind::FlagExactlyOne ? byte == 1
           : kind == FieldKind::InvertedFlag ? byte == 0
                                             : byte != 0;
}

} // namespace

// The backup is copied from file_, because `game` has been moved from by then. Members are
// initialised in the order the class declares them, so file_ must be declared before backup_.
Model::Model(Bytes game, std::vector<Page> pages)
    : file_(std::move(game)), backup_(file_), pages_(std::move(pages)) {}

// Pages are matched by the category's address: pass the very object the page was made with, not an
// equal copy.
Page& Model::page(const Category& category) {
    for (Page& page : pages_)
        if (page.category == &category)
            return page;
    throw std::logic_error("no such page");
}

// Gives nothing for text that is no number or does not fit. " -$10" loses its blank, its sign and
// its "$", is read as 10 in base 16 and returns -16.
std::optional<std::int32_t> Model::number(const QString& text) {
    // A 32-bit number, as a whole: blanks before, a sign, "$" or "0x" for hexadecimal.
    QString rest = text;
    // Blanks are skipped at the front only; in "12 " the last character is no digit, so the whole
    // text is refused.
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    bool negative = false;
    if (rest.startsWith(u'+') || rest.startsWith(u'-')) {
        negative = rest.startsWith(u'-');
        rest.remove(0, 1);
    }
    int base = 10;
    if (rest.startsWith(u'$')) {
        base = 16;
        rest.remove(0, 1);
    } else if (rest.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        base = 16;
        rest.remove(0, 2);
    }
    // Catches a bare sign or prefix, such as "-" or "$", as well as empty text.
    if (rest.isEmpty())
        return std::nullopt;
    // Kept in 64 bits and checked after each digit, so the limit test comes long before the sum
    // itself could overflow, however long the text is.
    std::int64_t magnitude = 0;
    for (const QChar c : rest) {
        // 99 stands for "no digit" because it is above both bases. A letter in a decimal number
        // ends up there too.
        const int digit = c.isDigit() ? c.digitValue()
                          : base == 16 && QStringLiteral("abcdef").contains(c.toLower())
                              ? 10 + int(QStringLiteral("abcdef").indexOf(c.toLower()))
                              : 99;
        // isDigit() is also true for the digits of other scripts, so characters beyond ASCII are
        // turned away here.
        if (digit >= base || c.unicode() > 127)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
        if (magnitude > (negative ? 2147483648LL : 2147483647LL))
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::uint16_t Model::storedAt(const Bytes& bytes, const Category& category, int unit,
                              std::size_t field) const {
    // A word is stored low byte first: D0 07 reads as 0x07D0, which is 2000. Whether a field is a
    // word depends on the unit as well as on the field, so both go into isWord.
    const auto at = static_cast<std::size_t>(category.row(unit)[field]);
    if (isWord(category.fields[field], unit))
        return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    return bytes[at];
}

void Model::put(Bytes& bytes, const Category& category, int unit, std::size_t field,
                std::uint16_t stored) const {
    // The counterpart of storedAt. For a byte field the upper half of `stored` is dropped and the
    // neighbouring byte, which may belong to another field, is not touched.
    const auto at = static_cast<std::size_t>(category.row(unit)[field]);
    bytes[at] = static_cast<std::uint8_t>(stored & 0xFF);
    if (isWord(category.fields[field], unit))
        bytes[at + 1] = static_cast<std::uint8_t>(stored >> 8);
}

// A stored value shown as a load shows it, within the control's limit as it is now.
void Model::show(Page& page, std::size_t field, std::uint16_t stored) const {
    const Field& f = page.category->fields[field];
    const std::string first = name(f.controls[0]);
    const auto byte = static_cast<std::uint8_t>(stored & 0xFF);
    switch (f.kind) {
    case FieldKind::Number: {
        // Words are signed: FF FF is -1, while a byte is read as 0 to 255.
        std::int64_t value = isWord(f, page.unit) ? std::int16_t(stored) : byte;
        // A limit of 0 means none, which is also what the map yields for a control that never had
        // one set. With a limit in force negative values are raised to 0, so the text can differ
        // from what the file holds.
        if (const int limit = page.limit[first]; limit != 0)
            value = std::clamp<std::int64_t>(value, 0, limit);
        page.text[first] = QString::number(value);
        return;
    }
    case FieldKind::Armour:
        // Stored values 1 to 5 are the entries 0 to 4; any other byte leaves nothing selected.
        page.entry[first] = byte >= 1 && byte <= 5 ? byte - 1 : -1;
        return;
    case FieldKind::Weapon: {
        // The code 255 belongs to the entry at index 25, and encode turns it back. An index beyond
        // the list selects nothing.
        const std::size_t index = byte == 255 ? 25 : byte;
        page.entry[first] = index < entriesOf(f) ? int(index) : -1;
        return;
    }
    // The stored codes are twice the entry's index, so 6 selects entry 3.
    case FieldKind::Construction:
        // A byte that names no entry leaves the list as it was.
        if (byte % 2 == 0 && byte / 2 < entriesOf(f))
            page.entry[first] = byte / 2;
        return;
    case FieldKind::Side:
        // The first box is GDI and the second NOD: 249 ticks the first, 250 the second, 251 both.
        if (byte >= 249 && byte <= 251) {
            page.checked[first] = byte != 250;
            page.checked[name(f.controls[1])] = byte != 249;
        } else if (byte == 255) {
            page.checked[first] = false;
            page.checked[name(f.controls[1])] = false;
        }
        return;
    default:
        page.checked[first] = flagSet(f.kind, byte);
    }
}

// There are three outcomes: nothing for a field this unit does not have, kRefused for a state SAVE
// will not take, and otherwise the value to store. kRefused therefore has to lie outside 0 to
// 65535.
std::optional<std::int32_t> Model::encode(const Page& page, std::size_t field) const {
    const Field& f = page.category->fields[field];
    if (!isPresent(f, page.unit))
        return std::nullopt;
    // The lookups below use at(), which throws for a control without any state, so a unit must
    // have been chosen on the page first.
    const std::string first = name(f.controls[0]);
    switch (f.kind) {
    case FieldKind::Number: {
        // The editor refuses text that is no number rather than save it as 0: what the
        // player typed is not dropped without a word.
        const auto typed = number(page.text.at(first));
        if (!typed)
            return kRefused;
        const std::int64_t value = *typed;
        // Negative words are kept in their unsigned form, so -1 becomes 65535. That makes the
        // result directly comparable with what storedAt returns.
        if (isWord(f, page.unit))
            return value >= -32768 && value <= 32767 ? std::int32_t(std::uint16_t(value))
                                                     : kRefused;
        return value >= 0 && value <= 255 ? std::int32_t(value) : kRefused;
    }
    case FieldKind::Armour:
        // Unlike the other lists this one is never refused: with nothing selected, -1 + 1 gives 0.
        return page.entry.at(first) + 1;
    case FieldKind::Weapon: {
        const int index = page.entry.at(first);
        // No selection is refused, and the entry at index 25 goes back to its code 255.
        return index < 0 ? kRefused : index == 25 ? 255 : index;
    }
    case FieldKind::Construction: {
        const int index = page.entry.at(first);
        return index < 0 ? kRefused : index * 2;
    }
    case FieldKind::Side:
        return sideCode(page.checked.at(first), page.checked.at(name(f.controls[1])));
    case FieldKind::InvertedFlag:
        // Ticked is stored as 0 here, the reverse of the other flags.
        return page.checked.at(first) ? 0 : 1;
    default:
        return page.checked.at(first) ? 1 : 0;
    }
}

// One entry per field, in the category's order, including those that are absent or refused. save,
// unsavedFields and merge rely on this to use the position as the field's index.
Values Model::wouldWrite(const Page& page) const {
    Values values;
    for (std::size_t i = 0; i < page.category->fields.size(); ++i)
        values.push_back(encode(page, i));
    return values;
}

std::vector<std::size_t> Model::unsavedFields(const Page& page) const {
    std::vector<std::size_t> fields;
    // Before the first unit is chosen there is nothing to compare with, so nothing counts as
    // unsaved.
    if (!page.saved)
        return fields;
    const Values now = wouldWrite(page);
    // What is compared is the encoded value, not the text: "$10" typed over a loaded 16 is no
    // change.
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != (*page.saved)[i])
            fields.push_back(i);
    return fields;
}

QString Model::unsavedText(const Page& page) const {
    QStringList names;
    for (const std::size_t i : unsavedFields(page))
        names << qs(page.category->fields[i].name);
    return names.isEmpty() ? QString() : QStringLiteral("Unsaved: ") + names.join(u", ");
}

// The wording used in merge's question. It does not apply the controls' limits, so it names what
// is stored, and a byte without a name is given as it is: armour 7 becomes "#7".
QString Model::valueText(const Field& field, int unit, std::uint16_t stored) {
    const auto byte = static_cast<std::uint8_t>(stored & 0xFF);
    const QString raw = QStringLiteral("#%1").arg(byte);
    switch (field.kind) {
    case FieldKind::Number:
        return QString::number(isWord(field, unit) ? std::int16_t(stored) : byte);
    case FieldKind::Armour:
        return byte >= 1 && byte <= 5 ? entryText(field, byte - 1u) : raw;
    case FieldKind::Weapon: {
        const std::size_t index = byte == 255 ? 25 : byte;
        const QString text = entryText(field, index);
        return text.isEmpty() ? raw : text;
    }
    case FieldKind::Construction:
        return byte % 2 == 0 && byte / 2 < entriesOf(field) ? entryText(field, byte / 2u) : raw;
    case FieldKind::Side:
        return byte == 249   ? QStringLiteral("GDI")
               : byte == 250 ? QStringLiteral("NOD")
               : byte == 251 ? QStringLiteral("both")
               : byte == 255 ? QStringLiteral("neither")
                             : raw;
    default:
        return flagSet(field.kind, byte) ? QStringLiteral("yes") : QStringLiteral("no");
    }
}

// Stands for a control losing the focus. With a limit of 255, "300" becomes "255" and "-5" becomes
// "0", while text in range keeps its spelling. save and the imports do not call it, so text still
// being typed is encoded as it stands.
void Model::clampFocused() {
    if (!focusedPage_ || focused_.empty())
        return;
    // Text that is no number stays for the player to mend.
    QString& text = focusedPage_->text[focused_];
    const int limit = focusedPage_->limit[focused_];
    if (const auto value = number(text); value && limit != 0 && (*value < 0 || *value > limit))
        text = QString::number(std::clamp(*value, 0, limit));
    // Forgets the control, so that a second call before the next typing does nothing.
    focusedPage_ = nullptr;
    focused_.clear();
}

void Model::moveFocus() {
    clampFocused();
}

void Model::choose(Page& page, int unit) {
    // Comes first because the focused control may be on another page, whose text this choice would
    // otherwise leave unclamped.
    clampFocused();
    const Category& category = *page.category;
    page.unit = unit;
    // The limit for words is 30000, below what a word can hold, so a stored 31000 is shown as
    // 30000.
    const auto limitFor = [unit](const Field& field) { return isWord(field, unit) ? 30000 : 255; };
    for (const Field& field : category.fields) {
        // These limits are all set before the first field is shown. Units in limitKeptFor skip
        // this and keep the limit the unit chosen before them left behind, so the order in which
        // units are chosen can change how a value is clamped.
        if (field.limit == LimitRule::BeforeLoad && !contains(field.limitKeptFor, unit))
            page.limit[name(field.controls[0])] = limitFor(field);
        for (std::string_view control : field.controls)
            if (!control.empty())
                page.enabled[name(control)] = isPresent(field, unit);
    }
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        const Field& field = category.fields[i];
        // These limits are set one by one, just before their own field is shown, since show clamps
        // with the limit it finds.
        if (field.limit == LimitRule::AtField)
            page.limit[name(field.controls[0])] = limitFor(field);
        // Fields the unit lacks are shown as well; it is encode that keeps them out of a save.
        show(page, i, storedAt(file_, category, unit, i));
    }
    // The baseline is what the page would write straight after loading, not the file's bytes. A
    // value clamped on loading, 31000 shown as 30000, therefore does not count as unsaved.
    page.saved = wouldWrite(page);
}

void Model::type(Page& page, const std::string& control, const QString& text) {
    // Typing on in the same control does not clamp, so a number can pass the limit until the focus
    // leaves.
    if (focusedPage_ != &page || focused_ != control)
        clampFocused();
    focusedPage_ = &page;
    focused_ = control;
    page.text[control] = text;
}

void Model::toggle(Page& page, const std::string& box) {
    // Clicking a box takes the focus away from the number last typed in, so that one is clamped
    // first.
    clampFocused();
    page.checked[box] = !page.checked[box];
}

void Model::pick(Page& page, const std::string& list, int index) {
    clampFocused();
    page.entry[list] = index;
}

void Model::save(Page& page) {
    if (page.unit < 0)
        return;
    // Encoded once and used for the check, the writing and the new baseline, so the three cannot
    // differ.
    const Values values = wouldWrite(page);
    // Every field is checked before anything is written.
    if (std::find(values.begin(), values.end(), kRefused) != values.end()) {
        said_.append({Kind::ErrorBox, QStringLiteral("Range check error.")});
        return;
    }
    // The changes go into a copy, because write needs the old and the new bytes side by side for
    // the undo step and for merge.
    Bytes after = file_;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i])
            put(after, *page.category, page.unit, i, std::uint16_t(*values[i]));
    write(std::move(after), true);
    page.saved = values;
    // Said even when the bytes were the same as before and write recorded nothing.
    said_.append({Kind::Message, QString::fromUtf8(page.category->saveMessage.data(),
                                                   qsizetype(page.category->saveMessage.size()))});
}

void Model::write(Bytes after, bool merging) {
    // Identical bytes make no undo step and no merge.
    if (after == file_)
        return;
    Bytes before = std::exchange(file_, std::move(after));
    // The step holds the bytes before and after; file_ must already have been replaced at this
    // point.
    done_.emplace_back(before, file_);
    if (merging)
        merge(before);
}

// Brings the open pages in line with bytes already placed in file_. Say a page loaded a cost of
// 2000 and the file now holds 1500: if it still shows 2000 it takes 1500 silently, if it shows
// 1500 it agrees, and if it shows an unsaved 1777 the player is asked.
void Model::merge(const Bytes& before) {
    for (Page& page : pages_) {
        if (page.unit < 0 || !page.saved)
            continue;
        const Category& category = *page.category;
        for (std::size_t i = 0; i < category.fields.size(); ++i) {
            const Field& field = category.fields[i];
            // Fields whose stored value did not change are passed over, so unsaved edits to them
            // stay without a question.
            const std::uint16_t stored = storedAt(file_, category, page.unit, i);
            if (!isPresent(field, page.unit) || stored == storedAt(before, category, page.unit, i))
                continue;
            // The dereference relies on the isPresent check above, as encode returns nothing only
            // for absent fields.
            const std::int32_t shown = *encode(page, i);
            // Loading is tried on a copy, so the real page is not altered before the decision. A
            // stored 31000 under a limit of 30000 loads as 30000, and a page already showing 30000
            // then agrees.
            Page loaded = page;
            show(loaded, i, stored);
            const std::int32_t asLoaded = *encode(loaded, i);
            // The same value, whether as the file holds it or as a load would show it:
            // there is nothing to take and nothing to ask.
            const bool agree = shown == std::int32_t(stored) || shown == asLoaded;
            if (!agree) {
                // The page still holds what it last loaded or saved, so no edit would be lost.
                bool take = shown == (*page.saved)[i];
                if (!take) {
                    const QString mine = shown == kRefused
                                             ? QStringLiteral("a value SAVE refuses")
                                             : valueText(field, page.unit, std::uint16_t(shown));
                    said_.append(
                        {Kind::Choice,
                         QStringLiteral("The game file's %1 of %2: %3 is now %4, while this page "
                                        "shows %5, not saved yet.\n\nTake the file's value, or "
                                        "keep yours?")
                             .arg(
                                 QString::fromUtf8(field.name.data(), qsizetype(field.name.size())),
                                 QString::fromUtf8(category.caption.data(),
                                                   qsizetype(category.caption.size())),
                                 QString::fromUtf8(
                                     category.units[std::size_t(page.unit)].data(),
                                     qsizetype(category.units[std::size_t(page.unit)].size())),
                                 valueText(field, page.unit, stored), mine)});
                    // Each question uses up one queued answer: 0 takes the file's value, and any
                    // other answer, or none left, keeps the page's.
                    take = !choices.isEmpty() && choices.takeFirst() == 0;
                }
                // The baseline below moves on even when the page keeps its value: a kept 1777 then
                // counts as unsaved against the file's 1500, no longer against the old 2000.
                if (take)
                    show(page, i, stored);
            }
            (*page.saved)[i] = agree ? shown : asLoaded;
        }
    }
}

std::vector<Model::Change> Model::changesOf(const std::vector<Assignment>& assignments) const {
    std::vector<Change> changes;
    for (const Assignment& a : assignments) {
        // The value is cut to the field's width before comparing, so that it has the same form as
        // what storedAt returns.
        const auto stored = static_cast<std::uint16_t>(isWord(a.category->fields[a.field], a.unit)
                                                           ? std::uint16_t(a.value)
                                                           : std::uint8_t(a.value));
        // Assignments that match the file are dropped, and the comparison is with the file as it
        // is now, not with assignments earlier in the list.
        if (stored != storedAt(file_, *a.category, a.unit, a.field))
            changes.push_back({a.category, a.unit, a.field, stored});
    }
    return changes;
}

QString Model::countText(const std::vector<Change>& changes) {
    // Unit numbers repeat from one category to the next, so a unit is counted by the pair of both.
    std::set<std::pair<const Category*, int>> units;
    for (const Change& change : changes)
        units.emplace(change.category, change.unit);
    const auto counted = [](std::size_t n, const char* noun) {
        return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(noun), n == 1 ? "" : "s");
    };
    return counted(changes.size(), "field") + QStringLiteral(" in ") +
           counted(units.size(), "unit");
}

QString Model::statsFileText(const std::vector<Assignment>& assignments) {
    // One section per unit, in the order the units first come.
    QString text;
    std::set<std::pair<const Category*, int>> written;
    for (const Assignment& first : assignments) {
        // A unit whose section is already written is skipped; the inner loop gathered all its
        // fields the first time, even those further down the list.
        if (!written.emplace(first.category, first.unit).second)
            continue;
        text += QStringLiteral("[%1: %2]\n")
                    .arg(qs(first.category->caption),
                         qs(first.category->units[std::size_t(first.unit)]));
        for (const Assignment& a : assignments)
            if (a.category == first.category && a.unit == first.unit)
                text += QStringLiteral("%1 = %2\n")
                            .arg(qs(a.category->fields[a.field].name))
                            .arg(a.value);
    }
    return text;
}

// Either all the changes are written, as a single undo step, or none. The question is recorded
// before `yes` is looked at, because it is asked in both cases.
void Model::importFile(const QString& fileName, const std::vector<Assignment>& assignments,
                       bool yes) {
    const std::vector<Change> changes = changesOf(assignments);
    // With nothing to change there is no question and no undo step, just this message.
    if (changes.empty()) {
        said_.append({Kind::Message, QStringLiteral("No field changed.")});
        return;
    }
    said_.append({Kind::Confirmation,
                  QStringLiteral("Importing %1 changes %2:\n\n").arg(fileName, countText(changes)),
                  QStringLiteral("\n\nDo you wish to continue?")});
    if (!yes)
        return;
    Bytes after = file_;
    for (const Change& change : changes)
        put(after, *change.category, change.unit, change.field, change.stored);
    // Merging lets open pages showing one of these units take the new values, or ask where they
    // hold unsaved edits.
    write(std::move(after), true);
    said_.append({Kind::Message, QStringLiteral("Changed %1.").arg(countText(changes))});
}

// Works as importFile does, except that a table without changes ends without a word.
void Model::tableSave(const std::vector<Assignment>& edits, bool yes) {
    const std::vector<Change> changes = changesOf(edits);
    if (changes.empty())
        return;
    said_.append(
        {Kind::Confirmation,
         QStringLiteral("Saving the table changes %1 in vantor95.exe:\n\n").arg(countText(changes)),
         QStringLiteral("\n\nDo you wish to continue?")});
    if (!yes)
        return;
    Bytes after = file_;
    for (const Change& change : changes)
        put(after, *change.category, change.unit, change.field, change.stored);
    write(std::move(after), true);
    said_.append({Kind::Message, QStringLiteral("Changed %1.").arg(countText(changes))});
}

void Model::undo() {
    // Kept for merge, which finds the fields to update by comparing these bytes with the restored
    // ones.
    const Bytes before = file_;
    // Needs at least one recorded step, since back() on an empty vector is undefined; the caller
    // has to see to that.
    file_ = done_.back().first;
    done_.pop_back();
    merge(before);
}

// The question comes before any comparison, so it is asked even if the file already equals the
// backup. Skipping the merge also leaves the pages' baselines alone, so unsaved edits go on being
// judged against the values from before the reset.
void Model::defaultAll(bool yes) {
    said_.append({Kind::Confirmation,
                  QStringLiteral("This will default ALL your edited values. Do you wish to "
                                 "continue?")});
    if (!yes) {
        said_.append(
            {Kind::Message, QStringLiteral("Your edited values have not been defaulted.")});
        return;
    }
    // The pages go on showing what they showed.
    write(backup_, false);
    said_.append({Kind::Message, QStringLiteral("Your values have been defaulted.")});
}

} // namespace page_rules
