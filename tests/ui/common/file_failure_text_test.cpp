/*
 * Checks the words shown for a file failure against fixed English texts and the core's own
 * reasons, then against Qt's translation once Korean is installed, and last the bytes of a path
 * made from a QString.
 */
#include "ui/common/file_failure_text.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cerrno>

#include "support/source_texts.h"
#include "ui/frame/language.h"

namespace {

using files::FileFailure;

TEST(FileFailureTextTest, SaysWhatTheSystemSays) {
    const struct {
        FileFailure failure;
        const char* text;
    } cases[] = {
        {FileFailure::FromErrno(ENOSPC), "No space left on device"},
        {FileFailure::FromErrno(EACCES), "Permission denied"},
        {FileFailure::FromErrno(ENOENT), "No such file or directory"},
        {FileFailure::FromErrno(EROFS), "Read-only file system"},
        {FileFailure::FromErrno(EFBIG), "File too large"},
        {FileFailure::FromErrno(EDQUOT), "Disk quota exceeded"},
        {FileFailure::FromErrno(ENAMETOOLONG), "File name too long"},
        {FileFailure::NotRegular(), "Not a regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileFailureText(c.failure).toStdString(), c.text);
        // The window's words are the core's, so that messages read the same in both.
        EXPECT_EQ(c.failure.Reason(), c.text);
    }
}

class FileFailureKoreanTest : public testing::Test {
protected:
    // Runs after a failed assertion or a skip too, so that the installed language does not stay
    // for tests that compare English words.
    void TearDown() override { RestoreSourceTexts(); }
};

TEST_F(FileFailureKoreanTest, ReasonsQtTranslatesComeInQtsWords) {
    ASSERT_TRUE(InstallLanguage(*QCoreApplication::instance(), QStringLiteral("ko")));
    // translate() returns its source text when it finds no translation, so an unchanged text means
    // there is nothing to compare with.
    const QString qtsWords = QCoreApplication::translate("QIODevice", "No space left on device");
    if (qtsWords == QStringLiteral("No space left on device")) GTEST_SKIP() << "Qt's Korean translation is not installed";
    EXPECT_EQ(FileFailureText(FileFailure::FromErrno(ENOSPC)), qtsWords);
}

TEST(FileFailureTextTest, PathsAreTheSystemsBytes) {
    const QString name = QStringLiteral("/tmp/패턴 1.txt");
    // Each Korean syllable is three bytes of UTF-8. The space after \xB4 also ends that escape,
    // which a following digit would continue.
    EXPECT_EQ(SystemPath(name).string(), "/tmp/\xED\x8C\xA8\xED\x84\xB4 1.txt");
}

}  // namespace
