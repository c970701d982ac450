// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/manual_window/manual_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A link's text in the document: from `start` up to `end`.
struct LinkSpan {
    int start = 0;
    int end = 0;
    QString href;
};

// Every link, in the order of the text; a link split into fragments by its formats is one.
std::vector<LinkSpan> linksOf(const QTextDocument& document) {
    std::vector<LinkSpan> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            const int end = fragment.position() + fragment.length();
            if (!links.empty() && links.back().end == fragment.position() &&
                links.back().href == href)
                links.back().end = end;
            else
                links.push_back({fragment.position(), end, href});
        }
    }
    return links;
}

// Where the heading of that name starts.
std::optional<int> headingPosition(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().anchorNames().contains(name))
            return block.position();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name))
                return it.fragment().position();
    }
    return std::nullopt;
}

} // namespace

ManualView::ManualView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setTabChangesFocus(true);
    // Hovering shows the pointing hand, as over a browser's link.
    viewport()->setMouseTracking(true);
}

bool ManualView::follow(const QString& href) {
    if (!href.startsWith(u'#'))
        return false;
    const QString name = href.mid(1);
    const std::optional<int> position = headingPosition(*document(), name);
    if (!position)
        return false;
    // The next Tab goes on from the heading, as it does after a click in a browser.
    QTextCursor cursor(document());
    cursor.setPosition(*position);
    setTextCursor(cursor);
    scrollToAnchor(name);
    return true;
}

void ManualView::mousePressEvent(QMouseEvent* event) {
    pressedHref_ =
        event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    QTextEdit::mousePressEvent(event);
}

void ManualView::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    const QString href = std::exchange(pressedHref_, QString());
    if (event->button() == Qt::LeftButton && !href.isEmpty() &&
        anchorAt(event->position().toPoint()) == href)
        follow(href);
}

void ManualView::mouseMoveEvent(QMouseEvent* event) {
    QTextEdit::mouseMoveEvent(event);
    viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor
                                                                          : Qt::PointingHandCursor);
}

void ManualView::keyPressEvent(QKeyEvent* event) {
    const QTextCursor cursor = textCursor();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        cursor.hasSelection()) {
        QTextCursor start(document());
        start.setPosition(cursor.selectionStart() + 1);
        if (follow(start.charFormat().anchorHref())) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void ManualView::focusInEvent(QFocusEvent* event) {
    // Tabbed into, the links start again from the top; tabbed back into, from the bottom.
    // Where the text is scrolled to stays as it was.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        const int scrolled = verticalScrollBar()->value();
        QTextCursor edge(document());
        edge.movePosition(event->reason() == Qt::TabFocusReason ? QTextCursor::Start
                                                                : QTextCursor::End);
        setTextCursor(edge);
        verticalScrollBar()->setValue(scrolled);
    }
    QTextEdit::focusInEvent(event);
}

bool ManualView::focusNextPrevChild(bool next) {
    const QTextCursor cursor = textCursor();
    const std::vector<LinkSpan> links = linksOf(*document());
    const LinkSpan* chosen = nullptr;
    if (next) {
        for (const LinkSpan& link : links)
            if (link.start >= cursor.selectionEnd()) {
                chosen = &link;
                break;
            }
    } else {
        for (auto link = links.rbegin(); link != links.rend(); ++link)
            if (link->end <= cursor.selectionStart()) {
                chosen = &*link;
                break;
            }
    }
    if (!chosen)
        return QTextEdit::focusNextPrevChild(next); // past the last link, on to the buttons
    QTextCursor selection(document());
    selection.setPosition(chosen->start);
    selection.setPosition(chosen->end, QTextCursor::KeepAnchor);
    setTextCursor(selection);
    ensureCursorVisible();
    return true;
}
