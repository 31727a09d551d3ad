// The window's language: chosen on the command line, built-in translations installed.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <memory>

#include <gtest/gtest.h>

#include <vector>

#include "support/save_dialogs.h"
#include "support/source_texts.h"
#include "ui/frame/language.h"
#include "ui/frame/main_window.h"
#include "ui/frame/pattern_set_actions.h"
#include "ui/frame/tform1.h"
#include "ui/views/explain_step_view.h"
#include "ui/views/rate_view.h"
#include "ui/views/weight_map.h"

namespace {

QString Translated(const char* korean) {
    return QCoreApplication::translate("TForm1", korean);
}

class LanguageTest : public testing::Test {
protected:
    void TearDown() override { RestoreSourceTexts(); }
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

namespace {

// The Latin words a Korean window may show: names, units and the form's own fixed texts.
bool AllowedInKorean(const QString& word) {
    static const QStringList allowed = {
        // Names of formats, numbers and keys.
        "TSS", "CSV", "PNG", "SVG", "JSON", "INF", "NAN", "E", "F", "Ctrl", "Shift", "Alt", "Esc", "Escape", "Space",
        "Tab", "Enter", "PgUp", "PgDown", "Page", "Up", "Down", "Home", "End", "Del", "Ins", "Backspace", "Return",
        "Left", "Right", "deltapad", "txt",
        // The English language's own name, in the language menu.
        "English", "csv", "png", "svg", "json", "max",
        // The form's fixed captions and the grid's header.
        "Form", "Label", "Panel", "RunGrid", "Ep", "Pat", "Output", "Error", "Value"};
    // A single letter: a menu's accelerator key "(&F)", or a variable such as w or x.
    return word.size() == 1 || allowed.contains(word);
}

// The words of a text as it reads, without the tags of a rich text.
QStringList LatinWords(const QString& text) {
    QStringList words;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    const QString shown = QString(text).remove(tag);
    for (auto match = latin.globalMatch(shown); match.hasNext();) words << match.next().captured();
    return words;
}

// Every text of the window with both panels open after a run, a row explained and the pad tested.
QStringList TextsAfterARun(MainWindow& window) {
    window.show();
    window.RateDock()->show();
    window.ExplainDock()->show();
    window.Form().Edit1->setText(QStringLiteral("3"));
    window.Form().Edit2->setText(QStringLiteral("0.25"));
    window.Form().Button1->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Form().Button2->isEnabled() && !window.Rates().Busy(); }));
    window.Form().RunGrid->SetCurrentCell(5, 4);
    window.Form().Button2->click();
    QTest::qWait(100);
    QStringList texts = VisibleTexts(window);
    for (auto* action : window.findChildren<QAction*>()) texts << action->statusTip() << action->iconText();
    for (auto* box : window.findChildren<QComboBox*>()) {
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    }
    texts << window.Explanation().PlainText();
    // The dialogs of the menus: each one's texts, then closed.
    const auto readAndClose = [&texts](QWidget* dialog) {
        texts << VisibleTexts(*dialog);
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) texts << box->text();
        dialog->close();
    };
    save_dialogs::WithDialogs({readAndClose}, [&] { window.Patterns().EditAction()->trigger(); });
    save_dialogs::WithDialogs({readAndClose}, [&] { window.Patterns().OpenAction()->trigger(); });
    save_dialogs::WithDialogs({readAndClose}, [&] { window.SaveCsvAction()->trigger(); });
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QCoreApplication::translate("MainWindow", "&About deltapad")) {
            save_dialogs::WithDialogs({readAndClose}, [action] { action->trigger(); });
        }
    }
    return texts;
}

TEST_F(LanguageTest, TheKoreanWindowShowsNoLatinWordButNames) {
    ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), QStringLiteral("ko")));
    MainWindow korean;
    QSet<QString> seen;
    for (const QString& text : TextsAfterARun(korean)) {
        for (const QString& word : LatinWords(text)) {
            if (!AllowedInKorean(word) && !seen.contains(text)) {
                seen.insert(text);
                ADD_FAILURE() << "Latin in the Korean window: " << text.toStdString();
            }
        }
    }
    EXPECT_EQ(korean.Form().Button1->text(), QStringLiteral("학습 하기"));
}

