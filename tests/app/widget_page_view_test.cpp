// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "app/pages/widget_page_view.h"
#include "form_fixture.h"
#include "page_view_behaviour.h"
#include "stats/categories.h"
#include "test_registry.h"

// The same rows as MemoryPage's in the core tests, on every page of a window that has not
// loaded a unit yet.
class WidgetPageViewTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds only an index, with which the test below looks the behaviour up in the same
    // list again; the name is what a failure report shows.
    void behavesAsEveryPageMust_data() {
        QTest::addColumn<int>("row");
        const auto& rows = qmtest::pageViewBehaviours();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            QTest::newRow(rows[static_cast<std::size_t>(i)].name.c_str()) << i;
    }
    void behavesAsEveryPageMust() {
        QFETCH(int, row);
        const qmtest::PageViewBehaviour& behaviour =
            qmtest::pageViewBehaviours()[static_cast<std::size_t>(row)];
        for (const qm::stats::Category* category : qm::stats::allCategories()) {
            // A new fixture for each category, so no check meets a page that an earlier one has
            // used. The view is declared after it and so is destroyed first, while the page still
            // exists.
            FormFixture f(false);
            auto* page = f.control<QWidget>(
                QString::fromUtf8(category->page.data(), qsizetype(category->page.size())));
            WidgetPageView view(*page, *category);
            // An empty result means the behaviour held. QVERIFY2 returns at the first failure, so
            // the categories after it go unchecked in this row, and the caption tells which page
            // failed.
            const std::string result = behaviour.check(view, qmtest::sampleControls(*category));
            QVERIFY2(result.empty(),
                     qPrintable(QString::fromUtf8(category->caption.data(),
                                                  qsizetype(category->caption.size())) +
                                ": " + QString::fromStdString(result)));
        }
    }
};

QM_REGISTER_TEST(WidgetPageViewTest);
#include "widget_page_view_test.moc"
