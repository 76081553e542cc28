// SPDX-License-Identifier: GPL-3.0-or-later
// The editable grid of labelled values: cells by kind, what reading it gives
// while a cell is still being edited, and Enter moving through the values.
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/dialogbase.h"
#include "controls/editgrid.h"
#include "controls/numberedit.h"

namespace {
QList<CEditGridRow> ThreeRows()
{
    return {
        {QStringLiteral("Reps"), CellKind::Number, QStringLiteral("10"), QStringLiteral("8")},
        {QStringLiteral("Time"), CellKind::Time, QString(), QString()},
        {QStringLiteral("Notes"), CellKind::Text, QStringLiteral("easy"), QStringLiteral("hard")},
    };
}

// A grid in a dialog whose OK is the default button, as the grid is used.
struct CGridInDialog {
    QDialog dialog;
    CEditGrid* grid = new CEditGrid(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);

    CGridInDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(grid);
        layout->addWidget(ok);
        ok->setDefault(true);
        grid->SetHeaders({QStringLiteral("Field"), QStringLiteral("Value"), QStringLiteral("<- Last")});
        grid->SetRows(ThreeRows());
        dialog.show();
        dialog.activateWindow();
    }

    // The editor open on the current cell (closed ones linger until deleted).
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex())); }
};
}  // namespace

class EditGridTest : public QObject {
    Q_OBJECT

private slots:
    void rowsShowLabelsValuesAndTheThirdColumn()
    {
        CDialogBase::SetListColours(0x00000000, 0x00E3DDDA);
        CEditGrid grid;
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.SetHeaders({QStringLiteral("Field"), QStringLiteral("Value"), QStringLiteral("<- Last")});
        grid.SetFilledThirdColour(QColor(192, 255, 192));
        grid.SetRows(ThreeRows());
        QAbstractItemModel* model = grid.model();
        QCOMPARE(grid.RowCount(), 3);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("<- Last"));
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Reps"));
        QCOMPARE(grid.Value(2), QStringLiteral("easy"));
        QCOMPARE(grid.Third(0), QStringLiteral("8"));
        // Only value cells are edited; the labels are grey, a filled third
        // cell green and an empty one grey.
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(model->index(0, 2)) & Qt::ItemIsEditable));
        QCOMPARE(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(200, 200, 200));
        QCOMPARE(model->data(model->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xDA, 0xDD, 0xE3));
        QCOMPARE(model->data(model->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 192));
        QCOMPARE(model->data(model->index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(200, 200, 200));

        QSignalSpy changed(&grid, &CEditGrid::valueChanged);
        grid.SetValue(1, QStringLiteral("00:30:00"));
        QCOMPARE(grid.Values(), (QStringList{"10", "00:30:00", "easy"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 1);

        // A two-column grid, as a goal grid has.
        grid.SetHeaders({QStringLiteral("Nutrient"), QStringLiteral("Goal")});
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(grid.Value(0), QStringLiteral("10"));
    }

    void numberCellsTakeOnlyANumber()
    {
        CGridInDialog shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
        shown.grid->EditValue(0);
        QLineEdit* editor = shown.Editor();
        QVERIFY(qobject_cast<CNumberEdit*>(editor));
        QCOMPARE(editor->accessibleName(), QStringLiteral("Reps"));
        editor->selectAll();
        QTest::keyClicks(editor, "12.5");
        QCOMPARE(editor->text(), QStringLiteral("12.5"));
        QTest::keyClicks(editor, ".-3");  // a second point and a minus are refused
        QCOMPARE(editor->text(), QStringLiteral("12.53"));
    }

    void aCellStillBeingEditedCounts()
    {
        CGridInDialog shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
        QSignalSpy changed(shown.grid, &CEditGrid::valueChanged);
        shown.grid->EditValue(2);
        QLineEdit* editor = shown.Editor();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "sore");
        QCOMPARE(shown.grid->Value(2), QStringLiteral("sore"));
        QCOMPARE(changed.count(), 1);
        // The editor stays open for more typing, which counts too.
        QTest::keyClicks(editor, "r");
        QCOMPARE(shown.grid->Values().at(2), QStringLiteral("sorer"));
        // New rows drop an open editor without reading it.
        QTest::keyClicks(editor, "!");
        shown.grid->SetRows(ThreeRows());
        QCOMPARE(shown.grid->Value(2), QStringLiteral("easy"));
    }

    void timeCellsStoreEmptyUntilADigitIsTyped()
    {
        CGridInDialog shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
        // Passing through a cell keeps its text exactly.
        shown.grid->EditValue(1);
        QVERIFY(shown.Editor());
        shown.grid->EditValue(2);
        QCOMPARE(shown.grid->Value(1), QString());

        shown.grid->EditValue(1);
        QLineEdit* editor = shown.Editor();
        QVERIFY(editor);
        QCOMPARE(editor->placeholderText(), QStringLiteral("h:mm:ss"));
        QTest::keyClicks(editor, "1:30");
        QCOMPARE(shown.grid->Value(1), QStringLiteral("01:30:00"));
        // Letters and other signs cannot be typed.
        editor->selectAll();
        QTest::keyClicks(editor, "5x-");
        QCOMPARE(editor->text(), QStringLiteral("5"));
        QCOMPARE(shown.grid->Value(1), QStringLiteral("00:05:00"));
        // Cleared again, it holds nothing rather than a time of 0.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(shown.grid->Value(1), QString());

        // The rule itself has its table in the core tests.
        const QList<QPair<QString, QString>> cases = {
            {"  ", ""}, {"1:2:3", "01:02:03"}, {"99:99:99", "99:99:99"},  // kept as typed, for the dialog to refuse
        };
        for (const auto& [edited, stored] : cases)
            QCOMPARE(CEditGrid::StoredTimeText(edited), stored);
    }

    void enterMovesThroughTheValuesAndNeverPressesOk()
    {
        CGridInDialog shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.dialog));
        QSignalSpy pastLast(shown.grid, &CEditGrid::enterAfterLastRow);
        QSignalSpy ok(shown.ok, &QPushButton::clicked);
        shown.grid->EditValue(0);
        shown.Editor()->selectAll();
        QTest::keyClicks(shown.Editor(), "11");
        QTest::keyClick(shown.Editor(), Qt::Key_Return);
        QTRY_COMPARE(shown.grid->currentIndex().row(), 1);
        QCOMPARE(shown.grid->Value(0), QStringLiteral("11"));
        QTRY_VERIFY(shown.Editor());
        QTest::keyClick(shown.Editor(), Qt::Key_Return);
        QTRY_COMPARE(shown.grid->currentIndex().row(), 2);
        QTRY_VERIFY(shown.Editor());
        QTest::keyClick(shown.Editor(), Qt::Key_Enter);
        QTRY_COMPARE(pastLast.count(), 1);
        QCOMPARE(shown.grid->Value(1), QString());  // untouched time cell
        // Enter on the grid itself opens the current value's editor.
        QTest::keyClick(shown.grid, Qt::Key_Return);
        QTRY_VERIFY(shown.Editor() && shown.Editor()->isVisible());
        QCOMPARE(ok.count(), 0);
    }
};

QTEST_MAIN(EditGridTest)
#include "editgrid_test.moc"
