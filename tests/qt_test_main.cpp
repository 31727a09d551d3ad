#include <gtest/gtest.h>

#include "platform/qt/application.h"

// Widgets need the application object before any test creates one; it is the program's own,
// so that errors escaping handlers and the engine's messages are handled as in the program.
int main(int argc, char** argv) {
    // Tests run without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
