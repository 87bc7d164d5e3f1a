/*
 * Keeps lines of text in a QListWidget made under the form and placed by its layout; without a
 * live widget it answers as an empty list.
 */
#include "platform/kol/ListBox.h"

#include "platform/kol/Form.h"
#include "platform/qt/QtSupport.h"

#include <QListWidget>

namespace kesto::kol {
namespace {

QListWidget* List(QWidget* widget)
{
    return static_cast<QListWidget*>(widget);
}

} // namespace

TListBox::TListBox(TForm& parent)
    : TWindow(new QListWidget(parent.Widget()))
{
    parent.Place(Widget(), TForm::TAlign::Client);
}

TListBox::~TListBox() = default;

int TListBox::Add(std::string_view text)
{
    if (!Alive())
        return -1;
    List(Widget())->addItem(vcl::ToQString(text));
    return Count() - 1;
}

int TListBox::Count() const
{
    return Alive() ? List(Widget())->count() : 0;
}

std::string TListBox::Items(int index) const
{
    // Count is 0 without a live widget, so this one test also keeps item() from being called on a
    // dead one.
    if (index < 0 || index >= Count())
        return {};
    return vcl::ToStdString(List(Widget())->item(index)->text());
}

} // namespace kesto::kol
