// SPDX-License-Identifier: GPL-3.0-or-later
// The tree adaptor: rows from the core shown as a tree, children made when
// first needed, and a rebuild that keeps what was open and selected.
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QTreeView>

#include "controls/rowslist.h"
#include "controls/treerowsmodel.h"

namespace {

// Days keyed 10, 20 and 30 in this order, each with two meals of two entries;
// day 20's children come only when it is opened.
CTreeRows Days(const std::vector<int64_t>& order)
{
    CTreeRows rows;
    for (int64_t day : order) {
        CTreeRow row{{day, -1, -1}, {"day " + std::to_string(day), "1.0"}, {}, day == 20 ? 3 : 0};
        if (day != 20)
            for (int32_t meal = 0; meal < 2; ++meal) {
                CTreeRow m{{day, meal, -1}, {"meal " + std::to_string(meal)}, {}, 0};
                for (int32_t entry = 0; entry < 2; ++entry)
                    m.children.push_back({{day, meal, entry}, {"entry " + std::to_string(entry), "2.5"}, {}, 0});
                row.children.push_back(std::move(m));
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

CTreeRows ChildrenOf(const CTreeKey& key)
{
    CTreeRows rows;
    if (key.Level() == 0)
        for (int32_t meal = 0; meal < 3; ++meal)
            rows.push_back({{key.top, meal, -1}, {"later meal"}, {}, 0});
    return rows;
}

CTreeKey KeyOf(CTreeRowsModel& model, const QModelIndex& index)
{
    CTreeKey key;
    return model.Key(index, key) ? key : CTreeKey{-1, -9, -9};
}

}  // namespace

class TreeRowsTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheCoresRowsAsATree()
    {
        CTreeRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetHeaders({QStringLiteral("Date"), QStringLiteral("Energy")});
        model.SetChildren(ChildrenOf);
        model.SetRows(Days({10, 20, 30}));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 2);
        const QModelIndex first = model.index(0, 0);
        QCOMPARE(model.rowCount(first), 2);
        const QModelIndex entry = model.index(1, 1, model.index(0, 0, first));
        QCOMPARE(model.data(entry).toString(), QStringLiteral("2.5"));
        QCOMPARE(model.parent(entry).parent(), first);
        QVERIFY((KeyOf(model, entry) == CTreeKey{10, 0, 1}));
        QCOMPARE(model.data(model.index(0, 1, first)).toString(), QString());  // a short row

        // Day 20's children are made when first read; the count promised holds
        // even when the core then gives fewer or more.
        int asked = 0;
        model.SetChildren([&asked](const CTreeKey& key) {
            ++asked;
            return ChildrenOf(key);
        });
        model.SetRows(Days({10, 20, 30}));
        const QModelIndex later = model.index(1, 0);
        QVERIFY(model.hasChildren(later));
        QCOMPARE(model.rowCount(later), 3);
        QCOMPARE(model.data(model.index(2, 0, later)).toString(), QStringLiteral("later meal"));
        QCOMPARE(model.data(model.index(1, 0, later)).toString(), QStringLiteral("later meal"));
        QCOMPARE(asked, 1);  // made once, whoever read them first
        QVERIFY((KeyOf(model, model.index(2, 0, later)) == CTreeKey{20, 2, -1}));
        CTreeRows promised = Days({20});
        promised[0].laterChildren = 5;
        model.SetRows(promised);
        QCOMPARE(model.rowCount(model.index(0, 0)), 5);
        QVERIFY((KeyOf(model, model.index(4, 0, model.index(0, 0))) == CTreeKey{20, 4, -1}));
        QCOMPARE(model.data(model.index(4, 0, model.index(0, 0))).toString(), QString());
        promised[0].laterChildren = 1;
        model.SetRows(promised);
        QCOMPARE(model.rowCount(model.index(0, 0)), 1);
        model.SetChildren(ChildrenOf);

        // Found by key, children made on the way.
        model.SetRows(Days({30, 20, 10}));
        const QModelIndex found = model.IndexOf({20, 2, -1});
        QVERIFY(found.isValid());
        QCOMPARE(found.parent().row(), 1);
        QVERIFY(!model.IndexOf({20, 5, -1}).isValid());
        QVERIFY(!model.IndexOf({40, -1, -1}).isValid());
        model.SetRows({});
        QCOMPARE(model.rowCount(), 0);
    }

    void aRebuildKeepsWhatWasOpenAndSelectedByKey()
    {
        CTreeRowsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetHeaders({QStringLiteral("Date")});
        model.SetChildren(ChildrenOf);
        QTreeView* view = NewTreeList(&model, QStringLiteral("tree"), QStringLiteral("Meals"), nullptr);
        std::unique_ptr<QTreeView> owner(view);
        model.SetRows(Days({10, 20, 30}));
        view->resize(300, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // Rows start closed; day 10 and its second meal, and day 20, opened.
        QVERIFY(!view->isExpanded(model.index(0, 0)));
        view->expand(model.index(0, 0));
        view->expand(model.index(1, 0, model.index(0, 0)));
        view->expand(model.index(1, 0));
        const QModelIndex chosen = model.IndexOf({10, 1, 0});
        view->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);

        // Sorting moved the days: what was open is open by key, not place.
        ReplaceTreeRows(view, &model, Days({30, 20, 10}));
        QVERIFY(!view->isExpanded(model.index(0, 0)));  // day 30
        QVERIFY(view->isExpanded(model.index(1, 0)));   // day 20, its children made again
        QCOMPARE(model.rowCount(model.index(1, 0)), 3);
        const QModelIndex day10 = model.index(2, 0);
        QVERIFY(view->isExpanded(day10));
        QVERIFY(!view->isExpanded(model.index(0, 0, day10)));
        QVERIFY(view->isExpanded(model.index(1, 0, day10)));
        QVERIFY((KeyOf(model, view->currentIndex()) == CTreeKey{10, 1, 0}));
        QVERIFY(view->selectionModel()->isSelected(view->currentIndex()));

        // A selection whose row is gone leaves none.
        ReplaceTreeRows(view, &model, Days({30}));
        QVERIFY(!view->selectionModel()->hasSelection());
        QVERIFY(view->isExpanded(model.index(0, 0)) == false);
    }
};

QTEST_MAIN(TreeRowsTest)
#include "treerows_test.moc"
