/*
 * Fills a page with labels at absolute pixel positions, without a layout, and returns the one link
 * label to the caller. Each label gets its text and box through one helper, which treats the box
 * as a minimum size. The link is laid over the blanks in the invitation, so that text, its box and
 * the link's position have to change together.
 */
#include "about_page.h"

#include <QLabel>

#include "link_label.h"

namespace {

// The invitation leaves a run of blanks after "at" for the address to sit in.
const QString kInvitation =
    QStringLiteral("As far as I know, the first ever Quartermaster anywhere. Any comments, "
                   "suggestions or bugs can be e-mailed to me at") +
    QString(54, u' ') + u'.';

// Wrapped text keeps the box's width and grows downwards; unwrapped text keeps its height and
// grows to the right. Labels below do not move to make room.
QLabel* addLabel(QWidget* page, const char* name, const QString& text, const QRect& box,
                 bool wrapped = false) {
    auto* label = new QLabel(text, page);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(wrapped);
    if (wrapped) {
        label->setGeometry(box.x(), box.y(), box.width(),
                           std::max(box.height(), label->heightForWidth(box.width())));
    } else {
        label->move(box.topLeft());
        label->resize(std::max(box.width(), label->sizeHint().width()), box.height());
    }
    return label;
}

} // namespace

LinkLabel* buildAboutPage(QWidget* page) {
    addLabel(page, "Label59", QStringLiteral("Quartermaster Version 1.2b"), {16, 8, 137, 13});
    addLabel(page, "Label60",
             QStringLiteral("Copyright \u00a9 1998-2026 the Quartermaster developers. "
                            "All rights reserved."),
             {16, 32, 333, 13});
    addLabel(page, "Label61", kInvitation, {16, 56, 260, 39}, true);
    addLabel(page, "Label64", QStringLiteral("Acknowledgements and Thanks to:"),
             {16, 152, 168, 13});
    addLabel(page, "Label65",
             QStringLiteral("The author of the text file that describes the format of "
                            "the game's executable."),
             {16, 184, 247, 26}, true);
    addLabel(page, "Label27",
             QStringLiteral("The player who found the offsets in the game's executable: "
                            "without that help this editor would not exist."),
             {16, 216, 351, 26}, true);

    auto* address = new LinkLabel(kContactAddress, page);
    address->setObjectName(QStringLiteral("Label62"));
    // 82 is 56 + 2 * 13: the third 13-pixel line of Label61's box. Created after that label, the
    // link stacks above it.
    address->move(100, 82);
    address->resize(std::max(157, address->sizeHint().width()), 13);
    return address;
}
