#include <gmock/gmock.h>

#include "platform/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    // Windows made by a test never reach the screen of whoever runs it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const Application application(argc, argv, "tests");
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
