// Entry point of every test program: a QApplication exists before any test runs, so that
// widgets, timers and the event loop work as in the programs.
#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
