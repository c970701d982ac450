// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/save_panel_accessible.h"

#include <QAccessibleWidget>

#include "app/widgets/save_panel.h"

namespace {

class SavePanelAccessible final : public QAccessibleWidget {
public:
    explicit SavePanelAccessible(SavePanel* panel)
        : QAccessibleWidget(panel, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return QStringLiteral("SAVE");
        return QAccessibleWidget::text(kind);
    }
    // The caption label inside is the button's name, not a control of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // After the call returns, as a button's animated click: SAVE's message box must not
        // hold the screen reader's call open.
        if (action == pressAction())
            QMetaObject::invokeMethod(static_cast<SavePanel*>(widget()), &SavePanel::click,
                                      Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* savePanelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("SavePanel"))
        if (auto* panel = qobject_cast<SavePanel*>(object))
            return new SavePanelAccessible(panel);
    return nullptr;
}

} // namespace

void installSavePanelAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(savePanelFactory);
        return true;
    }();
    (void)installed;
}
