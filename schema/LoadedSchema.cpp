/*
 * Turns a checked schema into live components. Loading first collects faults and builds only when
 * there are none; the builder then creates the components in plan order, links their points and
 * hands builders to the nested elements. A nested schema is not built along with its parent: its
 * plan waits in a map keyed by element until that element calls BuildNested, which repeats the
 * same steps one level down. Built objects belong to the component list of the schema they were
 * built for, and the checked plans are shared so that they outlast the loading call.
 */
#include "schema/LoadedSchema.h"

#include "app/ksEditMulti.h"
#include "app/ksMultiElement.h"
#include "bridge/WinVCL.h"
#include "bridge/ksSimpleForm.h"
#include "platform/vcl/WinControl.h"
#include "schema/Kinds.h"
#include "schema/SchemaChecker.h"

#include <algorithm>
#include <utility>

namespace kesto {

namespace {

// What an element builds once its builder is given: a builder is a plain
// function, so the schema it is to build waits here until then.
struct TPendingNested {
    // Shared ownership keeps the plans alive for as long as the element has yet to build.
    std::shared_ptr<const TCheckedSchema> Checked;
    // Index into Checked->Schemas.
    int Schema = 0;
};

// GiveBuilders adds entries; BuildNested takes them out, and ForgetPending drops those never used.
std::unordered_map<const TKSMultiElement*, TPendingNested>& PendingNested()
{
    static std::unordered_map<const TKSMultiElement*, TPendingNested> pending;
    return pending;
}

// The pointers serve only as keys, and erasing an absent one does nothing. An entry left behind
// could be found by a later element at the same address.
void ForgetPending(const std::vector<TKSMultiElement*>& elements)
{
    for (const TKSMultiElement* element : elements)
        PendingNested().erase(element);
}

} // namespace

TLoadedComponents::~TLoadedComponents()
{
    // Destroys in reverse order of building, so a component goes before those it was built after,
    // such as its parent. The entry is copied because pop_back ends the stored one.
    while (!m_entries.empty()) {
        TEntry const entry = m_entries.back();
        m_entries.pop_back();
        entry.Kind->Destroy(entry.Object);
    }
}

void TLoadedComponents::Add(std::string id, const TKindDescription& kind, void* object)
{
    // The size before push_back is the new entry's index. The id is copied here first, since the
    // next statement moves it away.
    m_byId.emplace(id, m_entries.size());
    m_entries.push_back({ std::move(id), &kind, object });
}

// Returns null for an unknown id and also for a known id of another kind. Kinds are compared by
// address, so a caller can cast the result to the type of the kind it asked for.
void* TLoadedComponents::Find(std::string_view id, const TKindDescription& kind) const
{
    auto const found = m_byId.find(std::string(id));
    if (found == m_byId.end())
        return nullptr;
    const TEntry& entry = m_entries[found->second];
    return entry.Kind == &kind ? entry.Object : nullptr;
}

TLoadedSchema::~TLoadedSchema()
{
    // Runs before the members are destroyed, so m_elements is still filled.
    ForgetPending(m_elements);
}

const std::string& TLoadedSchema::ClassName() const
{
    return m_checked->Schemas.front().ClassName;
}

TLoadedNestedSchema::TLoadedNestedSchema(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder)
    : TClassMultiBase(element, nullptr, parentPlaceholder)
{
}

TLoadedNestedSchema::~TLoadedNestedSchema()
{
    ForgetPending(m_elements);
}

// Builds one schema's plan: each component constructed, given its values and
// initialised before the next, then the links, then the nested schemas' builders.
class TSchemaBuilder {
public:
    // The component and element lists are held by reference and belong to the schema object, so
    // what is built outlives this short-lived builder.
    TSchemaBuilder(std::shared_ptr<const TCheckedSchema> checked, int schema, TLoadedComponents& components,
        std::vector<TKSMultiElement*>& elements)
        : m_checked(std::move(checked))
        , m_plan(m_checked->Schemas[static_cast<std::size_t>(schema)])
        , m_components(components)
        , m_elements(elements)
    {
    }

