#pragma once
// A folder that nobody may write while the object lives, as on read-only media or in a
// program folder that the user may only read: the folder is bound onto itself read-only in a
// mount namespace of the test's own, which the processes it starts share. It needs the right
// to mount, which root has (the tests run as root in CI); a test without it is skipped.
#include <QByteArray>
#include <QString>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// In a test: skips it when the folder could not be made read-only.
#define REQUIRE_READ_ONLY(folder)                                                                  \
    if (!(folder).mounted())                                                                       \
    GTEST_SKIP() << "a read-only folder needs the right to mount (run as root)"
