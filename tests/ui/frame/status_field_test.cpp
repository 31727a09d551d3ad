#include "ui/frame/status_field.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct LayoutRequestCounter : QObject {
    int requests = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++requests;
        return false;
    }
};

int TextWidth(const StatusField& field, const QString& text) {
    const QMargins margins = field.contentsMargins();
    return field.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right();
}

// A field grows to fit each longer text and never shrinks, and a text that fits changes nothing
// of the window's layout: a run at a slow pace sets it on every row.
TEST(StatusFieldTest, GrowsToFitAndLeavesTheLayoutAloneOtherwise) {
    QMainWindow window;
    auto* field = new StatusField(QStringLiteral("Row"), &window);
    window.statusBar()->addWidget(field);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Row"));

    field->ShowText(QStringLiteral("row 9"));
    QCoreApplication::processEvents();  // growing lays the bar out again over two turns
    QCoreApplication::processEvents();
    const int narrow = field->width();
    EXPECT_GE(narrow, TextWidth(*field, QStringLiteral("row 9")));

    LayoutRequestCounter counter;
    window.statusBar()->installEventFilter(&counter);
    window.installEventFilter(&counter);
    for (const char* text : {"row 8", "row 1", "", "row"}) {
        field->ShowText(QString::fromLatin1(text));
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text(), QString::fromLatin1(text));
        EXPECT_EQ(field->width(), narrow) << text;
        EXPECT_EQ(counter.requests, 0) << text;
    }
    EXPECT_EQ(counter.requests, 0);

    field->ShowText(QStringLiteral("row 123456 of the run"));
    QCoreApplication::processEvents();
    EXPECT_GE(field->width(), TextWidth(*field, QStringLiteral("row 123456 of the run")));
    EXPECT_GT(field->width(), narrow);
}

}  // namespace