    static std::unique_ptr<TLoadedSchema> BuildRoot(std::shared_ptr<const TCheckedSchema> checked)
    {
        // The window's Tab order is chained once every control is there.
        const vcl::TTabOrderBatch tabOrder;
        std::unique_ptr<TLoadedSchema> root(new TLoadedSchema());
        // The root keeps a share of the plans; ClassName() reads from it later.
        root->m_checked = checked;
        TSchemaBuilder builder(checked, 0, root->m_components, root->m_elements);
        builder.BuildComponents(nullptr);
        root->Form = builder.m_form;
        builder.MakeLinks(nullptr);
        builder.GiveBuilders();
        return root;
    }

    // Called by an element through the plain function pointer it was given, so the element's
    // address is the only way back to its plan. Each entry serves one build; a call that finds
    // none returns null.
    static TKSEditMulti* BuildNested(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder,
        TClassSimpleForm_1B28190*)
    {
        auto const found = PendingNested().find(element);
        if (found == PendingNested().end())
            return nullptr;
        // Copied because the erase ends the entry. The copy also keeps the plans alive during the
        // build.
        TPendingNested const pending = found->second;
        PendingNested().erase(found);
        auto* schema = new TLoadedNestedSchema(element, parentPlaceholder);
        schema->m_className = pending.Checked->Schemas[static_cast<std::size_t>(pending.Schema)].ClassName;
        TSchemaBuilder builder(pending.Checked, pending.Schema, schema->m_components, schema->m_elements);
        // BuildComponents and Slot depend on this flag, so it is set before either runs.
        builder.m_nested = true;
        builder.BuildComponents(parentPlaceholder);
        TKSEditMulti* port = builder.m_port;
        schema->Port = port;
        port->Schema = schema;
        port->Element = element;
        builder.MakeLinks(port);
        builder.GiveBuilders();
        return port;
    }

private:
    // The port goes in right after the first component, or alone when the plan has none. top is a
    // local copy that BuildComponent may redirect for the components that follow.
    void BuildComponents(kol::TPlaceholder* top)
    {
        for (std::size_t i = 0; i < m_plan.Components.size(); ++i) {
            BuildComponent(m_plan.Components[i], top);
            if (m_nested && i == 0)
                MakePort();
        }
        if (m_nested && !m_port)
            MakePort();
    }

    // A form host gets no placeholder, a component with a parent gets that parent's, and the
    // others get top. A parent must come earlier in the plan than its children, as it is looked up
    // among the components already built.
    void BuildComponent(const TComponentPlan& component, kol::TPlaceholder*& top)
    {
        const TKindDescription& kind = *component.Kind;
        kol::TPlaceholder* placeholder = top;
        if (kind.Role == TKindRole::FormHost)
            placeholder = nullptr;
        else if (component.Parent != TComponentPlan::NoParent)
            placeholder = VisualAt(static_cast<std::size_t>(component.Parent))->GetPlaceholder();
        void* object = kind.Create(placeholder);
        m_components.Add(component.Id, kind, object);
        // Values are assigned in two passes around Initialise, each property in the pass its When
        // names.
        Assign(component, object, TAssignTime::BeforeInit);
        if (kind.Initialise)
            kind.Initialise(object);
        Assign(component, object, TAssignTime::AfterInit);
        if (kind.Role == TKindRole::FormHost) {
            m_form = static_cast<TKSSimpleForm*>(object);
            // Later components without a parent now land on the form.
            top = m_form->GetPlaceholder();
        }
        if (kind.Role == TKindRole::NestedElement)
            m_nestedElements.push_back({ static_cast<TKSMultiElement*>(object), component.Nested });
    }

    void Assign(const TComponentPlan& component, void* object, TAssignTime when)
    {
        const TKindDescription& kind = *component.Kind;
        ForEachProperty(kind, [&](const TPropertyDescription& property, bool common) {
            if (property.When != when)
                return;
            // Common properties belong to the visual base, whose address may differ from the
            // object's own. Once the pointer is void* that adjustment can no longer be made, so
            // AsVisual makes it here.
            void* target = common ? static_cast<void*>(kind.AsVisual(object)) : object;
            property.Assign(target, ValueOf(component, property));
        });
    }

