#include "MdbCommand.h"
#include "Registry.h"

namespace quarsel {

QString ReadMdbCommand()
{
    Registry registry(RegistryRoot::HKEY_CURRENT_USER);
    // Opened for full access, as the tool always did, but never created.
    if (!registry.OpenKey(::kExtensionsKey, false))
        return QString();
    return registry.ReadString(kMdbValue).value_or(QString());
}

} // namespace quarsel
