// Runs GoogleTest suites that need a QApplication; the platform comes from QT_QPA_PLATFORM.
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // listing the tests needs no display
    }
    // Qt keeps settings of its own (the file dialog's history) in the user's configuration folder:
    // a test run keeps them in a home of its own in the build folder.
    QDir().mkpath(VIEWER_TEST_HOME "/.config");
    qputenv("HOME", VIEWER_TEST_HOME);
    qputenv("XDG_CONFIG_HOME", VIEWER_TEST_HOME "/.config");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
