// The status line at the window's widths, in normal and classroom type: its fields side by side,
// none over another, the note giving way to the run's figures with its whole text in its tip,
// and each field's name and shown text read by screen readers, in each language.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/source_texts.h"
#include "support/window_driver.h"
#include "ui/frame/language.h"
#include "ui/frame/main_window.h"
#include "ui/frame/run_status_bar.h"
#include "ui/frame/status_field.h"
#include "ui/frame/tform1.h"
#include "ui/views/classroom_type.h"

namespace {

// Large figures make the run's fields wide, which leaves the note little room: the epoch alone
// reads "epoch 4712 of 100000".
constexpr RunStatus::Progress kRunning{
    .inProgress = true, .epochs = 100000, .lastEpoch = 4711.0, .rowsShown = 1234567, .rowsPerSecond = 99999.5};
const QString kNote =
    QStringLiteral("0.3 is above this set's critical rate 0.2352: the weights will grow without bound");
// Differs from kNote only in the digits of the critical rate, so a tip holding the shown text
// instead of the exact one fails the test.
const QString kExact =
    QStringLiteral("0.3 is above this set's critical rate 0.23529411764705882: the weights will grow without bound");

// The labels that take up room in the bar, from left to right. Sorting by x is needed because
// findChildren follows the object tree, not the places on screen, and the overlap check compares
// neighbours.
std::vector<QWidget*> Fields(QStatusBar& bar) {
    std::vector<QWidget*> fields;
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (label->isVisible() && label->width() > 0) fields.push_back(label);
    }
    std::sort(fields.begin(), fields.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return fields;
}

// Finds a field by the name screen readers get, whether or not it is visible. Returns null if
// there is none, so callers check before use; the training set's plain QLabel is not found this
// way.
StatusField* FieldNamed(QStatusBar& bar, const char* name) {
    for (auto* field : bar.findChildren<StatusField*>()) {
        if (field->accessibleName() == QLatin1String(name)) return field;
    }
    return nullptr;
}

// Builds a new window for each of the six pairs of type size and width, so no layout carries over
// from one to the next.
TEST(StatusLineTest, FieldsNeverOverlapAndTheNoteGivesWayWithItsTextInItsTip) {
    for (const bool classroom : {false, true}) {
        for (const int width : {1400, 796, 600}) {
            SCOPED_TRACE(testing::Message() << (classroom ? "classroom view, " : "") << width << " wide");
            QMainWindow window;
            auto* set = new QLabel(QStringLiteral("built-in digits, 11 patterns"));
            // Declared after the window and so destroyed before it, while the status bar it was
            // given still exists.
            RunStatusBar fields(*window.statusBar(), set);
            RunStatus status;
            status.RunStarted();
            fields.Show(status, kRunning);
            fields.ShowNote(kNote, kExact);
            SetClassroomType(*window.statusBar(), classroom);
            window.resize(width, 200);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            // Being exposed does not mean the layout has settled; this lets pending events run
            // before the geometry is read.
            QTest::qWait(20);

            QStatusBar& bar = *window.statusBar();
            const std::vector<QWidget*> shown = Fields(bar);
            // Without a minimum, the loop below would pass on a bar that shows no fields at all.
            ASSERT_GE(shown.size(), 5u);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_TRUE(bar.rect().contains(shown[i]->geometry())) << shown[i]->accessibleName().toStdString();
                if (i > 0) {
                    // QRect::right() is x + width - 1: a field at 0 that is 100 wide has its right
                    // edge at 99, so a neighbour starting at 100 passes.
                    EXPECT_LE(shown[i - 1]->geometry().right(), shown[i]->x()) << shown[i]->accessibleName().toStdString();
                }
            }
            const StatusField* note = FieldNamed(bar, "Note");
            ASSERT_NE(note, nullptr);
            // The tip is expected at each width, also where the note fits.
            EXPECT_EQ(note->toolTip(), kExact);
            // Compares the width the full note needs in the field's current font with the room
            // inside its margins, so it follows the larger classroom type too.
            const bool whole = note->fontMetrics().horizontalAdvance(kNote) <= note->contentsRect().width();
            // Only normal type is held to this; in classroom type at 1400 the note may be whole or
            // cut, and neither is checked.
            if (width >= 1400 && !classroom) {
                EXPECT_TRUE(whole) << "room for the whole note";
            }
            if (width <= 796) {
                EXPECT_FALSE(whole) << "the note gives way";
            }
        }
    }
}

