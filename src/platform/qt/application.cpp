#include "platform/qt/application.h"

#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <new>

#include "platform/exceptions.h"
#include "platform/qt/plain_text.h"
#include "platform/qt/qt_message_pump.h"
#include "platform/worker_thread.h"

namespace platform {
namespace {

// The message quotes edit boxes and files: shown as it is.
void ShowInMessageBox(const QString& message) {
    ShowPlainMessage(nullptr, QMessageBox::Critical, QApplication::applicationName(), message);
}

Application::ExceptionDisplay& Display() {
    static Application::ExceptionDisplay display = ShowInMessageBox;
    return display;
}

// The window's fonts come from another desktop; these stand in for them with the same kind of
// face (Korean gothic for the Korean ones, a plain sans serif for the rest).
void SubstituteFonts() {
    const QStringList koreanGothic = {"NanumGothic", "NanumBarunGothic", "Noto Sans CJK KR", "UnDotum"};
    QFont::insertSubstitutions(QStringLiteral("굴림"), koreanGothic);
    QFont::insertSubstitutions(QStringLiteral("돋움"), koreanGothic);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {"DejaVu Sans", "Liberation Sans", "NanumGothic"});
}

// Drawn from the built-in SVG at the usual icon sizes; QSvgRenderer does not depend on an image
// format plugin being installed.
QIcon ProgramIcon() {
    QSvgRenderer renderer(QStringLiteral(":/deltapad/deltapad.svg"));
    QIcon icon;
    if (!renderer.isValid()) return icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), pump_(new QtMessagePump(this)) {
    setApplicationName(QStringLiteral("deltapad"));
    setOrganizationName(QStringLiteral("deltapad"));
    // Lets Wayland desktops match the window to its launcher. No display name is set: it would be
    // appended to every window title, and the title stays "Form1".
    setDesktopFileName(QStringLiteral("deltapad"));
    setWindowIcon(ProgramIcon());
    SubstituteFonts();
    // Errors of worker threads, or met while deleting one, are shown on a later turn of the
    // event loop: never from the worker thread, nor from within the destructor that met them.
    WorkerThread::SetErrorSink([this](std::exception_ptr error) {
        QMetaObject::invokeMethod(this, [error] { ShowException(error); }, Qt::QueuedConnection);
    });
}

Application::~Application() {
    WorkerThread::SetErrorSink(nullptr);
    delete pump_;
}

QtMessagePump* Application::MessagePump() {
    auto* application = dynamic_cast<Application*>(QCoreApplication::instance());
    return application ? application->pump_ : nullptr;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void Application::ShowException(const std::exception_ptr& error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const core::Exception& exception) {
        message = QString::fromStdString(exception.Message());
    } catch (const std::bad_alloc&) {
        message = QStringLiteral("out of memory");
    } catch (const std::exception& exception) {
        message = QString::fromUtf8(exception.what());
    } catch (...) {
    }
    Display()(message);
}

void Application::SetExceptionDisplay(ExceptionDisplay display) {
    Display() = display ? std::move(display) : ShowInMessageBox;
}

}  // namespace platform
