#include "app/ksMultiElement.h"

#include "app/SchemaRoot.h"
#include "app/ksEditMulti.h"
#include "bridge/KindDescription.h"
#include "app/ksMultiBase.h"

#include <algorithm>

namespace kesto {

TKSMultiElement::TKSMultiElement(kol::TPlaceholder* parentPlaceholder)
    : m_parentPlaceholder(parentPlaceholder)
{
}

TKSMultiElement::~TKSMultiElement()
{
    if (!m_port)
        return;
    // The port belongs to the schema, so it goes with it.
    TClassMultiBase* schema = m_port->Schema;
    m_port = nullptr;
    delete schema;
}

void TKSMultiElement::SetChildBuilder(TChildBuilder builder)
{
    m_childBuilder = builder;
    if (!Deferred)
        BuildChild();
}

void TKSMultiElement::BuildChild()
{
    if (m_port || !m_childBuilder)
        return;
    // A build clears the flag so that the nested kinds queue their setups
    // instead of expecting them run; the queue is run here only when the
    // form had already run it for everyone else.
    bool const formStarted = InitProcsDone;
    InitProcsDone = false;
    m_port = m_childBuilder(this, m_parentPlaceholder, SchemaRoot);
    if (formStarted)
        RunInitProcs();
}

void TKSMultiElement::SetEventCount(int n)
{
    onEvent.resize(static_cast<std::size_t>(std::max(n, 0)));
}

namespace {
// As many event points as the port's link index can reach.
constexpr std::int64_t MostEvents = 65535;

const TPropertyDescription ElementProperties[] = {
    KESTO_DESCRIBE(Flag, &TKSMultiElement::Deferred)("Deferred", "false", "true: the nested schema is not built when its builder is given"),
    KESTO_DESCRIBE(Call, &TKSMultiElement::SetEventCount)("EventCount", 32, 0, MostEvents, "0",
        "the number of event points onEvent1 ... onEventN the nested schema's port fires"),
    KESTO_DESCRIBE(NestedSchema, &TKSMultiElement::SetChildBuilder)("ChildBuilder",
        "the nested schema: a schema file beside this one"),
};
const TPointDescription ElementPoints[] = {
    // The event points are those of a base: linked through the element itself.
    KESTO_DESCRIBE(EventPoints, &TKSMultiElement::onEvent, TKSMultiElement)("onEvent", "EventCount", "fired by the nested schema's port"),
};
} // namespace

const TKindDescription& TKSMultiElement::Kind()
{
    static const TKindDescription kind = [] {
        TKindDescription d = describe::Logic<TKSMultiElement>("MultiElement", "TKSMultiElement",
            "app/ksMultiElement.h", ElementProperties, ElementPoints, "a nested schema inside this one");
        d.Role = TKindRole::NestedElement;
        d.Create = &describe::CreateOn<TKSMultiElement>;
        return d;
    }();
    return kind;
}

} // namespace kesto
