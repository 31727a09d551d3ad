/*
 * Checks that an exception becomes a text for the user wherever it arises: passed in directly,
 * thrown by a queued handler, or thrown by a worker thread's body. A display callback installed by
 * the test stores the text. Where the event loop matters it is turned by hand, to see that a
 * handler queued after the failing one still runs and that a worker's error arrives on the loop.
 */
#include "platform/qt/application.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>

#include "platform/exceptions.h"
#include "platform/worker_thread.h"

namespace {

using platform::Application;

QString Shown(const std::exception_ptr& error) {
    // Tells a display that was never called from one called with an empty text, as for a thrown
    // int.
    QString shown = QStringLiteral("<nothing>");
    Application::SetExceptionDisplay([&](const QString& message) { shown = message; });
    Application::ShowException(error);
    return shown;
}

TEST(ApplicationTest, ShowsPlatformAndStandardErrorsWithTheirTextAndAnythingElseWithAnEmptyOne) {
    EXPECT_EQ(Shown(std::make_exception_ptr(core::Exception("plain"))), "plain");
    EXPECT_EQ(Shown(std::make_exception_ptr(core::EConvertError("'x' is not a valid floating point value"))),
              "'x' is not a valid floating point value");
    EXPECT_EQ(Shown(std::make_exception_ptr(platform::EThread("Thread creation error: busy"))),
              "Thread creation error: busy");
    EXPECT_EQ(Shown(std::make_exception_ptr(std::runtime_error("not ours"))), "not ours");
    EXPECT_EQ(Shown(std::make_exception_ptr(std::bad_alloc())), "out of memory");
    // Derives from bad_alloc, hence the same text.
    EXPECT_EQ(Shown(std::make_exception_ptr(std::bad_array_new_length())), "out of memory");
    EXPECT_EQ(Shown(std::make_exception_ptr(std::length_error("vector::_M_default_append"))),
              "vector::_M_default_append");
    EXPECT_EQ(Shown(std::make_exception_ptr(42)), "");
}

TEST(ApplicationTest, ErrorEscapingAnEventHandlerIsShownAndTheLoopGoesOn) {
    QString shown;
    Application::SetExceptionDisplay([&](const QString& message) { shown = message; });
    QObject receiver;
    bool ranAfter = false;
    // Queued, so the throw happens inside processEvents below and not in this call.
    QMetaObject::invokeMethod(&receiver, [] { throw core::Exception("from a handler"); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&receiver, [&] { ranAfter = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, "from a handler");
    EXPECT_TRUE(ranAfter);
}

TEST(ApplicationTest, AllocationFailureInAHandlerIsShownAndTheLoopGoesOn) {
    QString shown;
    Application::SetExceptionDisplay([&](const QString& message) { shown = message; });
    QObject receiver;
    bool ranAfter = false;
    QMetaObject::invokeMethod(&receiver, [] { throw std::bad_alloc(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&receiver, [&] { ranAfter = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, "out of memory");
    EXPECT_TRUE(ranAfter);
}

class ThrowingThread : public platform::WorkerThread {
public:
    // Ends the thread here, while this class's Execute still exists; in the base destructor the
    // override would already be gone.
    ~ThrowingThread() override { StopAndWait(); }

protected:
    void Execute() override { throw std::runtime_error("thread body failed"); }
};

TEST(ApplicationTest, WorkerThreadErrorIsShownOnTheEventLoop) {
    QString shown = QStringLiteral("<nothing>");
    Application::SetExceptionDisplay([&](const QString& message) { shown = message; });
    {
        // The inner scope destroys the thread object before the loop turns, so the error must be
        // able to outlive the thread that raised it.
        ThrowingThread thread;
        thread.Resume();
        thread.WaitFor();
    }
    EXPECT_EQ(shown, "<nothing>");  // not from the worker thread itself
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, "thread body failed");
}

}  // namespace
