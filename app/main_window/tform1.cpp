// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/tform1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include "app/main_window/about_page.h"
#include "app/main_window/game_file_procedures.h"
#include "app/pages/page_controller.h"
#include "app/shell/app_identity.h"
#include "app/shell/classic_font.h"
#include "app/shell/compact_tab_style.h"
#include "app/shell/messages.h"
#include "app/shell/qt_text.h"
#include "app/stats_files/stats_file_actions.h"
#include "app/widgets/link_label.h"

namespace {

QPushButton* addButton(QWidget* window, const char* name, const QString& caption,
                       const QRect& geometry) {
    auto* button = new QPushButton(caption, window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm1::TForm1(GameDocument& document, Messages& messages, UrlOpener openUrl, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      document_(document), messages_(messages),
      openUrl_(openUrl ? std::move(openUrl)
                       : [](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    statsFiles_ = new StatsFileActions(
        document_, messages_,
        [this](const qm::stats::Category& category) -> QWidget& { return page(category); }, this);
    statsFiles_->setShowAllUnits(
        [this](const qm::stats::Category& category) { showUnitsTable(category); });
    statsFiles_->setShowHistory([this] { showHistory(); });
    buildWindow();
}

// The page controllers go first, as members; then the child windows and the controls.
TForm1::~TForm1() = default;

void TForm1::buildWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kApplicationTitle);
    setFont(classicFont());
    setFixedSize(408, 415);
    setAcceptDrops(true); // a dropped stats file is imported
    move(188, 102);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setGeometry(8, 8, 393, 369);
    pages_->setUsesScrollButtons(false);
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(pages_);
    pages_->tabBar()->setStyle(tabStyle);
    pages_->tabBar()->setExpanding(false);
    addCategoryPages();
    auto* about = new QWidget(pages_);
    about->setObjectName(QStringLiteral("TabSheet6"));
    LinkLabel* address = buildAboutPage(about);
    connect(address, &LinkLabel::clicked, this, &TForm1::Label62Click);
    pages_->addTab(about, QStringLiteral("About Quartermaster"));
    pages_->setCurrentWidget(about);

    QPushButton* exit = addButton(this, "Button4", QStringLiteral("E&xit"), {360, 384, 41, 25});
    QPushButton* open = addButton(this, "Button5", QStringLiteral("&Open"), {8, 384, 41, 25});
    defaultAll_ = addButton(this, "Button3", QStringLiteral("&Default All"), {56, 384, 75, 25});
    defaultAll_->setEnabled(false);
    connect(exit, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(open, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(defaultAll_, &QPushButton::clicked, this, &TForm1::Button3Click);
    // The SAVE panels stay out of the tab order; the keyboard saves with Ctrl+S.
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &TForm1::savePageInView);
    setTabOrder(pages_, exit);
    setTabOrder(exit, open);
    setTabOrder(open, defaultAll_);
    for (QWidget* child : findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

void TForm1::Button5Click() {
    openProcedure(document_, messages_,
                  {.enableDefaultAll = [this] { defaultAll_->setEnabled(true); },
                   .end = [this] { requestEnd(); }});
}

void TForm1::Button3Click() {
    restoreProcedure(document_, messages_);
}

void TForm1::Button4Click() {
    close();
}

void TForm1::FormClose() {
    document_.close();
}

void TForm1::Label62Click() {
    openUrl_(QUrl(QStringLiteral("mailto:") + kContactAddress));
}

void TForm1::requestEnd() {
    endRequested_ = true;
    if (starting_) {
        // The window is about to appear for the first time: it must not.
        setAttribute(Qt::WA_DontShowOnScreen);
        return;
    }
    close();
    QCoreApplication::quit();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    starting_ = true;
    Button5Click();
    starting_ = false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
