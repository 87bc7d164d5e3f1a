#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kesto::vcl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// A component belongs to its owner, which destroys it (newest first) when it is
// destroyed itself; a component destroyed earlier leaves its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    const std::string& Name() const { return m_name; }
    virtual void SetName(const std::string& name);

    TComponent* Owner() const { return m_owner; }
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int index) const;
    TComponent* FindComponent(const std::string& name) const;

    // Free-form value for the program's own use, as on every component.
    std::intptr_t Tag = 0;

protected:
    // Called with the old name after the name changed, so controls can follow it.
    virtual void NameChanged(const std::string& oldName);

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* m_owner = nullptr;
    std::string m_name;
    std::vector<TComponent*> m_components;
};

} // namespace kesto::vcl
