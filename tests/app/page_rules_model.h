// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "recording_messages.h"
#include "stats/category.h"

// The category pages as the player is promised they behave, worked out from the rules
// of the field kinds, the controls and the writers alone, over the categories' tables:
// what each control shows, what the game file holds and what is said, in order. It
// shares no code with the editor's transfer, so the two can be held against each other.
namespace page_rules {

using qmtest::Bytes;
using Kind = RecordingMessages::Kind;
// What SAVE would write for each field of the unit shown: nothing for a field the unit
// lacks, kRefused where SAVE would stop with a range failure.
using Values = std::vector<std::optional<std::int32_t>>;
inline constexpr std::int32_t kRefused = -1;

struct Said {
    Kind kind;
    QString text;
    // Only the text's start and end are the rules' (a preview of changes lies between).
    QString endsWith = {};
};

struct Page {
    const qm::stats::Category* category = nullptr;
    int unit = -1;
    std::map<std::string, QString, std::less<>> text; // numeric controls
    std::map<std::string, int, std::less<>> limit;
    std::map<std::string, int, std::less<>> entry; // code lists; -1 for no selection
    std::map<std::string, bool, std::less<>> checked;
    std::map<std::string, bool, std::less<>> enabled;
    // What SAVE wrote or a load showed, with the file's later values taken in; none until
    // a unit is shown.
    std::optional<Values> saved;
};

class Model {
public:
    Model(Bytes game, std::vector<Page> pages);

    Page& page(const qm::stats::Category& category);
    const Bytes& file() const { return file_; }
    const QList<Said>& said() const { return said_; }
    void clearSaid() { said_.clear(); }
    // The answers the player gives, in order: to conflict questions, 0 takes the file's.
    QList<int> choices;
    bool canUndo() const { return !done_.empty(); }

    // The player's actions on a page.
    void choose(Page& page, int unit);
    void type(Page& page, const std::string& control, const QString& text);
    void moveFocus(); // to a control that is no number
    void toggle(Page& page, const std::string& box);
    void pick(Page& page, const std::string& list, int index);
    void save(Page& page);

    // The other writers.
    struct Assignment {
        const qm::stats::Category* category;
        int unit;
        std::size_t field;
        std::int32_t value; // as the stats file gives it
    };
    // The stats file's text, and what importing it does when the confirmation is answered.
    static QString statsFileText(const std::vector<Assignment>& assignments);
    void fileDialog(const QString& caption) { said_.append({Kind::FileDialog, caption}); }
    void importFile(const QString& name, const std::vector<Assignment>& assignments, bool yes);
    void tableSave(const std::vector<Assignment>& edits, bool yes);
    void undo();
    void defaultAll(bool yes);

    // What SAVE's panel says is not saved yet, and those fields.
    QString unsavedText(const Page& page) const;
    std::vector<std::size_t> unsavedFields(const Page& page) const;
    Values wouldWrite(const Page& page) const;

    // A numeric control's text as a 32-bit number; nothing for text that is no number.
    static std::optional<std::int32_t> number(const QString& text);
    static QString valueText(const qm::stats::Field& field, int unit, std::uint16_t stored);

private:
    struct Change {
        const qm::stats::Category* category;
        int unit;
        std::size_t field;
        std::uint16_t stored;
    };
    std::uint16_t storedAt(const Bytes& bytes, const qm::stats::Category& category, int unit,
                           std::size_t field) const;
    void put(Bytes& bytes, const qm::stats::Category& category, int unit, std::size_t field,
             std::uint16_t stored) const;
    void show(Page& page, std::size_t field, std::uint16_t stored) const;
    std::optional<std::int32_t> encode(const Page& page, std::size_t field) const;
    std::vector<Change> changesOf(const std::vector<Assignment>& assignments) const;
    static QString countText(const std::vector<Change>& changes);
    // A write of new bytes: recorded for undo when they differ, and every page told.
    void write(Bytes after, bool merge);
    void merge(const Bytes& before);
    void clampFocused();

    Bytes file_;
    Bytes backup_;
    std::vector<Page> pages_;
    QList<Said> said_;
    std::vector<std::pair<Bytes, Bytes>> done_; // before and after, newest last
    Page* focusedPage_ = nullptr;
    std::string focused_; // the numeric control with the focus
};

} // namespace page_rules
