// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/about_page.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "app/pages/page_builder.h"
#include "app/shell/classic_font.h"
#include "app/widgets/link_label.h"

namespace {

// The invitation leaves a run of blanks after "at" for the address to sit in.
const QString kInvitationWords =
    QStringLiteral("As far as I know, the first ever Quartermaster anywhere. Any comments, "
                   "suggestions or bugs can be e-mailed to me at");
const QString kInvitation = kInvitationWords + QString(54, u' ') + u'.';

const QRect kInvitationBox{16, 56, 260, 39};
// Where the address starts in the invitation's box when the words leave room for it there.
const QPoint kAddressSpot{84, 26};

// The invitation, word-wrapped by hand. A plain wrapped label would break the run of
// blanks wherever the font puts it and push the closing full stop onto a line of its
// own; here the blanks become exactly the room the address label needs, with the full
// stop right after the address.
class InvitationLabel final : public QLabel {
public:
    explicit InvitationLabel(QWidget* parent) : QLabel(kInvitation, parent) { setWordWrap(true); }

    // Makes room for an address of this size; returns where it goes, relative to the
    // label.
    QRect makeRoom(const QSize& address) {
        address_ = address;
        updateGeometry();
        update();
        return arrange(width(), nullptr).address;
    }

    int heightForWidth(int width) const override { return arrange(width, nullptr).height; }
    QSize sizeHint() const override {
        return {kInvitationBox.width(), heightForWidth(kInvitationBox.width())};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QTextLayout words(kInvitationWords, font());
        const Arrangement arrangement = arrange(width(), &words);
        QPainter painter(this);
        words.draw(&painter, QPointF(0, 0));
        painter.drawText(arrangement.fullStop, QStringLiteral("."));
    }

private:
    struct Arrangement {
        QRect address;    // the room left for the address
        QPointF fullStop; // baseline origin of the closing full stop
        int height = 0;   // of all the lines
    };

    // Wraps the words into `layout` (a scratch one when null) and finds the room for the
    // address: after "at" on its line when the address and the full stop fit there, at
    // the start of the next line when they do not. Lines start on whole pixels, one
    // line's height and leading apart, as in the page's other wrapped labels.
    Arrangement arrange(int width, QTextLayout* layout) const {
        QTextLayout scratch(kInvitationWords, font());
        QTextLayout& words = layout ? *layout : scratch;
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        words.setTextOption(option);

        const QFontMetricsF metrics(font());
        qreal nextTop = -metrics.leading();
        const auto startLine = [&] {
            const int top = qCeil(nextTop + metrics.leading());
            nextTop = top + metrics.height();
            return top;
        };
        int lastTop = 0;
        qreal wordsEnd = 0;
        words.beginLayout();
        for (QTextLine line = words.createLine(); line.isValid(); line = words.createLine()) {
            line.setLineWidth(width);
            lastTop = startLine();
            line.setPosition(QPointF(0, lastTop));
            wordsEnd = line.naturalTextWidth();
        }
        words.endLayout();

        int left = qCeil(wordsEnd + metrics.horizontalAdvance(u' '));
        int top = lastTop;
        if (left <= kAddressSpot.x() && top == kAddressSpot.y())
            left = kAddressSpot.x();
        if (left + address_.width() + metrics.horizontalAdvance(u'.') > width) {
            left = 0;
            top = startLine();
        }
        Arrangement arrangement;
        arrangement.address = QRect(QPoint(left, top), address_);
        arrangement.fullStop = QPointF(left + address_.width(), top + metrics.ascent());
        arrangement.height = std::max(kInvitationBox.height(), qCeil(nextTop));
        return arrangement;
    }

    QSize address_;
};

// The page's plain labels; the invitation and the address are placed together below.
// clang-format off
const ControlSpec kLabels[] = {
    {.kind = ControlKind::Label, .name = "Label59", .text = "Quartermaster Version 1.2b", .geometry = {16, 8, 137, 13}},
    {.kind = ControlKind::Label, .name = "Label60", .text = "Copyright \u00a9 2026 the Quartermaster developers. GNU GPL 3 or later.", .geometry = {16, 32, 333, 13}},
    {.kind = ControlKind::Label, .name = "Label64", .text = "Acknowledgements and Thanks to:", .geometry = {16, 152, 168, 13}},
    {.kind = ControlKind::WrappedLabel, .name = "Label65", .text = "The author of the text file that describes the format of the game's executable.", .geometry = {16, 184, 247, 26}},
    {.kind = ControlKind::WrappedLabel, .name = "Label27", .text = "The player who found the offsets in the game's executable: without that help this editor would not exist.", .geometry = {16, 216, 351, 26}},
};
// clang-format on

} // namespace

LinkLabel* buildAboutPage(QWidget* page) {
    // The page has a font of its own, set before anything is measured in it.
    page->setFont(classicFont());

    buildPage(page, kLabels);
    auto* invitation = new InvitationLabel(page);
    invitation->setObjectName(QStringLiteral("Label61"));
    invitation->setGeometry(kInvitationBox);

    // The address sits in the room the invitation leaves after "at", its text on the
    // same line as the words around it.
    auto* address = new LinkLabel(kContactAddress, page);
    address->setObjectName(QStringLiteral("Label62"));
    address->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    address->resize(address->sizeHint());
    const QRect room = invitation->makeRoom(address->size());
    address->move(invitation->pos() + room.topLeft());
    invitation->resize(kInvitationBox.width(), invitation->heightForWidth(kInvitationBox.width()));
    return address;
}
