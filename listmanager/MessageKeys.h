#pragma once
// Every MESSAGE key each program shows, in one place, so that a test can check them against
// both language files. The handler that shows a message gives its order, joints, caption and
// icon; this list only names the keys.
#include <QStringList>

const QStringList& ListManagerMessageKeys();
const QStringList& PlayerMessageKeys();
