#pragma once

// Files as the window names them: a failed save or read (core/files/file_failure.h) in the
// user's language, and a path from a file dialog as the system's file functions take it.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <optional>

#include "core/files/file_failure.h"

// "No space left on device", "Not a regular file", translated.
QString FileFailureText(const files::FileFailure& failure);
// The path in the file system's encoding, as QFile would open it.
std::filesystem::path SystemPath(const QString& path);
// Saves a whole document through files::FileSave; why it failed, translated, if it did.
std::optional<QString> SaveBytes(const QString& path, const QByteArray& bytes);
