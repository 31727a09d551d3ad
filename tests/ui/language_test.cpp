// The window's language: chosen on the command line, built-in translations installed.

#include "ui/language.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Looks the text up in the "TForm1" context. Qt returns the source text itself when no installed
// translation has it, which is how Korean and unknown languages are recognised below.
QString Translated(const char* korean) {
    return QCoreApplication::translate("TForm1", korean);
}

class LanguageTest : public testing::Test {
protected:
    // Translations belong to the application object, which outlives each test, so the default
    // language is put back.
    void TearDown() override { InstallLanguage(*QCoreApplication::instance(), DefaultLanguage()); }
};

TEST_F(LanguageTest, ChosenOnlyByTheLanguageOption) {
    struct Case {
        QStringList arguments;
        const char* language;
    };
    // The option may stand anywhere after the program's name and takes its value as the next
    // argument or after an equals sign.
    const std::vector<Case> cases = {
        {{"deltapad"}, "ko"},
        {{"deltapad", "--language", "en"}, "en"},
        {{"deltapad", "--language=en"}, "en"},
        {{"deltapad", "--patterns", "set.txt", "--language", "ko"}, "ko"},
        {{"deltapad", "--language", "en", "--patterns", "set.txt"}, "en"},
        {{"deltapad", "--language"}, "ko"},  // no value: the default
        {{"--language", "en"}, "ko"},        // the program's name is not an option
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageFromArguments(c.arguments), QString::fromLatin1(c.language)) << c.arguments.join(' ').toStdString();
    }
}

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
    // English was installed twice, so a leftover translator from the first time would still give
    // English texts here.
    ASSERT_TRUE(InstallLanguage(application, QStringLiteral("ko")));
    for (const auto& [korean, english] : texts) EXPECT_EQ(Translated(korean), QString::fromUtf8(korean)) << english;
}

TEST_F(LanguageTest, UnknownLanguageIsRefusedAndLeavesTheSourceTexts) {
    QCoreApplication& application = *QCoreApplication::instance();
    // English goes in first, so the check below proves that a refused language also removes the
    // previous translation instead of leaving it active.
    ASSERT_TRUE(InstallLanguage(application, QStringLiteral("en")));
    EXPECT_FALSE(InstallLanguage(application, QStringLiteral("xx")));
    EXPECT_EQ(Translated("학습 하기"), QStringLiteral("학습 하기"));
}

}  // namespace
