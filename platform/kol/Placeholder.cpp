/*
 * Links objects into a tree of plain pointers, kept in step by constructor and destructor; a
 * parent does not delete its children.
 */
#include "platform/kol/Placeholder.h"

#include <algorithm>

namespace kesto::kol {

TPlaceholder::TPlaceholder(TPlaceholder* parent, std::string caption)
    : m_parent(parent)
    , m_caption(std::move(caption))
{
    if (m_parent)
        m_parent->m_children.push_back(this);
}

TPlaceholder::~TPlaceholder()
{
    // Children live on as roots; otherwise their destructors would reach into a freed list.
    for (TPlaceholder* child : m_children)
        child->m_parent = nullptr;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TPlaceholder::Free(TPlaceholder*& placeholder)
{
    delete placeholder;
    placeholder = nullptr;
}

} // namespace kesto::kol
