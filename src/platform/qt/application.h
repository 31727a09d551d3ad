#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace platform {

class QtMessagePump;

// The application object: the event loop, the delivery of the main thread's window messages,
// and the one place where an error that escapes an event handler is shown; the program then
// goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The delivery of the main thread's window messages; null without an Application.
    static QtMessagePump* MessagePump();

    // Shows an error as the user sees it: a platform Exception with its message, an allocation
    // failure as "out of memory", another standard exception with its what() text, anything
    // else with an empty message.
    static void ShowException(const std::exception_ptr& error);
    // Where ShowException puts the text; a message box unless replaced (tests record it), and
    // again once an empty display is set.
    using ExceptionDisplay = std::function<void(const QString& message)>;
    static void SetExceptionDisplay(ExceptionDisplay display);

private:
    QtMessagePump* pump_;
};

}  // namespace platform
