// The build assembles one program folder beside the executables.
#include <QDir>
#include <gtest/gtest.h>

TEST(ProgramFolder, Exists)
{
    EXPECT_TRUE(QDir(TEST_PROGRAM_DIR).exists());
}
