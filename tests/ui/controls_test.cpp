// SPDX-License-Identifier: GPL-3.0-or-later
// The shared controls: the number field and its grid editor, the request for
// a number, the date and time pickers, the drop-down helpers, labels and list
// colours.
#include <QtTest>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

#include "controls/clearbutton.h"
#include "controls/combo.h"
#include "controls/datetimepickers.h"
#include "controls/dialogbase.h"
#include "controls/labels.h"
#include "controls/look.h"
#include "controls/messages.h"
#include "controls/numberedit.h"
#include "controls/rowslist.h"
#include "controls/rowsmodel.h"
#include "controls/textrowdelegate.h"
#include "data/daykey.h"
#include "data/strings.h"

// Drives the shared controls as a person would, with key clicks, pastes and menu actions, and
// compares their text, values and pictures with fixed expectations. Message boxes are played
// through MessageSeam: a test queues the answer before the call that asks, then reads back the
// texts that were shown. A box with no answer queued goes to a handler instead of the screen, so
// no test waits on a person. The number tests follow one path from the field to its grid editor
// and to ReadNumberOrAsk, which share the same rules. Colours set by a test outlive its widgets,
// so the last colour test sets them back.
class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, also after a failed one.
    // Without the reset, a leftover answer would serve the next test's box, and the counts of
    // shown texts below would not start from zero.
    void init() { MessageSeam::reset(); }
    void cleanup() { MessageSeam::reset(); }

    // Draws the same five rows twice, first with the list's own delegate and then with
    // CTextRowDelegate, and compares the two pictures pixel by pixel. Size, current row and focus
    // are set alike, so the delegate alone can make a difference.
    void cachedTextRowsLookAsTheStyleDrawsThem()
    {
        CRowsModel model;
        std::vector<CListRow> rows;
        const char* names[] = {"Milk, whole, 3.25% milkfat, with added vitamin D", "Cheese, cheddar",
                               "A name far too long for the column, which the style cuts with an ellipsis at its end",
                               "Water", "Tea, brewed"};
        for (int i = 0; i < 5; ++i)
            rows.push_back({i, {names[i]}});
        model.SetRows(rows);
        QImage pictures[2];
        for (int k = 0; k < 2; ++k) {
            // The list gets no parent, so the delete at the end of the loop is what frees it; the
            // delegate is the list's child and goes with it.
            QTreeView* list = NewRowsList(&model, QStringLiteral("list"), QStringLiteral("List"), nullptr);
            if (k == 1)
                list->setItemDelegate(new CTextRowDelegate(list));
            list->setHeaderHidden(true);
            list->resize(300, 150);
            list->show();
            QVERIFY(QTest::qWaitForWindowExposed(list));
            list->setCurrentIndex(model.index(1, 0));
            list->setFocus();
            // The second picture is drawn from the cache.
            list->grab();
            pictures[k] = list->grab().toImage();
            delete list;
        }
        // The same picture, but for the antialiasing of a glyph's edge.
        QCOMPARE(pictures[1].size(), pictures[0].size());
        int off = 0;
        for (int y = 0; y < pictures[0].height(); ++y)
            for (int x = 0; x < pictures[0].width(); ++x) {
                const QColor a = pictures[0].pixelColor(x, y), b = pictures[1].pixelColor(x, y);
                // Adds one for a pixel whose most different colour channel is more than 16 apart:
                // 200 against 184 passes, 200 against 183 counts.
                off += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                 std::abs(a.blue() - b.blue())}) > 16;
            }
        QCOMPARE(off, 0);
    }

    void aBoxNobodyAnsweredIsReportedNotShown()
    {
        // Static so that the lambda can reach it without a capture. It keeps its content from one
        // call to the next, hence the clear.
        static QStringList reported;
        reported.clear();
        const auto previous = MessageSeam::setUnansweredHandler([](const QString& text) { reported << text; });
        // Nothing is queued here, so the question comes back as NoButton, neither yes nor no;
        // callers must not take that for consent.
        QCOMPARE(AskYesNo(QStringLiteral("Fennick"), QStringLiteral("Really?")), QMessageBox::NoButton);
        ShowMessageText(QStringLiteral("Told"));
        // The earlier handler goes back before the list is compared, because a failed QCOMPARE
        // leaves the function at once.
        MessageSeam::setUnansweredHandler(previous);
        QCOMPARE(reported, (QStringList{"Really?", "Told"}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Shown while there is text; a click empties the edit as a person's
    // deletion would.
    void clearButtonShowsWithTextAndEmptiesTheEdit()
    {
        QLineEdit edit;
        AddClearButton(&edit);
        auto* clear = edit.findChild<QAction*>(QStringLiteral("clearTextAction"));
        QVERIFY(clear);
        QVERIFY(!clear->isVisible());
        edit.setText(QStringLiteral("milk"));
        QVERIFY(clear->isVisible());
        // QLineEdit emits textEdited for a user's edit but not for setText, so the count of one
        // below shows that the button's action empties the field as an edit.
        QSignalSpy edited(&edit, &QLineEdit::textEdited);
        clear->trigger();
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edited.count(), 1);
        QVERIFY(!clear->isVisible());
    }

    void numberFieldIgnoresWhatIsNoPartOfANumber()
    {
        CNumberEdit edit;
        // Kept are the digits and the first separator: 1, 2, the point, 3 and 4. The letters, the
        // minus, the space and the later comma and point are dropped as they are typed, which
        // leaves 12.34.
        QTest::keyClicks(&edit, "1a2-. 3,.4Z");
        QCOMPARE(edit.text(), QStringLiteral("12.34"));
        // Editing keys work as usual.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        // Backspace has made 12.34 into 12.3; Home and Delete then take the leading 1, leaving
        // 2.3.
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QStringLiteral("2.3"));
        // Pasted text is not filtered.
        edit.clear();
        QApplication::clipboard()->setText(QStringLiteral("-5 kg"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("-5 kg"));
        // The pasted text starts with a minus, which is no part of a number here, so the leading
        // number is 0 and not -5 or 5.
        QCOMPARE(edit.LeadingNumber(), 0.0);
    }

    void numberFieldShowsAndReads()
    {
        CNumberEdit edit;
        edit.SetNumber(0);
        QCOMPARE(edit.text(), QStringLiteral("0"));
        // The float nearest to 71.99 is about 71.9899979 as a double. The field shows the short
        // text but must hand back the exact value, or opening and closing a form would alter the
        // stored number.
        edit.SetNumber(71.99f);
        QCOMPARE(edit.text(), QStringLiteral("71.99"));
        // Starts at -1 so that a ReadNumber that succeeds without writing the value is caught.
        double value = -1;
        // Untouched, the field gives back the value it was given, not its text.
        QVERIFY(edit.ReadNumber(value));
        QCOMPARE(value, double{71.99f});
        // Selecting the text makes the typing replace it. From then on the field counts as edited
        // and the value comes from its text, the double 71.9.
        edit.selectAll();
        QTest::keyClicks(&edit, "71.9");
        QVERIFY(edit.ReadNumber(value));
        QCOMPARE(value, 71.9);
        // ReadNumber wants the whole text to be a number and fails on the unit, while
        // LeadingNumber takes the 12.5 in front of it.
        edit.setText(QStringLiteral("12.5 g"));
        QVERIFY(!edit.ReadNumber(value));
        QCOMPARE(edit.LeadingNumber(), 12.5);
    }

    // On text that is no number, ReadNumberOrAsk shows a message, selects the text for retyping
    // and returns false with the caller's variable untouched. The test takes it through a float
    // and an int.
    void requestForANumberKeepsThePreviousValue()
    {
        CNumberEdit edit;
        edit.setText(QStringLiteral("7O"));  // a letter O for a zero
        float weight = 150;
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        QVERIFY(!ReadNumberOrAsk(&edit, weight));
        QCOMPARE(weight, 150.0f);
        QCOMPARE(MessageSeam::shownTexts(), QStringList{QString::fromStdString(StringResource(str::kEnterANumber))});
        QCOMPARE(edit.selectedText(), QStringLiteral("7O"));

        int count = 3;
        // A number with a fraction is refused for an int rather than rounded, so count stays 3;
        // the blanks round the 4 further down do no harm.
        edit.setText(QStringLiteral("2.5"));
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        QVERIFY(!ReadNumberOrAsk(&edit, count));
        QCOMPARE(count, 3);
        edit.setText(QStringLiteral(" 4 "));
        QVERIFY(ReadNumberOrAsk(&edit, count));
        QCOMPARE(count, 4);
        // One message for each of the two refusals; the successful read added none.
        QCOMPARE(MessageSeam::shownTexts().size(), 2);
    }

    void gridCellsEditWithTheNumberField()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("1"));
        QTableView view;
        view.setModel(&model);
        view.setItemDelegate(new CNumberDelegate(&view));
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setCurrentIndex(model.index(0, 0));
        view.edit(model.index(0, 0));
        auto* editor = view.findChild<CNumberEdit*>(QStringLiteral("cellEditor"));
        QVERIFY(editor);
        editor->selectAll();
        // The x and the second point are dropped, so 3.50 remains. The model then receives this
        // text with its trailing zero, not a number written out anew.
        QTest::keyClicks(editor, "3x.5.0");
        QCOMPARE(editor->text(), QStringLiteral("3.50"));
        // Enter commits what was typed to the model.
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits through the event loop, as a delegate may commit the Return key only after the key
        // event has been handled.
        QTRY_COMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("3.50"));
    }

    // A German keypad's decimal key writes ","; it is the decimal point in the
    // field, in a grid cell and in the request for a number alike.
    void commaIsTheDecimalPointInEveryNumberControl()
    {
        CNumberEdit edit;
        QTest::keyClicks(&edit, "72,5");
        QCOMPARE(edit.text(), QStringLiteral("72.5"));
        QTest::keyClick(&edit, Qt::Key_Comma, Qt::KeypadModifier);  // a second separator
        QTest::keyClicks(&edit, ".");
        QCOMPARE(edit.text(), QStringLiteral("72.5"));
        float weight = 0;
        QVERIFY(ReadNumberOrAsk(&edit, weight));
        QCOMPARE(weight, 72.5f);

        edit.clear();
        QApplication::clipboard()->setText(QStringLiteral("1,5"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        // Pasting turns the comma into a point as well, though it leaves letters and signs in the
        // text.
        QCOMPARE(edit.text(), QStringLiteral("1.5"));
        // Two separators pasted are no number, and the request says so.
        edit.clear();
        QApplication::clipboard()->setText(QStringLiteral("1,234.5"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        MessageSeam::setNextAnswer(QMessageBox::Ok);
        // With a comma and a point, 1,234.5 is not read as a thousand and more. It is refused, and
        // weight keeps the 72.5 read earlier.
        QVERIFY(!ReadNumberOrAsk(&edit, weight));
        QCOMPARE(weight, 72.5f);
        QCOMPARE(MessageSeam::shownTexts().size(), 1);

        QStandardItemModel model(1, 1);
        QTableView view;
        view.setModel(&model);
        view.setItemDelegate(new CNumberDelegate(&view));
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setCurrentIndex(model.index(0, 0));
        view.edit(model.index(0, 0));
        auto* editor = view.findChild<CNumberEdit*>(QStringLiteral("cellEditor"));
        QVERIFY(editor);
        // The first comma becomes the point and the second is dropped, so the cell gets 12.5.
        QTest::keyClicks(editor, "12,5,");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("12.5"));
    }

    void datePickerShowsTheProgramsDateText()
    {
        const Time march2nd = LocalDateTime(2004, 3, 2, 14, 5, 9);
        CDatePicker shortDate(false);
        shortDate.SetTime(march2nd);
        QCOMPARE(shortDate.text(), QStringLiteral("3/2/2004"));
        // With this style the day comes before the month: 3/2/2004 turns into 2/3/2004 for the
        // same 2 March.
        shortDate.SetStyle(CDateTextStyle{true, false});
        QCOMPARE(shortDate.text(), QStringLiteral("2/3/2004"));
        CDatePicker longDate(true);
        longDate.SetTime(march2nd);
        QCOMPARE(longDate.text(), QStringLiteral("Tuesday, March 02, 2004"));

        // The date picked, at the clock of another time value.
        longDate.setDate(QDate(2021, 11, 7));
        // Value takes the day from the picker and the clock from its argument: 7 November 2021
        // with 14:05:09 from March 2004. DayKey then brings that time to 01:00 of the same day.
        QCOMPARE(longDate.Value(march2nd), LocalDateTime(2021, 11, 7, 14, 5, 9));
        QCOMPARE(DayKey(longDate.Value(march2nd)), LocalDateTime(2021, 11, 7, 1, 0, 0));
    }

    void timePickerKeepsSecondsItDoesNotShow()
    {
        const Time wake = LocalDateTime(2004, 3, 2, 6, 45, 30);
        const Time otherDay = LocalDateTime(2010, 7, 1, 0, 0, 0);
        CTimePicker picker;
        picker.SetTime(wake);
        QCOMPARE(picker.text(), QStringLiteral("6:45 AM"));
        picker.SetStyle(CDateTextStyle{true, false});
        QCOMPARE(picker.text(), QStringLiteral("6:45"));
        // The other way round from the date picker: the argument gives the day and the picker the
        // clock. The 30 seconds never shown are still there, so showing and reading back a time
        // does not cut it to the minute.
        QCOMPARE(picker.Value(otherDay), LocalDateTime(2010, 7, 1, 6, 45, 30));
        // A newly picked time replaces the hidden seconds too, so the value ends in 0 and not in
        // the old 30.
        picker.setTime(QTime(13, 5));
        QCOMPARE(picker.text(), QStringLiteral("13:05"));
        QCOMPARE(picker.Value(otherDay), LocalDateTime(2010, 7, 1, 13, 5, 0));
    }

    void dropDownsKeepIdsBesideTexts()
    {
        QComboBox combo;
        QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
        // Ids need be neither sorted nor equal to positions: 502 selects the second entry.
        FillCombo(&combo, {{500, "Breakfast"}, {502, "Lunch"}, {7, "Snack"}}, 502);
        QCOMPARE(combo.currentText(), QStringLiteral("Lunch"));
        QCOMPARE(SelectedId(&combo), 502);
        QVERIFY(SelectId(&combo, 7));
        QCOMPARE(combo.currentText(), QStringLiteral("Snack"));
        QVERIFY(!SelectId(&combo, 99));
        // After the failed search for 99 no entry is selected, so SelectedId returns the fallback
        // it is given, not the 7 chosen before.
        QCOMPARE(SelectedId(&combo, -5), -5);
        QCOMPARE(changed.count(), 0);  // filling and selecting stay silent
    }

    void longDropDownsOpenBoundedWithAScrollBar()
    {
        ApplyLook(0, 0x00E3DDDA);
        QComboBox combo;
        for (int i = 1; i <= 1067; ++i)
            combo.addItem(QString::number(i));
        BoundPopup(&combo);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        const int rowHeight = list->sizeHintForRow(0);
        // The popup may be as high as kPopupRows rows plus two more for what surrounds them, and
        // at least kPopupRows rows. Without the bound, 1067 entries could fill the screen.
        QVERIFY2(list->window()->height() <= (kPopupRows + 2) * rowHeight,
                 qPrintable(QString::number(list->window()->height())));
        QVERIFY(list->window()->height() >= kPopupRows * rowHeight);
        QVERIFY(list->verticalScrollBar()->isVisible());
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        combo.hidePopup();
    }

    void accessibleNamesComeFromLabels()
    {
        // A single ampersand marks the shortcut and goes, a doubled one stands for one ampersand,
        // and a closing colon and outer blanks are cut.
        const QList<QPair<QString, QString>> cases = {
            {"&Weight:", "Weight"},
            {"Add >>", "Add >>"},
            {" << &Previous Values", "<< Previous Values"},
            {"Fat && Oils:", "Fat & Oils"},
            {"De&lete Entry", "Delete Entry"},
        };
        for (const auto& [caption, name] : cases)
            QCOMPARE(AccessibleText(caption), name);
        // A user's text as a caption shows as typed, and reads back as typed.
        for (const QString& userText : {QStringLiteral("Salt & Pepper"), QStringLiteral("&&"), QStringLiteral("A&B")}) {
            // CaptionText doubles each ampersand and AccessibleText undoes it: a typed && becomes
            // four in the caption and reads back as two.
            QCOMPARE(AccessibleText(CaptionText(userText)), userText);
            QMenu menu;
            QAction* item = menu.addAction(CaptionText(userText.toStdString()));
            QCOMPARE(item->iconText(), userText);
        }
        QCOMPARE(CaptionText(std::string("Salt & Pepper")), QStringLiteral("Salt && Pepper"));
        QLabel label(QStringLiteral("&Height:"));
        CNumberEdit edit;
        // One call ties both together: the label's shortcut leads to the field, and the field
        // takes the label's cleaned text as its accessible name.
        LabelControl(&label, &edit);
        QCOMPARE(label.buddy(), &edit);
        QCOMPARE(edit.accessibleName(), QStringLiteral("Height"));
    }

    void rowsModelShowsTheCoresRows()
    {
        CRowsModel model;
        // Attached before the first change, the tester checks the model's signals and indexes at
        // each reset and fails the test when they disagree.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetHeaders({QStringLiteral("Date"), QStringLiteral("Weight")});
        model.SetRows({{20040302, {"3/2", "150"}}, {20040303, {"3/3"}}});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("150"));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QString());  // a short row
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Weight"));
        QCOMPARE(model.Key(1), 20040303);
        // Row 2 is past the end of two rows, so the fallback comes back instead of a key.
        QCOMPARE(model.Key(2, -7), -7);
        QCOMPARE(model.RowOf(20040302), 0);
        QCOMPARE(model.data(model.index(1, 0), CRowsModel::KeyRole).toLongLong(), 20040303);
        model.SetRows({});
        QCOMPARE(model.rowCount(), 0);
    }

    void listColoursLeaveTheDisabledLook()
    {
        CDialogBase::SetListColours(0x00000000, 0x00E3DDDA);
        QListView view;
        // Read before the list is coloured, as the look that a disabled list must keep afterwards.
        const QColor disabledText = view.palette().color(QPalette::Disabled, QPalette::Text);
        ApplyListColours(&view);
        // The colour number holds red in its lowest byte: 0x00E3DDDA is blue E3, green DD and red
        // DA.
        QCOMPARE(view.palette().color(QPalette::Active, QPalette::Base), QColor(0xDA, 0xDD, 0xE3));
        QCOMPARE(view.palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
        QCOMPARE(view.palette().color(QPalette::Disabled, QPalette::Text), disabledText);
        // Another user's colours reach the lists already coloured.
        ApplyLook(0x00FFFFFF, 0x00402010);
        QCOMPARE(view.palette().color(QPalette::Active, QPalette::Base), QColor(0x10, 0x20, 0x40));
        QCOMPARE(view.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
        // Back to black text on the earlier background, since these colours belong to the whole
        // program and not to this view.
        ApplyLook(0x00000000, 0x00E3DDDA);
    }
};

// Makes the application object the widgets need and runs the private slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
