// The counter form as the program runs it (Run: dispatch on, the init queue,
// the message loop), its button clicked through real Qt input.
#include "ksSimpleForm_1C0A5E1.h"

#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPoint>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class CounterFormTest : public ::testing::Test {
protected:
    // Runs the form's Run; `use` runs inside its message loop once the window
    // is shown and active, and the loop ends after it without a close (the
    // main window's close would end the process).
    void RunForm(const std::function<void()>& use)
    {
        QTimer::singleShot(0, [&] {
            QWidget* window = schema.Form->GetForm()->Widget();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            use();
            QCoreApplication::exit(0);
        });
        schema.Form->Run();
    }

    // Pressed and released on the window where the button is drawn, as the
    // window system hands a click over: Qt finds the button under the pointer.
    void ClickNext()
    {
        QWidget* button = schema.NextButton->Button()->Widget();
        QWidget* window = button->window();
        const QPoint centre = button->mapTo(window, button->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    std::string LabelText() const
    {
        return static_cast<QLabel*>(schema.Label->Label()->Widget())->text().toStdString();
    }

    counter::TClassSimpleForm_1C0A5E1 schema;
};

TEST_F(CounterFormTest, EachClickShowsTheNextNumber)
{
    std::vector<std::string> shown;
    RunForm([&] {
        shown.push_back(LabelText());
        for (int click = 0; click < 3; ++click) {
            ClickNext();
            shown.push_back(LabelText());
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string> { "0", "1", "2", "3" }));
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