TEST_F(LanguageTest, TheEnglishWindowShowsNoHangulAfterARun) {
    ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), QStringLiteral("en")));
    MainWindow english;
    for (const QString& text : TextsAfterARun(english)) EXPECT_FALSE(HasHangul(text)) << text.toStdString();
}

// The choice made in the program is kept for the next start; nothing chosen, or a language
// without texts, starts in Korean.
TEST_F(LanguageTest, TheChosenLanguageIsKeptInTheSettings) {
    QTemporaryDir directory;
    QSettings settings(directory.filePath(QStringLiteral("deltapad.ini")), QSettings::IniFormat);
    EXPECT_EQ(ChosenLanguage(settings), "ko");
    ChooseLanguage(settings, QStringLiteral("en"));
    EXPECT_EQ(ChosenLanguage(settings), "en");
    ChooseLanguage(settings, QStringLiteral("xx"));
    EXPECT_EQ(ChosenLanguage(settings), "ko");
    EXPECT_EQ(Languages(), QStringList({"ko", "en"}));
}

}  // namespace

namespace {

// English captions longer than the Korean ones keep a readable size, show whole, and overlap
// no other control.
TEST_F(LanguageTest, EnglishCaptionsStayReadableAndWhole) {
    ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), QStringLiteral("en")));
    MainWindow english;
    english.show();
    QCoreApplication::processEvents();
    TForm1& form = english.Form();
    const std::vector<QWidget*> captions = {form.Label2, form.Label3, form.Label4, form.Label5, form.Button1,
                                            form.Button2};
    for (QWidget* caption : captions) {
        const QString text = caption == form.Button1 || caption == form.Button2
                                 ? static_cast<QAbstractButton*>(caption)->text()
                                 : static_cast<QLabel*>(caption)->text();
        EXPECT_GE(caption->font().pixelSize(), 13) << text.toStdString();
        const QRect needed = QFontMetrics(caption->font())
                                 .boundingRect(QRect(0, 0, caption->width(), 1000), Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), caption->width()) << text.toStdString();
        // A caption on one line keeps its box's height, as the Korean ones do; two lines need theirs.
        if (auto* label = qobject_cast<QLabel*>(caption); label && label->wordWrap()) {
            EXPECT_LE(needed.height(), caption->height()) << text.toStdString();
        }
    }
    const std::vector<QWidget*> left = {form.Button1, form.Label4, form.Edit1, form.Label5, form.Edit2,
                                        form.Button2, form.Label2, form.Label3, form.Label6, form.WeightMap1};
    for (std::size_t i = 0; i < left.size(); ++i) {
        for (std::size_t j = i + 1; j < left.size(); ++j) {
            EXPECT_FALSE(left[i]->geometry().intersects(left[j]->geometry()))
                << left[i]->objectName().toStdString() << " and " << left[j]->objectName().toStdString();
        }
    }
}

}  // namespace

namespace {

// Help > User guide opens the teacher's guide of the interface's language.
TEST_F(LanguageTest, TheUserGuideOpensInTheInterfacesLanguage) {
    for (const char* language : {"ko", "en"}) {
        ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), QString::fromLatin1(language)));
        MainWindow window;
        QAction* guide = nullptr;
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->shortcut() == QKeySequence(QKeySequence::HelpContents)) guide = action;
        }
        ASSERT_NE(guide, nullptr);
        guide->trigger();
        auto* browser = window.findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        const QString text = browser->toPlainText();
        if (QLatin1String(language) == QLatin1String("ko")) {
            EXPECT_TRUE(browser->source().toString().endsWith(QLatin1String("user-guide.ko.md")));
            EXPECT_TRUE(HasHangul(text.left(200))) << text.left(200).toStdString();
        } else {
            EXPECT_TRUE(browser->source().toString().endsWith(QLatin1String("/user-guide.md")));
        }
        EXPECT_FALSE(text.contains(QLatin1String("scripts/setup"))) << "the developers' steps stay in the README";
    }
}

}  // namespace
