// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/tform1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include "app/main_window/about_page.h"
#include "app/main_window/editor_actions.h"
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

// Builds the main window and carries it from its first show to its close. The constructor makes
// the stats-file actions, then the client area with its tabs and buttons, then the menu bar, each
// relying on what came before. The first show event runs the open procedure by itself, through the
// same handler as the Open button. When that finds no game, requestEnd either keeps the starting
// window off the screen or closes a running one. Every close ends in closeEvent, which closes the
// document.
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
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      document_(document), messages_(messages),
      openUrl_(openUrl ? std::move(openUrl)
                       : [](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    // Made before buildWindow, whose event filters pass drops on to it. The page is looked up
    // through a callback because no tab exists yet.
    statsFiles_ = new StatsFileActions(
        document_, messages_,
        [this](const qm::stats::Category& category) -> QWidget& { return page(category); }, this);
    buildWindow();
    // Needs pages_ from buildWindow, since it connects to the tab control's signal.
    buildMenuBar();
}

// The page controllers go first, as members; then the child windows and the controls.
TForm1::~TForm1() = default;

void TForm1::buildWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kApplicationTitle);
    setFont(classicFont());
    setAcceptDrops(true); // a dropped stats file is imported
    move(188, 102);
    // The client area keeps its size; the window is as tall as the menu bar makes it.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(408, 415);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    pages_ = new QTabWidget(client);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setGeometry(8, 8, 393, 369);
    pages_->setUsesScrollButtons(false);
    auto* tabStyle = new CompactTabStyle;
    // A widget does not own the style set on it, so the tab control becomes its parent and deletes
    // it.
    tabStyle->setParent(pages_);
    pages_->tabBar()->setStyle(tabStyle);
    pages_->tabBar()->setExpanding(false);
    addCategoryPages();
    about_ = new QWidget(pages_);
    about_->setObjectName(QStringLiteral("TabSheet6"));
    LinkLabel* address = buildAboutPage(about_);
    connect(address, &LinkLabel::clicked, this, &TForm1::Label62Click);
    pages_->addTab(about_, QStringLiteral("About Quartermaster"));
    // The first tab added becomes the current one, so the About page has to be chosen explicitly.
    pages_->setCurrentWidget(about_);

    QPushButton* exit = addButton(client, "Button4", QStringLiteral("E&xit"), {360, 384, 41, 25});
    QPushButton* open = addButton(client, "Button5", QStringLiteral("&Open"), {8, 384, 41, 25});
    defaultAll_ = addButton(client, "Button3", QStringLiteral("&Default All"), {56, 384, 75, 25});
    // Off until the open procedure calls enableDefaultAll.
    defaultAll_->setEnabled(false);
    connect(exit, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(open, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(defaultAll_, &QPushButton::clicked, this, &TForm1::Button3Click);
    // Each call links one pair, so the three together give the order tab control, Exit, Open,
    // Default All.
    setTabOrder(pages_, exit);
    setTabOrder(exit, open);
    setTabOrder(open, defaultAll_);
    // Reaches only the widgets that exist now; buildCategoryPage does the same for a page's
    // controls once they are made.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

void TForm1::buildMenuBar() {
    actions_ = new EditorActions(*this);
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    actions_->fillMenuBar(*bar);
    // F10 opens the first menu, as on Windows and GNOME; Shift+F10 stays the page's menu.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [bar] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().constFirst());
    });
    connect(pages_, &QTabWidget::currentChanged, actions_, &EditorActions::refreshPage);
    actions_->refresh();
    // Fixed at its size from the start, as the client area alone was.
    layout()->activate();
}

void TForm1::Button5Click() {
    openProcedure(document_, messages_,
                  {.enableDefaultAll = [this] { defaultAll_->setEnabled(true); },
                   .end = [this] { requestEnd(); }});
    // Reached after a missing game too, as requestEnd returns to here.
    actions_->refresh();
}

bool TForm1::defaultAllEnabled() const {
    return defaultAll_->isEnabled();
}

void TForm1::undoLastWrite() {
    document_.undo(std::nullopt, this);
}

void TForm1::redoLastUndo() {
    document_.redo(this);
}

void TForm1::showAbout() {
    pages_->setCurrentWidget(about_);
}

void TForm1::Button3Click() {
    restoreProcedure(document_, messages_);
}

void TForm1::Button4Click() {
    // Goes through closeEvent, so the button and the title bar's close box take the same path.
    close();
}

void TForm1::FormClose() {
    document_.close();
}

void TForm1::Label62Click() {
    openUrl_(QUrl(QStringLiteral("mailto:") + kContactAddress));
}

void TForm1::requestEnd() {
    // Set ahead of the branch, so that endRequested() answers true whichever way the program ends.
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
    QMainWindow::showEvent(event);
    // Show events come again, for instance when a minimized window is restored; only the first
    // opens the game.
    if (shown_)
        return;
    // Set before the open, so that another show event arriving during it is ignored.
    shown_ = true;
    // True only while this first open runs; requestEnd reads it to choose between hiding the
    // window and closing it.
    starting_ = true;
    Button5Click();
    starting_ = false;
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Back from another program, the CLI perhaps, which may have written the history.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && actions_)
        actions_->refresh();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
