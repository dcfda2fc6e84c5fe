#pragma once
// Quarsel's icons, drawn rather than shipped: the program icon (a database drum with a
// compacting arrow) and the support form's own icon.
#include <QIcon>

namespace quarsel {

QIcon ProgramIcon();
QIcon SupportIcon();

} // namespace quarsel
