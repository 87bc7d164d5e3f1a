#pragma once

// A schema built from its file at run time: the same components, given the
// same values in the same order and linked by the same MakeLink records as a
// written schema, with the form host to Run.

#include "app/ksMultiBase.h"
#include "bridge/KindDescription.h"
#include "schema/SchemaPlan.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kesto {

class TKSEditMulti;
class TKSMultiElement;
class TKSSimpleForm;
class TSchemaBuilder;

// The components of one loaded schema, owned, freed in the reverse order of creation.
class TLoadedComponents {
public:
    TLoadedComponents() = default;
    ~TLoadedComponents();
    TLoadedComponents(const TLoadedComponents&) = delete;
    TLoadedComponents& operator=(const TLoadedComponents&) = delete;

    // The component of that id when it is of `kind`, else null.
    void* Find(std::string_view id, const TKindDescription& kind) const;
    template <class T>
    T* Component(std::string_view id) const
    {
        return static_cast<T*>(Find(id, T::Kind()));
    }

    std::size_t Count() const { return m_entries.size(); }

private:
    friend class TSchemaBuilder;
    struct TEntry {
        std::string Id;
        const TKindDescription* Kind = nullptr;
        void* Object = nullptr;
    };
    void Add(std::string id, const TKindDescription& kind, void* object);
    void* At(std::size_t position) const { return m_entries[position].Object; }
    const TKindDescription& KindAt(std::size_t position) const { return *m_entries[position].Kind; }

    std::vector<TEntry> m_entries;
    std::unordered_map<std::string, std::size_t> m_byId;
};

// A schema root loaded from a file.
class TLoadedSchema {
public:
    // Frees the components in the reverse order of creation, the form host last.
    virtual ~TLoadedSchema();
    TLoadedSchema(const TLoadedSchema&) = delete;
    TLoadedSchema& operator=(const TLoadedSchema&) = delete;

    // The form host, on which the program calls Run.
    TKSSimpleForm* Form = nullptr;

    const std::string& ClassName() const;
    const TLoadedComponents& Components() const { return m_components; }
    template <class T>
    T* Component(std::string_view id) const
    {
        return m_components.Component<T>(id);
    }

private:
    friend class TSchemaBuilder;
    TLoadedSchema() = default;

    std::shared_ptr<const TCheckedSchema> m_checked;
    TLoadedComponents m_components;
    std::vector<TKSMultiElement*> m_elements;
};

// A nested schema loaded from its file, built by its element.
class TLoadedNestedSchema : public TClassMultiBase {
public:
    TLoadedNestedSchema(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder);
    // Frees the components and the port in the reverse order of creation.
    ~TLoadedNestedSchema() override;

    const std::string& ClassName() const { return m_className; }
    const TLoadedComponents& Components() const { return m_components; }
    template <class T>
    T* Component(std::string_view id) const
    {
        return m_components.Component<T>(id);
    }

private:
    friend class TSchemaBuilder;
    std::string m_className;
    TLoadedComponents m_components;
    std::vector<TKSMultiElement*> m_elements;
};

// A schema root, or the faults that keep it from being built.
struct TSchemaLoad {
    std::unique_ptr<TLoadedSchema> Root;
    std::vector<TSchemaFault> Faults;
};

// Checks the file and, when it is clean, builds its schema: the form host
// first, dispatch still off. The program then runs Root->Form->Run().
TSchemaLoad LoadSchemaFile(const std::string& path);
TSchemaLoad LoadSchemaText(std::string_view text, const std::string& name, const std::string& folder = {});

// What keeps a check from being built: its faults, or a first plan that is a nested
// schema (or none at all). BuildSchema builds a check that has none.
std::vector<TSchemaFault> BuildFaults(const TCheckedSchema& checked);

// Builds a schema checked clean, as the first of its plans describes it.
std::unique_ptr<TLoadedSchema> BuildSchema(std::shared_ptr<const TCheckedSchema> checked);

} // namespace kesto
