#include "runtime/DataObjects.h"

#include "runtime/NumberText.h"

#include <limits>
#include <string>
#include <unordered_map>

namespace kesto {

namespace {

// Handles are handed out in increasing order and not reused until the counter
// wraps, so a value that outlives its object finds nothing rather than a
// newer object.
struct HandleTable {
    std::unordered_map<std::int32_t, TDataObject*> objects;
    std::int32_t last = 0;

    std::int32_t Register(TDataObject* object)
    {
        do {
            last = last == std::numeric_limits<std::int32_t>::max() ? 1 : last + 1;
        } while (objects.contains(last));
        objects.emplace(last, object);
        return last;
    }
};

HandleTable& Handles()
{
    // Never destroyed: objects with static storage may unregister after the
    // table would otherwise be gone.
    static HandleTable* table = new HandleTable;
    return *table;
}

} // namespace

TDataObject::~TDataObject()
{
    if (m_handle != 0)
        Handles().objects.erase(m_handle);
}

std::int32_t TDataObject::Handle()
{
    if (m_handle == 0)
        m_handle = Handles().Register(this);
    return m_handle;
}

TDataObject* ObjectFromHandle(std::int32_t handle) noexcept
{
    if (handle == 0)
        return nullptr;
    auto& objects = Handles().objects;
    auto found = objects.find(handle);
    return found == objects.end() ? nullptr : found->second;
}

RefString TypeInfoText(const TTypeDescriptor& descriptor)
{
    const TTypeInfo* info = descriptor.Info;
    if (!info)
        return {};
    std::string_view name = info->Name.view();
    if (name.size() == 1 && name[0] == '\0')
        return {};
    return RefString::Join({ "Name: \"", name, "\", Count: ", TNumberText(info->Count).view() });
}

} // namespace kesto
