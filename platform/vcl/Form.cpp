#include "platform/vcl/Form.h"

#include "platform/vcl/FormHost.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/WindowPosition.h"

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>

namespace kesto::vcl {

TForm::TForm(TComponent* owner)
    : TWinControl(owner)
{
    // Forms start hidden; the application's Run shows the main one.
    SetVisible(false);
    SetColor(clBtnFace);
}

TForm::~TForm()
{
    if (TFormHost* host = TFormHost::Current())
        host->FormDestroyed(this);
}

void TForm::Show()
{
    SetVisible(true);
    if (QWidget* widget = Widget()) {
        widget->show();
        // A window shown becomes the active one, as on the desktop; without a window
        // manager nothing else would give it the keyboard.
        widget->activateWindow();
    }
    if (OnShow)
        OnShow(this);
}

int TForm::WindowLeft() const
{
    const QWidget* widget = WidgetAllocated() ? Widget() : nullptr;
    return widget && TopLevelPositionKnown() ? widget->x() : Left();
}

int TForm::WindowTop() const
{
    const QWidget* widget = WidgetAllocated() ? Widget() : nullptr;
    return widget && TopLevelPositionKnown() ? widget->y() : Top();
}

void TForm::Hide()
{
    SetVisible(false);
}

void TForm::Close()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (action == caMinimize) {
        if (QWidget* widget = Widget())
            widget->showMinimized();
        return;
    }
    Hide();
    if (TFormHost* host = TFormHost::Current(); host && host->MainForm() == this) {
        host->Terminate();
        return;
    }
    if (action == caFree) {
        // Freed once the close has unwound: the form is still in its own handlers here.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, check = AliveCheck()] {
                if (check.Alive())
                    delete this;
            },
            Qt::QueuedConnection);
    }
}

void TForm::WndProc(TMessage& message)
{
    if (message.Msg == WM_CLOSE) {
        // Close decides whether the window goes; the Qt close request is answered by it.
        Close();
        return;
    }
    TWinControl::WndProc(message);
}

QWidget* TForm::CreateWidget(QWidget*)
{
    auto* widget = new QWidget(nullptr, Qt::Window);
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    return widget;
}

void TForm::WidgetCreated()
{
    ApplyIcon();
    TWinControl::WidgetCreated();
}

namespace {

std::uintptr_t HostIcon()
{
    const TFormHost* host = TFormHost::Current();
    return host ? host->Icon() : 0;
}

} // namespace

void TForm::ApplyIcon()
{
    if (QWidget* widget = WidgetAs<QWidget>())
        widget->setWindowIcon(win::IconOf(HostIcon()));
}

void TForm::ApplyText()
{
    Widget()->setWindowTitle(ToQString(Text()));
    TWinControl::ApplyText();
}

void TForm::ApplyColor()
{
    QPalette palette = WidgetPalette();
    palette.setColor(QPalette::Window, ToQColor(Color()));
    SetWidgetPalette(palette);
    Widget()->setAutoFillBackground(true);
}

void TForm::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style &= ~WS_CHILD;
    params.Style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
}

} // namespace kesto::vcl
