/*
 * Asks for a file to save to and completes a name typed without an extension. GetSaveFileName runs
 * the dialog and passes its answer to SavePathFor, which takes a suffix from a filter through
 * FilterSuffix and adds it through WithDefaultSuffix. When the completed name is a different file
 * that already exists, the user is asked about it, and a No opens the dialog again with that
 * completed name.
 */
#include "ui/common/save_file_name.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

#include "platform/qt/plain_text.h"

namespace {

constexpr qsizetype kMaxExtensionLetters = 4;

// Compares with ASCII ranges because QChar::isLetter would also accept letters such as é.
bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool HasOwnExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden file's name, not an extension.
    if (dot <= 0) return false;
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    return !extension.isEmpty() && extension.size() <= kMaxExtensionLetters &&
           std::all_of(extension.begin(), extension.end(), IsAsciiLetter);
}

// No is the default button, so a hasty Enter replaces nothing, and any answer but Yes counts as
// No.
bool ConfirmReplace(QWidget* parent, const QString& caption, const QString& path) {
    const QString question =
        QCoreApplication::translate("SaveFileName", "\"%1\" already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    return platform::ShowPlainMessage(parent, QMessageBox::Question, caption, question,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

QString FilterSuffix(const QString& filter) {
    // Matches a single pattern alone in its parentheses: "(*.csv)" gives "csv", while "(*.png
    // *.jpg)" and "(*)" do not match and leave the capture empty.
    static const QRegularExpression singlePattern(QStringLiteral("\\(\\*\\.([\\w-]+)\\)"));
    return singlePattern.match(filter).captured(1);
}

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
    const QString fileName = QFileInfo(path).fileName();
    if (fileName.isEmpty() || suffix.isEmpty() || HasOwnExtension(fileName)) return path;
    // An extension longer than an own one's ("x.deltapad-lesson") is there already.
    if (fileName.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) return path;
    return fileName.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

QString SavePathFor(const QString& chosen, const QString& selectedFilter, const QString& filters) {
    QString suffix = FilterSuffix(selectedFilter);
    if (suffix.isEmpty()) suffix = FilterSuffix(filters.section(QStringLiteral(";;"), 0, 0));
    return WithDefaultSuffix(chosen, suffix);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName, const QString& filters) {
    QString name = suggestedName;
    // Kept outside the loop so that the dialog opens again with the file type chosen last.
    QString selectedFilter;
    for (;;) {
        const QString chosen = QFileDialog::getSaveFileName(parent, caption, name, filters, &selectedFilter);
        if (chosen.isEmpty()) return {};
        const QString path = SavePathFor(chosen, selectedFilter, filters);
        if (path == chosen || !QFileInfo::exists(path) || ConfirmReplace(parent, caption, path)) return path;
        name = path;
    }
}
