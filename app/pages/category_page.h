// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

namespace qm::stats {
struct Category;
}

// A category's tab, empty until something needs its controls: they are built the first
// time it is shown, asked for, or walked into by a screen reader. Until then the window
// holds a tab and its caption only; the page's many controls cost their memory only on
// the pages a player uses.
class CategoryPage final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<void(CategoryPage&)>;

    CategoryPage(const qm::stats::Category& category, Builder build, QWidget* parent);

    const qm::stats::Category& category() const { return category_; }
    bool isBuilt() const { return built_; }
    // The page with its controls, built now if they were not.
    QWidget& built();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const qm::stats::Category& category_;
    Builder build_;
    bool built_ = false;
};