// The expected texts come from the same RunStatus and Progress the bar was given, so this test
// checks how they reach the accessibility interface and leaves their wording to the RunStatus
// tests.
TEST(StatusLineTest, ScreenReadersReadEachFieldsNameAndValue) {
    QMainWindow window;
    RunStatusBar fields(*window.statusBar(), new QLabel(QStringLiteral("built-in digits, 11 patterns")));
    RunStatus status;
    status.RunStarted();
    fields.Show(status, kRunning);
    fields.ShowNote(kNote, kExact);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The value and the description are the text shown, not the note's tip.
    const struct {
        const char* name;
        QString shown;
    } cases[] = {
        {"Run state", status.StateText(kRunning)},
        {"Epoch", status.EpochText(kRunning)},
        {"Row", status.RowText(kRunning)},
        {"Rows per second", status.RateText(kRunning)},
        {"Note", kNote},
    };
    for (const auto& c : cases) {
        StatusField* field = FieldNamed(*window.statusBar(), c.name);
        ASSERT_NE(field, nullptr) << c.name;
        // An empty expected text would also match an interface that reports nothing.
        ASSERT_FALSE(c.shown.isEmpty()) << c.name;
        // Qt keeps the interface and owns it, so the test does not delete it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Name), QLatin1String(c.name));
        EXPECT_EQ(accessible->text(QAccessible::Value), c.shown) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Description), c.shown) << c.name;
    }
}

// The texts as set on the labels, including hidden ones, not what fits on screen; this is how the
// test below notices that the note has arrived.
QStringList ShownTexts(const QStatusBar& bar) {
    QStringList texts;
    for (const QLabel* label : bar.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// Goes through the accessibility tree instead of the widgets, so it sees what a screen reader
// would be offered.
QStringList DescriptionsOf(QAccessibleInterface& bar) {
    QStringList descriptions;
    for (int i = 0; i < bar.childCount(); ++i) descriptions << bar.child(i)->text(QAccessible::Description);
    return descriptions;
}

class WindowStatusLineTest : public testing::Test {
protected:
    // The language is installed on the application, which outlives the test. TearDown also runs
    // after a failed ASSERT, so later tests get the source texts back either way.
    void TearDown() override { RestoreSourceTexts(); }
};

// AT-SPI passes on a field's name and description but no value, so the description is the whole
// text the field shows, whatever the bar elides; nothing in the bar goes unnamed.
TEST_F(WindowStatusLineTest, ScreenReadersReadEachFieldAsShownDuringAPausedRunInEachLanguage) {
    // The note follows from the rate typed in below: 0.25 lies above the critical rate 0.171 of
    // the built-in patterns.
    const struct {
        const char* language;
        const char* trainingSet;
        const char* note;
    } languages[] = {
        {"ko", "기본 숫자, 패턴 11개", "학습률 0.25: 이 패턴들의 임계 학습률 0.171보다 커서 가중치가 끝없이 커집니다"},
        {"en", "built-in digits, 11 patterns",
         "0.25 is above this set's critical rate 0.171: the weights will grow without bound"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        // Installed before the window is built, so that its texts are made in this language from
        // the start.
        ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), QString::fromLatin1(l.language)));
        MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Pause is triggered before the click on Button1, so it is already asked for when the run
        // begins and the bar holds still while it is read.
        window.PauseAction()->trigger();
        window.Form().Edit2->setText(QStringLiteral("0.25"));
        QTest::mouseClick(window.Form().Button1, Qt::LeftButton);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.statusBar());
        ASSERT_NE(bar, nullptr);
        const QString note = QString::fromUtf8(l.note);
        // The note appears only after events have been handled, so the descriptions are read once
        // it is there; if it never comes, the test ends here.
        ASSERT_TRUE(window_driver::RunEventsUntil([&] { return ShownTexts(*window.statusBar()).contains(note); }));

        const QStringList descriptions = DescriptionsOf(*bar);
        for (const QString& shown : {note, QString::fromUtf8(l.trainingSet)}) {
            EXPECT_TRUE(descriptions.contains(shown)) << descriptions.join(" | ").toStdString();
        }
        // An exact count, so an extra unnamed element in the bar fails as surely as a missing
        // field.
        EXPECT_EQ(bar->childCount(), 6) << "the run's five fields and the training set";
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* element = bar->child(i);
            const QString name = element->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << i << " of role " << element->role();
            EXPECT_EQ(element->role(), QAccessible::StaticText) << name.toStdString();
            const auto* field = qobject_cast<const QLabel*>(element->object());
            // Each element must be backed by a label, whose text is the reference for the
            // description; the ASSERT guards the use of the pointer below.
            ASSERT_NE(field, nullptr) << name.toStdString();
            EXPECT_EQ(element->text(QAccessible::Description), field->text()) << name.toStdString();
        }
    }
}

}  // namespace
