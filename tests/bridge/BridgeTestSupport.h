#pragma once

// A schema in miniature for the bridge tests: a bare form with its
// placeholder, probe kinds built the way every visual kind builds itself, and
// a recorder whose work point logs what reaches it.

#include "bridge/SchemaValues.h"
#include "bridge/WinVCL.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WinControl.h"
#include "platform/kol/Placeholder.h"
#include "runtime/Share.h"
#include "tests/support/CommonPoints.h"

#include <QLineEdit>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

namespace kesto::testing {

// A windowed control showing a standard line edit, so that a key has a
// visible effect that the hook's event points must come before.
class TProbeEdit : public vcl::TWinControl {
public:
    using vcl::TWinControl::TWinControl;

    // Where the control's own window procedure notes the key messages it gets.
    std::vector<std::string>* Journal = nullptr;

    void WndProc(vcl::TMessage& message) override
    {
        if (Journal && message.Msg >= vcl::WM_KEYDOWN && message.Msg <= vcl::WM_CHAR)
            Journal->push_back("WndProc " + std::to_string(message.Msg));
        vcl::TWinControl::WndProc(message);
    }

protected:
    QWidget* CreateWidget(QWidget* parent) override { return new QLineEdit(parent); }
};

inline int g_probeCount = 0;

// A kind as the component pack writes one: count, create, name (or Name when
// given), adopt, base Init.
template <class TControlKind>
class TProbe : public TWinVCL {
public:
    using TWinVCL::TWinVCL;

    bool UseOwnHook = false;
    // An alignment the control has before the base Init, as some controls
    // have by default.
    std::optional<vcl::TAlign> InitialAlign;
    std::vector<std::string>* ResizeLog = nullptr;

    void Init() override
    {
        auto* control = CreateNamedControl<TControlKind>(g_probeCount, "Probe", TNaming::NameFirst);
        if (InitialAlign)
            control->SetAlign(*InitialAlign);
        AdoptControl(control);
        m_ownHook = UseOwnHook;
        TWinVCL::Init();
    }

    void ResizeHandler(vcl::TObject* sender) override
    {
        if (ResizeLog)
            ResizeLog->push_back(sender == this ? "ResizeHandler(self)" : "ResizeHandler(other)");
        TWinVCL::ResizeHandler(sender);
    }

    TControlKind* Control() const { return static_cast<TControlKind*>(GetControl()); }
    QWidget* Widget() const { return GetControl()->Widget(); }
};

using testsupport::CommonPoints;

// Logs "<event point> <value>" for every value that reaches it; the index of
// the link says which event point fired.
class TRecorder {
public:
    std::vector<std::string> Log;
    std::string Prefix;
    // Runs at each record, while the message is still on its way to the control.
    std::function<void()> OnRecord;

    void doRecord(TData& data, std::uint16_t index)
    {
        std::string line = Prefix + (index < CommonPoints.size() ? CommonPoints[index].Name : "?");
        if (KindOf(data) == dkInteger)
            line += " " + std::to_string(data.IntValue);
        else if (KindOf(data) == dkString)
            line += " \"" + data.StrValue.str() + "\"";
        Log.push_back(line);
        if (OnRecord)
            OnRecord();
    }

    void LinkAll(TWinVCL& c)
    {
        for (std::uint16_t i = 0; i < CommonPoints.size(); ++i)
            MakeLink<&TRecorder::doRecord>(i, c.*CommonPoints[i].Point, this);
    }

    // Only the entries of the given event points, in order.
    std::vector<std::string> Only(std::initializer_list<std::string_view> names) const
    {
        std::vector<std::string> picked;
        for (auto const& line : Log) {
            for (auto name : names) {
                if (line.compare(Prefix.size(), name.size(), name) == 0
                    && (line.size() == Prefix.size() + name.size() || line[Prefix.size() + name.size()] == ' ')) {
                    picked.push_back(line);
                    break;
                }
            }
        }
        return picked;
    }
};

// A bare main window with its placeholder, the parent of every probe; dispatch
// is on for the test's lifetime.
class TFormFixture {
public:
    TFormFixture()
        : Form(std::make_unique<vcl::TForm>(nullptr))
        , Root(std::make_unique<kol::TPlaceholder>(nullptr, "Form"))
    {
        Form->SetBounds(0, 0, 400, 300);
        Root->SetTag(Form.get());
        DispatchOn();
    }
    ~TFormFixture() { DispatchOff(); }

    template <class TControlKind = vcl::TWinControl>
    std::unique_ptr<TProbe<TControlKind>> MakeProbe(int left, int top, int width, int height,
        std::type_identity_t<std::function<void(TProbe<TControlKind>&)>> assign = {}, kol::TPlaceholder* parent = nullptr)
    {
        auto probe = std::make_unique<TProbe<TControlKind>>(parent ? parent : Root.get());
        GiveCommonValues(*probe, left, top, width, height);
        if (assign)
            assign(*probe);
        probe->Init();
        return probe;
    }

    std::unique_ptr<vcl::TForm> Form;
    std::unique_ptr<kol::TPlaceholder> Root;
};

} // namespace kesto::testing