    // With components in the plan the port takes slot 1, so plan positions 0, 1, 2 sit in slots 0,
    // 2, 3.
    void MakePort()
    {
        m_port = new TKSEditMulti();
        m_components.Add("port", TKSEditMulti::Kind(), m_port);
    }

    TWinVCL* VisualAt(std::size_t position) const { return m_components.KindAt(Slot(position)).AsVisual(m_components.At(Slot(position))); }

    // Where a component of the plan sits among the built ones: the port, made
    // after a nested schema's first component, moves the rest one on.
    std::size_t Slot(std::size_t position) const { return m_nested && position > 0 ? position + 1 : position; }

    void* Target(int component, bool common) const
    {
        // The port has no plan position, so this marker must be caught before the number is used
        // as one.
        if (component == TLinkPlan::Port)
            return m_port;
        std::size_t const slot = Slot(static_cast<std::size_t>(component));
        void* object = m_components.At(slot);
        return common ? static_cast<void*>(m_components.KindAt(slot).AsVisual(object)) : object;
    }

    // Runs once all components exist, so a link may join them in either direction regardless of
    // plan order.
    void MakeLinks(TKSEditMulti*)
    {
        for (const TLinkPlan& link : m_plan.Links) {
            TPointLink* record = link.FromPoint->Record(Target(link.From, link.FromCommon), link.FromPosition);
            // An output without a record has nothing to connect, and the link is skipped.
            if (!record)
                continue;
            link.ToPoint->Link(*record, Target(link.To, link.ToCommon), link.Index);
        }
    }

    void GiveBuilders()
    {
        for (const auto& [element, schema] : m_nestedElements) {
            m_elements.push_back(element);
            // A negative index means the element has no schema to build, so it gets no builder.
            if (schema < 0)
                continue;
            // BuildNested finds the plan through this entry, so it must be stored before the
            // element receives the builder.
            PendingNested()[element] = { m_checked, schema };
            element->SetChildBuilder(&TSchemaBuilder::BuildNested);
        }
    }

    std::shared_ptr<const TCheckedSchema> m_checked;
    // Refers into m_checked and is initialised from it, so it must stay declared after it.
    const TSchemaPlan& m_plan;
    TLoadedComponents& m_components;
    std::vector<TKSMultiElement*>& m_elements;
    bool m_nested = false;
    TKSSimpleForm* m_form = nullptr;
    TKSEditMulti* m_port = nullptr;
    std::vector<std::pair<TKSMultiElement*, int>> m_nestedElements;
};

// Passes on the checker's faults if there are any; otherwise it reports an empty result or a
// nested schema used as the root.
std::vector<TSchemaFault> BuildFaults(const TCheckedSchema& checked)
{
    if (!checked.Faults.empty())
        return checked.Faults;
    if (checked.Schemas.empty() || checked.Schemas.front().Nested) {
        std::string const file = checked.Schemas.empty() ? std::string() : checked.Schemas.front().File;
        return { { file, 1, 1, "a nested schema is built by the element of the schema that holds it, not by itself" } };
    }
    return {};
}

std::unique_ptr<TLoadedSchema> BuildSchema(std::shared_ptr<const TCheckedSchema> checked)
{
    // The null test has to come first, as the later ones dereference checked.
    if (!checked || !checked->Clean() || checked->Schemas.front().Nested)
        return nullptr;
    return TSchemaBuilder::BuildRoot(std::move(checked));
}

namespace {

TSchemaLoad Load(TCheckedSchema checked)
{
    TSchemaLoad load;
    // Faults are gathered before checked is moved into shared ownership. With faults, Root stays
    // null.
    load.Faults = BuildFaults(checked);
    if (load.Faults.empty())
        load.Root = BuildSchema(std::make_shared<const TCheckedSchema>(std::move(checked)));
    return load;
}

} // namespace

TSchemaLoad LoadSchemaFile(const std::string& path)
{
    return Load(CheckSchemaFile(path));
}

TSchemaLoad LoadSchemaText(std::string_view text, const std::string& name, const std::string& folder)
{
    return Load(CheckSchemaText(text, name, folder));
}

} // namespace kesto
