#include <cstdio>
#include <exception>
#include <memory>

#include "platform/qt/application.h"
#include "ui/main_window.h"
#include "ui/tform1.h"

int main(int argc, char* argv[]) {
    std::unique_ptr<platform::Application> application;
    try {
        application = std::make_unique<platform::Application>(argc, argv);
        MainWindow window;
        Form1 = &window.Form();
        window.show();
        platform::Application::exec();
        Form1 = nullptr;
    } catch (...) {
        Form1 = nullptr;
        if (application) {
            platform::Application::ShowException(std::current_exception());
        } else {
            std::fputs("deltapad: the application could not be initialised\n", stderr);
        }
    }
    return 0;
}
