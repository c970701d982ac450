// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/category_page.h"

#include <QAccessibleWidget>

#include "app/shell/qt_text.h"
#include "stats/category.h"

namespace {

// A screen reader that walks into a page not built yet finds its controls, as it would
// had they been built with the window.
class CategoryPageAccessible final : public QAccessibleWidget {
public:
    explicit CategoryPageAccessible(CategoryPage* page) : QAccessibleWidget(page) {}

    int childCount() const override {
        build();
        return QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        build();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        build();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    void build() const { static_cast<CategoryPage*>(widget())->built(); }
};

QAccessibleInterface* categoryPageFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("CategoryPage"))
        if (auto* page = qobject_cast<CategoryPage*>(object))
            return new CategoryPageAccessible(page);
    return nullptr;
}

} // namespace

CategoryPage::CategoryPage(const qm::stats::Category& category, Builder build, QWidget* parent)
    : QWidget(parent), category_(category), build_(std::move(build)) {
    static const bool accessible = [] {
        QAccessible::installFactory(categoryPageFactory);
        return true;
    }();
    (void)accessible;
    setObjectName(toQString(category.page));
}

QWidget& CategoryPage::built() {
    if (!built_) {
        // Set first: what the builder asks of the page must not build it again.
        built_ = true;
        build_(*this);
        // A widget made on a page already in view stays hidden unless shown.
        if (isVisible())
            for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    control->show();
    }
    return *this;
}

void CategoryPage::showEvent(QShowEvent* event) {
    // Built before the tab control moves the focus onto the page's first control.
    built();
    QWidget::showEvent(event);
}
