// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The manual window: the manual it shows is docs/manual.md (its headings are read from the
// Markdown itself, compiled into this test), its links lead to their headings by mouse and
// keyboard, and there is one window, which Esc and Close close.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <optional>
#include <vector>

#include "app/manual_window/manual_view.h"
#include "app/manual_window/manual_window.h"
#include "test_registry.h"

namespace {

struct Heading {
    int level = 0;
    QString text;
};

// The headings of docs/manual.md as its Markdown writes them ("## Stats files").
std::vector<Heading> markdownHeadings() {
    QFile file(QStringLiteral(":/manual_source/manual.md"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("docs/manual.md is not compiled into the test");
    static const QRegularExpression heading(QStringLiteral("^(#{1,6})\\s+(.*?)\\s*$"));
    std::vector<Heading> headings;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QRegularExpressionMatch match = heading.match(line);
        if (match.hasMatch())
            headings.push_back(
                {static_cast<int>(match.capturedLength(1)), match.captured(2).remove(u'`')});
    }
    return headings;
}

struct Link {
    int start = 0;
    int end = 0;
    QString href;
};

std::vector<Link> linksOf(const QTextDocument& document) {
    std::vector<Link> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            if (!links.empty() && links.back().end == fragment.position() &&
                links.back().href == href)
                links.back().end = fragment.position() + fragment.length();
            else
                links.push_back(
                    {fragment.position(), fragment.position() + fragment.length(), href});
        }
    return links;
}

// The block of the heading a link names.
std::optional<QTextBlock> headingNamed(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name))
                return block;
        if (block.charFormat().anchorNames().contains(name))
            return block;
    }
    return std::nullopt;
}

// Where the heading is in the view: its top as the viewport shows it.
int shownTop(ManualView& view, const QTextBlock& heading) {
    QTextCursor cursor(heading);
    return view.cursorRect(cursor).top();
}

// Whether the view shows the heading at its top, or, where the text ends too soon for
// that, at least in view with the text scrolled to its end.
bool showsAtTop(ManualView& view, const QTextBlock& heading) {
    const int top = shownTop(view, heading);
    const QScrollBar* bar = view.verticalScrollBar();
    if (bar->value() == bar->maximum())
        return top >= 0 && top < view.viewport()->height();
    return top >= 0 && top < 2 * view.fontMetrics().height();
}

// The owner a window opens beside, as the main window is.
struct ManualFixture {
    ManualFixture() {
        owner.resize(400, 400);
        owner.show();
        window = showManual(&owner);
        if (!window || !QTest::qWaitForWindowExposed(window))
            qFatal("the manual window did not show");
    }
    ManualView& view() const { return window->view(); }

    QWidget owner;
    ManualWindow* window = nullptr;
};

} // namespace

class ManualWindowTest : public QObject {
    Q_OBJECT
private slots:
    // What docs/manual.md says, the window shows: each of its headings, at its level, and
    // its first heading as the window's title and accessible name.
    void showsTheManualsHeadings() {
        const std::vector<Heading> headings = markdownHeadings();
        QVERIFY(headings.size() > 5);
        ManualFixture f;
        const QTextDocument& document = *f.view().document();
        for (const Heading& heading : headings) {
            bool shown = false;
            for (QTextBlock block = document.begin(); block.isValid() && !shown;
                 block = block.next())
                shown = block.text() == heading.text &&
                        block.blockFormat().headingLevel() == heading.level;
            QVERIFY2(shown, qPrintable(QStringLiteral("no heading \"%1\" at level %2")
                                           .arg(heading.text)
                                           .arg(heading.level)));
        }
        QCOMPARE(f.window->windowTitle(), headings.front().text);
        QCOMPARE(f.window->accessibleName(), headings.front().text);
        QVERIFY(!f.view().accessibleName().isEmpty());
    }

