/*
 * Puts a one-line VCL edit box behind the component's points. Init makes the control and binds its
 * events to ControlChange and ControlKeyDown, which both ask ReadValue for the value to send. The
 * two handlers share m_reportChange: while it is false, ControlChange holds back one change and
 * then turns reporting on again. It starts false for the starting text and is lowered again when
 * Enter empties the field.
 */
#include "components/visual/ksEditVCL.h"

#include "bridge/KindDescription.h"
#include "platform/vcl/Messages.h"

#include <functional>

namespace kesto {

namespace {
// The text that leaves the generated name showing.
constexpr char KindWord[] = "Edit";
}

int TKSEditVCL::s_count = 0;

TAlignEdit::TAlignEdit(vcl::TComponent* owner)
    : vcl::TEdit(owner)
{
}

void TAlignEdit::SetAlignment(TAlign alignment)
{
    // An unchanged alignment saves the rebuild, so Init with the default Left keeps the window it
    // has.
    if (m_alignment == alignment)
        return;
    // Stored before the rebuild, because CreateParams reads it when the new window is made.
    m_alignment = alignment;
    RecreateWnd();
}

void TAlignEdit::CreateParams(vcl::TCreateParams& params)
{
    // Run first, so that the alignment bit is added to the base's style and not overwritten by it.
    vcl::TEdit::CreateParams(params);
    switch (m_alignment) {
    case eaRight:
        params.Style |= vcl::ES_RIGHT;
        break;
    case eaCenter:
        params.Style |= vcl::ES_CENTER;
        break;
    // Left needs no bit: ES_LEFT is 0 in Windows.
    default:
        break;
    }
}

TKSEditVCL::TKSEditVCL(kol::TPlaceholder* parentPlaceholder)
    : TWinVCL(parentPlaceholder)
{
}

TKSEditVCL::~TKSEditVCL() = default;

void TKSEditVCL::Init()
{
    m_edit = CreateNamedControl<TAlignEdit>(s_count, KindWord, TNaming::KindWord);
    AdoptControl(m_edit);
    TWinVCL::Init();
    // Comes before the text limit: a new alignment rebuilds the window, and a limit sent by
    // message belongs to the window that received it.
    m_edit->SetAlignment(static_cast<TAlign>(Alignment));
    // The limit travels as the message's unsigned word, as a 32-bit caller sends it.
    m_edit->Perform(vcl::EM_LIMITTEXT, static_cast<std::uint32_t>(MaxLength), 0);
    BindHandler(m_edit->OnChange, &TKSEditVCL::ControlChange);
    BindHandler(m_edit->OnKeyDown, &TKSEditVCL::ControlKeyDown);
    // After the binding: the starting text is the first change, which the
    // change handler takes without reporting it.
    ApplyCaption(Text);
}

void TKSEditVCL::doText(TData& data, std::uint16_t)
{
    if (!m_edit)
        return;
    // Read before SetText, since replacing the text of a Windows edit control moves its caret.
    // With the caret at 3 in "abcdef", the new text "uvwxyz" still has it at 3.
    const int caret = m_edit->SelStart();
    const RefString text = PullText(data, Str, RefString());
    m_edit->SetText(text.str());
    m_edit->SetSelStart(caret);
}

bool TKSEditVCL::ReadText(TData& data)
{
    MakeText(data, m_edit ? RefString(m_edit->Text()) : RefString());
    return true;
}

bool TKSEditVCL::ReadValue(TData& value)
{
    // Calling an empty std::function throws, so it is tested first.
    return ValueReader && ValueReader(value);
}

void TKSEditVCL::ControlChange(vcl::TObject*)
{
    if (m_reportChange) {
        TData value;
        if (ReadValue(value))
            FireData(onChange, value);
    }
    // Set whether or not this change was reported, so lowering the flag holds back a single
    // change.
    m_reportChange = true;
}

void TKSEditVCL::ControlKeyDown(vcl::TObject*, std::uint16_t& key, vcl::TShiftState)
{
    // With nothing linked to onEnterKey, Return stays with the edit box.
    if (!onEnterKey.IsSet() || key != vcl::VK_RETURN)
        return;
    TData value;
    // A reader that answers false stops both the event and the emptying; the key is still consumed
    // below.
    if (ReadValue(value)) {
        FireData(onEnterKey, value);
        // Emptying a field that is already empty changes nothing, and no change
        // would come to take the flag back: the user's next edit would go unreported.
        if (ClearAfterEnter && !m_edit->Text().empty()) {
            // Lowered before SetText, which raises the change that ControlChange has to hold back.
            m_reportChange = false;
            m_edit->SetText({});
        }
    }
    // A zero key tells the VCL that the key has been handled.
    key = 0;
}

namespace {
constexpr std::string_view EditAlignments[] = { "Left", "Right", "Center" };
constexpr std::string_view ValueReaders[] = { "None", "ReadText" };
constexpr std::string_view ValueReaderSpellings[] = { "nullptr", "std::bind_front(&TKSEditVCL::ReadText, {})" };

// Only 1 gives a reader; any other value leaves none. The reader keeps a plain pointer to this
// edit box, so it must not be called after the component is gone.
void AssignValueReader(void* target, const TPropertyValue& value)
{
    auto* edit = static_cast<TKSEditVCL*>(target);
    edit->ValueReader = nullptr;
    if (value.Integer == 1)
        edit->ValueReader = std::bind_front(&TKSEditVCL::ReadText, edit);
}

TPropertyDescription ValueReaderProperty()
{
    TPropertyDescription d = KESTO_MEMBER(&TKSEditVCL::ValueReader)
        | describe::Setter("ValueReader", TPropertyType::Enumeration, 8, 0, 1, "\"None\"", &AssignValueReader,
            "fills what onChange and onEnterKey carry; None: they never fire");
    d.Names = ValueReaders;
    d.ValueSpellings = ValueReaderSpellings;
    return d;
}

const TPropertyDescription EditProperties[] = {
    ValueReaderProperty(),
    KESTO_DESCRIBE(Flag, &TKSEditVCL::ClearAfterEnter)("ClearAfterEnter", "false", "empty the field after onEnterKey"),
    KESTO_DESCRIBE(Text, &TKSEditVCL::Text)("Text", "\"\"", "the text it starts with; \"Edit\" leaves the control's name showing"),
    KESTO_DESCRIBE(Choice, &TKSEditVCL::Alignment)("Alignment", EditAlignments, "\"Left\"", "alignment of the text in the field"),
    KESTO_DESCRIBE(Integer, &TKSEditVCL::MaxLength)("MaxLength", "0", "the most characters the field takes; 0: no limit"),
};
const TPointDescription EditPoints[] = {
    KESTO_DESCRIBE(WorkPoint, &TKSEditVCL::doText)("doText", "sets the text from Str, or the incoming value"),
    KESTO_DESCRIBE(DataPoint, &TKSEditVCL::Str)("Str", "source of doText"),
    KESTO_DESCRIBE(EventPoint, &TKSEditVCL::onEnterKey)("onEnterKey", "Enter pressed in the field"),
    KESTO_DESCRIBE(EventPoint, &TKSEditVCL::onChange)("onChange", "the text changed, after its first change"),
};
} // namespace

const TKindDescription& TKSEditVCL::Kind()
{
    static const TKindDescription kind = describe::Visual<TKSEditVCL>("Edit", "TKSEditVCL",
        "components/visual/ksEditVCL.h", EditProperties, EditPoints, "a one-line edit box");
    return kind;
}

} // namespace kesto
