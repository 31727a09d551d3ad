// The window's language: chosen on the command line, built-in translations installed.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <memory>

#include <gtest/gtest.h>

#include <vector>

#include "ui/frame/language.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tform1.h"

namespace {

QString Translated(const char* korean) {
    return QCoreApplication::translate("TForm1", korean);
}

class LanguageTest : public testing::Test {
protected:
    void TearDown() override { InstallLanguage(*QCoreApplication::instance(), DefaultLanguage()); }
};

TEST_F(LanguageTest, EnglishTranslatesTheWindowsTextsAndKoreanRestoresThem) {
    QCoreApplication& application = *QCoreApplication::instance();
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"학습 하기", "Train"},
        {"반복횟수", "Number of epochs"},
        {"학습가중치", "Learning rate"},
        {"인식 테스트", "Recognition test"},
        {"결과값", "Result"},
        {"미실시", "Not run"},
        {"여기에 인식코자 하는 비트맵을 그리세요", "Draw the bitmap to recognise here"},
    };
    ASSERT_TRUE(InstallLanguage(application, QStringLiteral("en")));
    for (const auto& [korean, english] : texts) EXPECT_EQ(Translated(korean), QString::fromUtf8(english)) << english;
    EXPECT_EQ(Translated("TSS Value"), QStringLiteral("TSS Value")) << "English already";

    // Installing again replaces rather than stacks; Korean is the texts as written.
    ASSERT_TRUE(InstallLanguage(application, QStringLiteral("en")));
    ASSERT_TRUE(InstallLanguage(application, QStringLiteral("ko")));
    for (const auto& [korean, english] : texts) EXPECT_EQ(Translated(korean), QString::fromUtf8(korean)) << english;
}

TEST_F(LanguageTest, UnknownLanguageIsRefusedAndLeavesTheSourceTexts) {
    QCoreApplication& application = *QCoreApplication::instance();
    ASSERT_TRUE(InstallLanguage(application, QStringLiteral("en")));
    EXPECT_FALSE(InstallLanguage(application, QStringLiteral("xx")));
    EXPECT_EQ(Translated("학습 하기"), QStringLiteral("학습 하기"));
}

}  // namespace

namespace {

bool HasHangul(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F)) return true;
    }
    return false;
}

// Every text the window shows: captions, labels, menu and tool bar entries, tool tips and
// accessible names.
QStringList VisibleTexts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (auto* widget : window.findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* menu = qobject_cast<QMenu*>(widget)) texts << menu->title();
    }
    for (auto* action : window.findChildren<QAction*>()) texts << action->text() << action->toolTip();
    return texts;
}

TEST_F(LanguageTest, TheWholeWindowIsEnglishWithEnglishAndKoreanByDefault) {
    {
        MainWindow korean;
        EXPECT_EQ(korean.Form().Button1->text(), QStringLiteral("학습 하기"));
        EXPECT_EQ(korean.Form().Label4->text(), QStringLiteral("반복횟수"));
    }
    ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), QStringLiteral("en")));
    MainWindow english;
    english.show();
    QCoreApplication::processEvents();
    for (const QString& text : VisibleTexts(english)) EXPECT_FALSE(HasHangul(text)) << text.toStdString();
    EXPECT_EQ(english.Form().Button1->text(), "Train");
    EXPECT_EQ(english.Form().Label3->text(), "Not run");
    EXPECT_EQ(english.windowTitle(), "Form1");
}

}  // namespace
