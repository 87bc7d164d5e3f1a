/*
 * Keeps icon lists in one table for the whole process, keyed by number, and wraps one such list in
 * a component. The free functions look the handle up on each call, so a zero or destroyed handle
 * finds nothing. TImageList owns the handle it holds: it creates the list when Handle is first
 * called, drops it when the size changes and destroys it at its own end.
 */
#include "platform/vcl/ImageList.h"

#include "platform/qt/QtSupport.h"

#include <QIcon>
#include <QPixmap>

#include <map>
#include <vector>

namespace kesto::win {
namespace {

struct TImages {
    int Width = 0;
    int Height = 0;
    std::vector<QIcon> Icons;
};

struct TImageStore {
    std::map<HIMAGELIST, TImages> Lists;
    // Starts at 1 because 0 means no list. Numbers only go up, so a stale handle does not reach a
    // newer list.
    HIMAGELIST Next = 1;
};

TImageStore& Store()
{
    // Never destroyed, like the icon store: the process may end inside the message loop.
    static auto* store = new TImageStore();
    return *store;
}

// The pointer survives other lists being added or erased, since map nodes do not move, but it dies
// with its own list.
TImages* Find(HIMAGELIST list)
{
    auto& lists = Store().Lists;
    auto it = lists.find(list);
    return it == lists.end() ? nullptr : &it->second;
}

} // namespace

HIMAGELIST ImageList_Create(int width, int height, std::uint32_t, int, int)
{
    if (width < 1 || height < 1)
        return 0;
    TImageStore& store = Store();
    const HIMAGELIST list = store.Next++;
    store.Lists.emplace(list, TImages { width, height, {} });
    return list;
}

bool ImageList_Destroy(HIMAGELIST list)
{
    return Store().Lists.erase(list) > 0;
}

int ImageList_AddIcon(HIMAGELIST list, HICON icon)
{
    TImages* images = Find(list);
    const QIcon source = IconOf(icon);
    if (!images || source.isNull())
        return -1;
    // The list holds its own size: the image is drawn at it once, whatever sizes the icon has.
    const QPixmap pixmap = source.pixmap(QSize(images->Width, images->Height));
    images->Icons.emplace_back(pixmap);
    // With two icons already held, the append makes the size 3 and 2 is returned.
    return static_cast<int>(images->Icons.size()) - 1;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    const TImages* images = Find(list);
    return images ? static_cast<int>(images->Icons.size()) : 0;
}

} // namespace kesto::win

namespace kesto::vcl {

TImageList::TImageList(TComponent* owner)
    : TComponent(owner)
{
}

TImageList::~TImageList()
{
    if (m_handle)
        win::ImageList_Destroy(m_handle);
}

void TImageList::SetWidth(int width)
{
    Resize(width, m_height);
}

void TImageList::SetHeight(int height)
{
    Resize(m_width, height);
}

void TImageList::Resize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    if (!m_handle)
        return;
    win::ImageList_Destroy(m_handle);
    // Zero makes the next Handle call build an empty list at the new size.
    m_handle = 0;
}

win::HIMAGELIST TImageList::Handle() const
{
    if (!m_handle)
        m_handle = win::ImageList_Create(m_width, m_height, win::ILC_COLOR32, 0, 0);
    return m_handle;
}

void TImageList::SetHandle(win::HIMAGELIST list)
{
    // Without this check, setting the list already held would destroy it and keep its dead handle.
    if (list == m_handle)
        return;
    if (m_handle)
        win::ImageList_Destroy(m_handle);
    m_handle = list;
    // A handle the table does not know, 0 included, leaves the size as it was.
    if (const win::TImages* images = win::Find(list)) {
        m_width = images->Width;
        m_height = images->Height;
    }
}

int TImageList::Count() const
{
    // Reads m_handle rather than calling Handle, so counting does not create a list.
    return m_handle ? win::ImageList_GetImageCount(m_handle) : 0;
}

QIcon TImageList::Icon(int index) const
{
    const win::TImages* images = m_handle ? win::Find(m_handle) : nullptr;
    if (!images || index < 0 || index >= static_cast<int>(images->Icons.size()))
        return {};
    return images->Icons[static_cast<std::size_t>(index)];
}

} // namespace kesto::vcl
