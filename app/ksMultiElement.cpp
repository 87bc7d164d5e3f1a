#include "app/ksMultiElement.h"

#include "app/SchemaRoot.h"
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

} // namespace kesto
