#include "ui/common/file_failure_text.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <string_view>

#include "core/files/file_save.h"

namespace {

// The context of this file's texts, as the translation tools see it.
class FileFailureTexts {
    Q_DECLARE_TR_FUNCTIONS(FileFailure)

public:
    // Reasons a save or read commonly meets that qt_error_string leaves untranslated (it
    // translates only a few, "No space left on device" and "Permission denied" among them).
    static QString Reason(int error) {
        switch (error) {
        case EROFS:
            return tr("Read-only file system");
        case EFBIG:
            return tr("File too large");
        case EDQUOT:
            return tr("Disk quota exceeded");
        case ENAMETOOLONG:
            return tr("File name too long");
        case ENOTDIR:
            return tr("Not a directory");
        case EISDIR:
            return tr("Is a directory");
        case ELOOP:
            return tr("Too many levels of symbolic links");
        case EIO:
            return tr("Input/output error");
        case EPERM:
            return tr("Operation not permitted");
        default:
            return qt_error_string(error);
        }
    }
    static QString NotRegular() { return tr("Not a regular file"); }
};

}  // namespace

QString FileFailureText(const files::FileFailure& failure) {
    if (failure.kind == files::FileFailure::Kind::NotRegularFile) return FileFailureTexts::NotRegular();
    return FileFailureTexts::Reason(failure.error);
}

std::filesystem::path SystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::optional<QString> SaveBytes(const QString& path, const QByteArray& bytes) {
    const auto failure = files::SaveFile(SystemPath(path), std::string_view(bytes.constData(), bytes.size()));
    if (!failure) return std::nullopt;
    return FileFailureText(*failure);
}
