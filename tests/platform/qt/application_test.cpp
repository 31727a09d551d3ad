#include "platform/qt/application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/exceptions.h"

namespace {

using platform::Application;

QString Shown(const std::exception_ptr& error) {
    QString shown = QStringLiteral("<nothing>");
    Application::SetExceptionDisplay([&](const QString& message) { shown = message; });
    Application::ShowException(error);
    return shown;
}

TEST(ApplicationTest, ShowsPlatformErrorsWithTheirMessageAndAnythingElseWithAnEmptyOne) {
    EXPECT_EQ(Shown(std::make_exception_ptr(platform::Exception("plain"))), "plain");
    EXPECT_EQ(Shown(std::make_exception_ptr(platform::EConvertError("'x' is not a valid floating point value"))),
              "'x' is not a valid floating point value");
    EXPECT_EQ(Shown(std::make_exception_ptr(platform::EThread("Thread creation error: busy"))),
              "Thread creation error: busy");
    EXPECT_EQ(Shown(std::make_exception_ptr(std::runtime_error("not ours"))), "");
    EXPECT_EQ(Shown(std::make_exception_ptr(42)), "");
}

TEST(ApplicationTest, ErrorEscapingAnEventHandlerIsShownAndTheLoopGoesOn) {
    QString shown;
    Application::SetExceptionDisplay([&](const QString& message) { shown = message; });
    QObject receiver;
    bool ranAfter = false;
    QMetaObject::invokeMethod(&receiver, [] { throw platform::Exception("from a handler"); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&receiver, [&] { ranAfter = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, "from a handler");
    EXPECT_TRUE(ranAfter);
}

}  // namespace
