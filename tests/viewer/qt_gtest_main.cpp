// Runs GoogleTest suites that need a QApplication; the platform comes from QT_QPA_PLATFORM.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // listing the tests needs no display
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
