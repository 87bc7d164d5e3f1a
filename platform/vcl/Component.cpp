/*
 * Keeps the ownership tree of components. Constructing with an owner enters the new object in that
 * owner's list; destruction takes down the owned objects first and then leaves the owner. A rename
 * hands the old name to a virtual hook.
 */
#include "platform/vcl/Component.h"

#include <algorithm>

namespace kesto::vcl {

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Newest first, as the components were built on top of each other.
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        // Unlinked before the delete, so the dying component's destructor finds no owner and does
        // not come back to this list.
        m_components.pop_back();
        last->m_owner = nullptr;
        delete last;
    }
    if (m_owner)
        m_owner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name)
{
    if (m_name == name)
        return;
    // NameChanged needs the old name after m_name has been replaced.
    std::string old = std::move(m_name);
    m_name = name;
    NameChanged(old);
}

void TComponent::NameChanged(const std::string&) { }

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return m_components[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    // Unnamed components share the empty name, so it finds none of them.
    if (name.empty())
        return nullptr;
    for (TComponent* component : m_components) {
        if (component->Name() == name)
            return component;
    }
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    component->m_owner = this;
    m_components.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it != m_components.end())
        m_components.erase(it);
    component->m_owner = nullptr;
}

} // namespace kesto::vcl
