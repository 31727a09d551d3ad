/*
 * Gives each test a shown main window, drives it through its own edits and button, and collects
 * error texts that are checked once the window is gone.
 */
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/qt/application.h"
#include "ui/frame/main_window.h"
#include "ui/frame/tform1.h"

// A shown main window for each test; an error the window would show in a message box fails the
// test instead.
class MainWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        // Set before the window is built, so errors from its construction are collected too.
        platform::Application::SetExceptionDisplay([this](const QString& message) { shownErrors.push_back(message); });
        window = std::make_unique<MainWindow>();
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Destroyed before the check, so that errors raised while closing still count.
        window.reset();
        QCoreApplication::processEvents();
        // The streamed part is evaluated only on failure, so front() is not reached with an empty
        // list.
        EXPECT_TRUE(shownErrors.empty()) << shownErrors.front().toStdString();
    }

    TForm1& Form() const { return window->Form(); }
    void StartRun(const char* epochs, const char* rate) {
        Form().Edit1->setText(QString::fromLatin1(epochs));
        Form().Edit2->setText(QString::fromLatin1(rate));
        QTest::mouseClick(Form().Button1, Qt::LeftButton);
    }

    std::unique_ptr<MainWindow> window;
    std::vector<QString> shownErrors;
};