    // A click on any link of the manual brings its heading to the top of the view.
    void aClickOnALinkShowsItsHeading() {
        ManualFixture f;
        ManualView& view = f.view();
        const std::vector<Link> links = linksOf(*view.document());
        QVERIFY(links.size() > 5);
        for (const Link& link : links) {
            const auto heading = headingNamed(*view.document(), link.href.mid(1));
            QVERIFY2(heading, qPrintable(link.href + " names no heading"));
            // Put the link in view, away from where it leads.
            QTextCursor at(view.document());
            at.setPosition((link.start + link.end) / 2);
            view.verticalScrollBar()->setValue(0);
            view.setTextCursor(at);
            view.ensureCursorVisible();
            const QPoint point = view.cursorRect(at).center();
            QCOMPARE(view.anchorAt(point), link.href);

            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
            QVERIFY2(showsAtTop(view, *heading), qPrintable(link.href + " did not lead there"));
            QCOMPARE(view.textCursor().block().text(), heading->text());
        }
    }

    // A press on a link and a release elsewhere (a selection being made) follows nothing.
    void aDragFromALinkFollowsNothing() {
        ManualFixture f;
        ManualView& view = f.view();
        const Link link = linksOf(*view.document()).front();
        QTextCursor at(view.document());
        at.setPosition((link.start + link.end) / 2);
        const QPoint onLink = view.cursorRect(at).center();
        const int scrolled = view.verticalScrollBar()->value();
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onLink);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, onLink + QPoint(0, 200));
        QCOMPARE(view.verticalScrollBar()->value(), scrolled);
    }

    // From the keyboard: Tab goes from link to link, Enter follows one, Shift+Tab goes back,
    // and past the last link Tab goes on to the Close button.
    void theKeyboardGoesFromLinkToLink() {
        ManualFixture f;
        ManualView& view = f.view();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        view.setFocus(Qt::TabFocusReason);
        const std::vector<Link> links = linksOf(*view.document());
        const auto selectedHref = [&view] {
            const QTextCursor cursor = view.textCursor();
            QTextCursor inside(view.document());
            inside.setPosition(cursor.selectionStart() + 1);
            return cursor.hasSelection() ? inside.charFormat().anchorHref() : QString();
        };

        QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(selectedHref(), links[0].href);
        QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(selectedHref(), links[1].href);
        QTest::keyClick(&view, Qt::Key_Backtab);
        QCOMPARE(selectedHref(), links[0].href);

        QTest::keyClick(&view, Qt::Key_Return);
        const auto heading = headingNamed(*view.document(), links[0].href.mid(1));
        QVERIFY(heading);
        QVERIFY(showsAtTop(view, *heading));
        // Back from the heading: the last link before it.
        Link before;
        for (const Link& link : links)
            if (link.end <= heading->position())
                before = link;
        QTest::keyClick(&view, Qt::Key_Backtab);
        QCOMPARE(selectedHref(), before.href);

        QTextCursor end(view.document());
        end.movePosition(QTextCursor::End);
        view.setTextCursor(end);
        QTest::keyClick(&view, Qt::Key_Tab);
        auto* close = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("&Close"));
    }

    // One window: asked for again it is the same, brought back when closed; Esc and Close
    // close it.
    void oneWindowThatEscAndCloseClose() {
        ManualFixture f;
        QCOMPARE(showManual(&f.owner), f.window);
        QTest::keyClick(f.window, Qt::Key_Escape);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(showManual(&f.owner), f.window);
        QVERIFY(f.window->isVisible());
        QTest::mouseClick(f.window->findChild<QPushButton*>(), Qt::LeftButton);
        QVERIFY(!f.window->isVisible());
    }

    // Without an owner the window is the program's one, gone once it is closed.
    void anOwnerlessWindowIsOneAndGoesWhenClosed() {
        QPointer<ManualWindow> window = showManual(nullptr);
        QVERIFY(window);
        QCOMPARE(showManual(nullptr), window.data());
        window->close();
        QTRY_VERIFY(!window);
        QPointer<ManualWindow> again = showManual(nullptr);
        QVERIFY(again && again->isVisible());
        again->close();
        QTRY_VERIFY(!again);
    }
};

QM_REGISTER_TEST(ManualWindowTest);
#include "manual_window_test.moc"
