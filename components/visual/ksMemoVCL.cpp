/*
 * Runs a multi-line VCL memo behind the component's points. Init applies the look, the starting
 * text and the read-only state. After that, typing, doAdd and doClear can all change the content
 * and so reach ControlChange, which fires onChange with an empty text. Whoever needs the content
 * asks the var point Text, which reads it from the control at that moment.
 */
#include "components/visual/ksMemoVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/Memo.h"

namespace kesto {

namespace {
constexpr char KindWord[] = "Memo";
constexpr std::uint8_t ReadOnlyValue = 0;

// Keeps a byte beyond the enumeration from being cast to a style that does not exist: 3 gives both
// bars, 4 gives none.
vcl::TScrollStyle ScrollStyleOf(std::uint8_t value)
{
    return value <= vcl::ssBoth ? static_cast<vcl::TScrollStyle>(value) : vcl::ssNone;
}
}

int TKSMemoVCL::s_count = 0;

TKSMemoVCL::TKSMemoVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSMemoVCL::~TKSMemoVCL() = default;

void TKSMemoVCL::Init()
{
    m_memo = CreateNamedControl<vcl::TMemo>(s_count, KindWord, TNaming::KindWord);
    // The tag keeps the parent control, which gives the memo its font under ParentFont.
    AdoptControl(m_memo, { .Tag = false, .Handle = false });
    TWinVCL::Init();
    m_memo->SetColor(Color);
    m_memo->SetScrollBars(ScrollStyleOf(ScrollBars));
    m_memo->SetText(InitialText.str());
    // This stops the user's typing only; doAdd and doClear still change a read-only memo.
    m_memo->SetReadOnly(ReadOnly == ReadOnlyValue);
    // Bound last, so that the starting text is not reported as a change.
    BindHandler(m_memo->OnChange, &TKSMemoVCL::ControlChange);
}

void TKSMemoVCL::doClear(TData&, std::uint16_t)
{
    if (m_memo)
        m_memo->Clear();
}

void TKSMemoVCL::doAdd(TData& data, std::uint16_t)
{
    if (m_memo)
        m_memo->Lines().Add(ToText(data).view());
}

void TKSMemoVCL::Text(TData& data, std::uint16_t)
{
    // Before Init the reader gets the empty text.
    MakeText(data, m_memo ? RefString(m_memo->Text()) : RefString());
}

void TKSMemoVCL::ControlChange(vcl::TObject*)
{
    // Work linked to onChange needs a stop of its own if it writes to this memo, because doAdd
    // changes the text and leads back here.
    FireText(onChange, RefString());
}

namespace {
// The order follows the values that ScrollStyleOf casts.
constexpr std::string_view ScrollStyles[] = { "None", "Horizontal", "Vertical", "Both" };

const TPropertyDescription MemoProperties[] = {
    KESTO_DESCRIBE(Choice, &TKSMemoVCL::ScrollBars)("ScrollBars", ScrollStyles, "\"None\"", "the scroll bars shown"),
    KESTO_DESCRIBE(InvertedFlag, &TKSMemoVCL::ReadOnly)("ReadOnly", "true", "the user cannot edit the text"),
    KESTO_DESCRIBE(Lines, &TKSMemoVCL::InitialText)("Text", "\"\"", "the text it starts with"),
};
const TPointDescription MemoPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSMemoVCL::doClear)("doClear", "empties the memo"),
    KESTO_DESCRIBE(WorkPoint, &TKSMemoVCL::doAdd)("doAdd", "appends the incoming value as a line"),
    KESTO_DESCRIBE(VarPoint, &TKSMemoVCL::Text)("Text", "the whole text"),
    KESTO_DESCRIBE(EventPoint, &TKSMemoVCL::onChange)("onChange", "the text changed"),
};
} // namespace

const TKindDescription& TKSMemoVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSMemoVCL>("Memo", "TKSMemoVCL",
        "components/visual/ksMemoVCL.h", MemoProperties, MemoPoints, "a multi-line edit box");
    return kind;
}

} // namespace kesto
