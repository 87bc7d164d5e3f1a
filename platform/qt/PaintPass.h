#pragma once

// Platform-internal: one WM_PAINT per control for each pass of the toolkit's painting.

#include <QObject>
#include <QSet>

namespace kesto::vcl {

class TControl;

// The toolkit paints every widget due in one go, a control's inner widgets with it: that
// is one repaint of the control's window. The pass is over once the event loop turns.
class TPaintPass {
public:
    // Whether this is the control's first paint in the current pass.
    bool First(const TControl* control);
    // The control's widget went: its next paint is a first one.
    void Forget(const TControl* control) { m_painted.remove(control); }

private:
    QSet<const TControl*> m_painted;
    bool m_endQueued = false;
    // The context of the queued end of the pass, which goes with the pass.
    QObject m_context;
};

} // namespace kesto::vcl
