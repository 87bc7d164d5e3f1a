#include "platform/win/Icons.h"

#include "platform/qt/QtSupport.h"

#include <QFile>
#include <QIcon>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace kesto::win {
namespace {

struct IconStore {
    std::map<std::string, HICON> byName;
    std::vector<QIcon> icons; // handle n is icons[n - 1]
};

IconStore& Icons()
{
    static auto* store = new IconStore();
    return *store;
}

} // namespace

HICON LoadIconA(HINSTANCE instance, const char* name)
{
    if (instance != HInstance || !name || !*name)
        return 0;
    IconStore& store = Icons();
    auto known = store.byName.find(name);
    if (known != store.byName.end())
        return known->second;
    const QString base = QStringLiteral(":/icons/") + QString::fromUtf8(name);
    const QString path = base + QStringLiteral(".png");
    if (!QFile::exists(path))
        return 0;
    // The double-size drawing goes in whatever the scale is now, so a window that moves
    // to a denser screen later still finds it.
    QIcon icon(path);
    const QString doubleSize = base + QStringLiteral("@2x.png");
    if (QFile::exists(doubleSize))
        icon.addFile(doubleSize);
    store.icons.push_back(icon);
    const HICON handle = store.icons.size();
    store.byName.emplace(name, handle);
    return handle;
}

HICON AddIcon(const QIcon& icon)
{
    if (icon.isNull())
        return 0;
    IconStore& store = Icons();
    store.icons.push_back(icon);
    return store.icons.size();
}

QIcon IconOf(std::uintptr_t icon)
{
    const IconStore& store = Icons();
    if (icon == 0 || icon > store.icons.size())
        return {};
    return store.icons[icon - 1];
}

} // namespace kesto::win
