#pragma once

// The probe programs of the real-X suite: a window of real components whose
// event points are linked to a log, run in a real X server and driven from
// outside (tests/xreal/README.md). A scene builds the window; the probe writes
// what the runner needs on standard output, one line each:
//     place NAME X Y W H     a rectangle on the screen the runner may point at
//     window ID              the X window of the form
//     ready                  the form is shown, exposed and active
//     event NAME.POINT VALUE an event point fired (VALUE: -, an integer, or "text")
//     answer ID TEXT         the answer to a question read on standard input
// Questions, one a line on standard input: "ID focus", "ID popup" (open or none), "ID text NAME",
// "ID state KEY" (what a scene registered), "ID sync" (answered once the probe
// has been idle for a moment), "ID quit".

#include "bridge/SchemaValues.h"
#include "bridge/WinVCL.h"
#include "bridge/ksSimpleForm.h"

#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kesto::xreal {

class TProbe {
public:
    TProbe();
    ~TProbe();

    // The probe's own form, made on first use, unless the scene adopted one.
    TKSSimpleForm& Form();
    kol::TPlaceholder* Root() { return Form().GetPlaceholder(); }
    // A scene whose schema makes its own form host runs that one, logged as "Form".
    void Adopt(TKSSimpleForm& form);

    // A component made as a schema makes it (constructed under `parent`, the common values,
    // `assign`, Init), its common event points logged under `name`.
    template <class TKind>
    TKind& Add(const std::string& name, int left, int top, int width, int height,
        const std::function<void(TKind&)>& assign = {}, kol::TPlaceholder* parent = nullptr)
    {
        auto component = std::make_unique<TKind>(parent ? parent : Root());
        GiveCommonValues(*component, left, top, width, height);
        if (assign)
            assign(*component);
        component->Init();
        TKind& made = *component;
        Watch(made, name);
        m_components.push_back(std::move(component));
        return made;
    }

    // Logs the fifteen common event points of a component, and names its control.
    void Watch(TWinVCL& component, const std::string& name);
    // Logs one more event point (a kind's own onChange, onPress, ...) as NAME.POINT.
    void WatchPoint(TPointLink& point, const std::string& name);
    // Logs the window messages of a bare platform control as the common event points would.
    void WatchControl(vcl::TControl& control, const std::string& name);

    // A rectangle the runner can point at, in the coordinates of `widget`; worked out on the
    // screen once the form is shown. Without `local` the widget's whole area.
    void Place(const std::string& name, std::function<QWidget*()> widget, std::function<QRect()> local = {});
    // A value the runner can ask for with "state KEY".
    void State(const std::string& key, std::function<std::string()> read);

    // Builds the scene named on the command line and runs the form's message loop.
    int Run(const std::string& scene);

    void Write(const std::string& line);
    std::string NameOf(const vcl::TControl* control) const;

private:
    struct TWatched;
    struct TPlace {
        std::string Name;
        std::function<QWidget*()> Widget;
        std::function<QRect()> Local;
    };

    void doEvent(TData& data, std::uint16_t index);
    void WhenShown();
    void Answer(const std::string& question);

    TKSSimpleForm* m_form = nullptr;
    std::vector<std::unique_ptr<TWinVCL>> m_components;
    std::vector<std::string> m_pointNames;
    std::vector<std::pair<const vcl::TControl*, std::string>> m_controlNames;
    std::vector<TPlace> m_places;
    std::vector<std::pair<std::string, std::function<std::string()>>> m_states;
};

// A scene: what one probe window holds. Register one per file with a static TScene.
using TSceneBuilder = std::function<void(TProbe&)>;
struct TScene {
    TScene(const char* name, TSceneBuilder build);
};

} // namespace kesto::xreal
