#pragma once

// Drives the dialogs of a save: the file dialog (Qt's own under the offscreen platform), the
// questions after it and any dialog before it.

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace save_dialogs {

using Handler = std::function<void(QWidget*)>;

// Runs action while each modal dialog it opens in turn is handed to the next of handlers. A
// dialog is marked once handled: the next one may be built at the same address.
inline void WithDialogs(const std::vector<Handler>& handlers, const std::function<void()>& action) {
    std::size_t next = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || next == handlers.size() || dialog->property("handled").toBool()) return;
        dialog->setProperty("handled", true);
        handlers[next++](dialog);
    });
    poll.start(10);
    action();
    EXPECT_EQ(next, handlers.size()) << "dialogs handled";
}

// Types path in a file dialog, after choosing nameFilter when one is given, and accepts.
inline Handler TypeFileName(const QString& path, const QString& nameFilter = {}) {
    return [path, nameFilter](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr) << dialog->metaObject()->className();
        if (!nameFilter.isEmpty()) files->selectNameFilter(nameFilter);
        // The folder, then the name typed into the dialog's name box: selectFile alone leaves the
        // box as it was when the folder's listing has not been read yet.
        files->setDirectory(QFileInfo(path).absolutePath());
        auto* nameBox = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr);
        nameBox->setText(QFileInfo(path).fileName());
        // QFileDialog::accept is protected; through QDialog it is the same virtual call.
        static_cast<QDialog*>(files)->accept();
    };
}

inline Handler CancelFileDialog() {
    return [](QWidget* dialog) { dialog->close(); };
}

// Answers a message box by its button; question is set to its text.
inline Handler Answer(QMessageBox::StandardButton button, QString* question = nullptr) {
    return [button, question](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr) << dialog->metaObject()->className();
        if (question != nullptr) *question = box->text();
        box->button(button)->click();
    };
}

}  // namespace save_dialogs
