// The status line at the window's widths, in normal and classroom type: its fields side by side,
// none over another, the note giving way to the run's figures with its whole text in its tip,
// and each field's value read by screen readers.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/frame/run_status_bar.h"
#include "ui/frame/status_field.h"
#include "ui/views/classroom_type.h"

namespace {

constexpr RunStatus::Progress kRunning{
    .inProgress = true, .epochs = 100000, .lastEpoch = 4711.0, .rowsShown = 1234567, .rowsPerSecond = 99999.5};
const QString kNote =
    QStringLiteral("0.3 is above this set's critical rate 0.2352: the weights will grow without bound");
const QString kExact =
    QStringLiteral("0.3 is above this set's critical rate 0.23529411764705882: the weights will grow without bound");

std::vector<QWidget*> Fields(QStatusBar& bar) {
    std::vector<QWidget*> fields;
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (label->isVisible() && label->width() > 0) fields.push_back(label);
    }
    std::sort(fields.begin(), fields.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return fields;
}

StatusField* FieldNamed(QStatusBar& bar, const char* name) {
    for (auto* field : bar.findChildren<StatusField*>()) {
        if (field->accessibleName() == QLatin1String(name)) return field;
    }
    return nullptr;
}

TEST(StatusLineTest, FieldsNeverOverlapAndTheNoteGivesWayWithItsTextInItsTip) {
    for (const bool classroom : {false, true}) {
        for (const int width : {1400, 796, 600}) {
            SCOPED_TRACE(testing::Message() << (classroom ? "classroom view, " : "") << width << " wide");
            QMainWindow window;
            auto* set = new QLabel(QStringLiteral("built-in digits, 11 patterns"));
            RunStatusBar fields(*window.statusBar(), set);
            RunStatus status;
            status.RunStarted();
            fields.Show(status, kRunning);
            fields.ShowNote(kNote, kExact);
            SetClassroomType(*window.statusBar(), classroom);
            window.resize(width, 200);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(20);

            QStatusBar& bar = *window.statusBar();
            const std::vector<QWidget*> shown = Fields(bar);
            ASSERT_GE(shown.size(), 5u);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_TRUE(bar.rect().contains(shown[i]->geometry())) << shown[i]->accessibleName().toStdString();
                if (i > 0) {
                    EXPECT_LE(shown[i - 1]->geometry().right(), shown[i]->x()) << shown[i]->accessibleName().toStdString();
                }
            }
            const StatusField* note = FieldNamed(bar, "Note");
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->toolTip(), kExact);
            const bool whole = note->fontMetrics().horizontalAdvance(kNote) <= note->contentsRect().width();
            if (width >= 1400 && !classroom) {
                EXPECT_TRUE(whole) << "room for the whole note";
            }
            if (width <= 796) {
                EXPECT_FALSE(whole) << "the note gives way";
            }
        }
    }
}

TEST(StatusLineTest, ScreenReadersReadEachFieldsNameAndValue) {
    QMainWindow window;
    RunStatusBar fields(*window.statusBar(), new QLabel(QStringLiteral("built-in digits, 11 patterns")));
    RunStatus status;
    status.RunStarted();
    fields.Show(status, kRunning);
    fields.ShowNote(kNote, kExact);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const struct {
        const char* name;
        QString value;
        QString description;
    } cases[] = {
        {"Run state", status.StateText(kRunning), status.StateText(kRunning)},
        {"Epoch", status.EpochText(kRunning), status.EpochText(kRunning)},
        {"Row", status.RowText(kRunning), status.RowText(kRunning)},
        {"Rows per second", status.RateText(kRunning), status.RateText(kRunning)},
        {"Note", kNote, kExact},
    };
    for (const auto& c : cases) {
        StatusField* field = FieldNamed(*window.statusBar(), c.name);
        ASSERT_NE(field, nullptr) << c.name;
        ASSERT_FALSE(c.value.isEmpty()) << c.name;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Name), QLatin1String(c.name));
        EXPECT_EQ(accessible->text(QAccessible::Value), c.value) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Description), c.description) << c.name;
    }
}

}  // namespace
