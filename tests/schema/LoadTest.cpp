// Schemas built from their files through the library's entry: the same
// components, values and link records a written schema makes, and a form
// that runs as the program runs its own.

#include "app/ksEditMulti.h"
#include "app/ksMultiElement.h"
#include "bridge/ksSimpleForm.h"
#include "components/logic/ksCounter.h"
#include "components/logic/ksDebugWindow.h"
#include "components/visual/ksButtonVCL.h"
#include "components/visual/ksLabelVCL.h"
#include "components/visual/ksPanelVCL.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "runtime/Dispatch.h"
#include "runtime/InitQueue.h"
#include "schema/LoadedSchema.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kesto {
namespace {

// Holds the loaded schema in root for the length of a test. The application and the debug window
// are shared between tests, so both are reset before and after each one.
class LoadTest : public ::testing::Test {
protected:
    LoadTest()
    {
        DebugWindow().ResetForTests();
        vcl::Application().ResetForTests();
    }

    ~LoadTest() override
    {
        // Dispatch goes off before the form is hidden and the schema destroyed. root is null when
        // a test loaded nothing into it, and a form that never ran may have no widget, so both are
        // asked before the widget is touched.
        DispatchOff();
        if (root && root->Form->GetForm()->WidgetAllocated())
            root->Form->GetForm()->Widget()->hide();
        root.reset();
        // Runs after the schema is gone. The flag is cleared behind this call, so that the next
        // test begins with it false.
        RunInitProcs();
        InitProcsDone = false;
        vcl::Application().ResetForTests();
        DebugWindow().ResetForTests();
    }

    void Load(const std::string& text, const std::string& folder = {})
    {
        TSchemaLoad load = LoadSchemaText(text, "form.toml", folder);
        // A fatal failure leaves this helper, not the test that called it; the faults are printed
        // so that the reason shows.
        ASSERT_TRUE(load.Root) << FormatFaults(load.Faults);
        root = std::move(load.Root);
    }

    // Runs the form's event loop with the given steps inside it. The zero timer is set before Run,
    // so it fires once the loop turns; it waits for the window, calls use and then ends the loop.
    // The captures by reference hold because Run returns after that.
    void RunForm(const std::function<void()>& use)
    {
        QTimer::singleShot(0, [&] {
            QWidget* window = root->Form->GetForm()->Widget();
            // EXPECT rather than ASSERT: a fatal failure would return from the lambda before exit,
            // and the loop would go on.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            use();
            QCoreApplication::exit(0);
        });
        root->Form->Run();
    }

    std::unique_ptr<TLoadedSchema> root;
};

std::string CounterFile()
{
    return std::string(KESTO_EXAMPLES_DIR) + "/counter/counter.toml";
}

TEST_F(LoadTest, TheCounterFromItsFileStepsOnEveryClick)
{
    TSchemaLoad load = LoadSchemaFile(CounterFile());
    ASSERT_TRUE(load.Root) << FormatFaults(load.Faults);
    root = std::move(load.Root);
    EXPECT_EQ(root->ClassName(), "TClassSimpleForm_1C0A5E1");
    auto* button = root->Component<TKSButtonVCL>("NextButton");
    auto* counter = root->Component<TKSCounter>("Counter");
    auto* label = root->Component<TKSLabelVCL>("Label");
    ASSERT_TRUE(button && counter && label);
    // An id asked for as another kind is not found.
    EXPECT_EQ(root->Component<TKSLabelVCL>("Counter"), nullptr);

    // The records a written schema makes with MakeLink.
    TPointLink expected {};
    // Fills a record for the same counter object, so equal Method and Target mean that the loaded
    // link calls the same function on the same instance.
    MakeLink<&TKSCounter::doNext>(0, expected, counter);
    EXPECT_EQ(button->onPress.Method, expected.Method);
    EXPECT_EQ(button->onPress.Target, expected.Target);
    EXPECT_EQ(button->onPress.Reserved, 0u);

    RunForm([&] {
        // These casts are unchecked and rely on the button's control being a QPushButton and the
        // label's a QLabel.
        auto* push = static_cast<QPushButton*>(button->GetControl()->Widget());
        auto* text = static_cast<QLabel*>(label->GetControl()->Widget());
        EXPECT_EQ(text->text().toStdString(), "0");
        for (const char* shown : { "1", "2", "3" }) {
            QTest::mouseClick(push, Qt::LeftButton);
            EXPECT_EQ(text->text().toStdString(), shown);
        }
        EXPECT_EQ(root->Form->GetForm()->Widget()->windowTitle().toStdString(), "Counter");
    });
}

TEST_F(LoadTest, WhatAFileLeavesOutTakesTheDescribedDefaults)
{
    // The button and the counter give just an id and a kind, so the values checked below come from
    // the kinds' descriptions.
    Load("class = \"TClassSimpleForm_1000000\"\n"
         "[[component]]\nid = \"Form\"\nkind = \"SimpleForm\"\nWidth = 300\nHeight = 200\n"
         "[[component]]\nid = \"B\"\nkind = \"Button\"\n"
         "[[component]]\nid = \"C\"\nkind = \"Counter\"\n");
    auto* button = root->Component<TKSButtonVCL>("B");
    auto* counter = root->Component<TKSCounter>("C");
    ASSERT_TRUE(button && counter);
    EXPECT_TRUE(button->AnchorLeft);
    EXPECT_TRUE(button->AnchorTop);
    EXPECT_FALSE(button->AnchorRight);
    EXPECT_TRUE(button->Visible);
    EXPECT_TRUE(button->Enabled);
    EXPECT_EQ(button->Font.Name.str(), "MS Sans Serif");
    EXPECT_EQ(button->Font.Size, 8);
    EXPECT_EQ(button->DefaultData.Kind, dkNull);
    EXPECT_EQ(counter->Max, 100);
    EXPECT_EQ(counter->Step, 1);
    EXPECT_EQ(counter->Min, 0);
}

TEST_F(LoadTest, AFaultyTextBuildsNothingAndSaysWhy)
{
    TSchemaLoad load = LoadSchemaText("class = \"TClassSimpleForm_1000000\"\n[[component]]\nid = \"B\"\nkind = \"Button\"\n",
        "form.toml");
    EXPECT_EQ(load.Root, nullptr);
    EXPECT_EQ(FormatFaults(load.Faults),
        "form.toml:1:9: error: the schema has no form host: its first component is a `SimpleForm`\n");
    // A nested schema is built by its element, not on its own.
    load = LoadSchemaText("class = \"TClassChildPanelVCL_1B98BB0\"\nnested = true\n", "panel.toml");
    EXPECT_EQ(load.Root, nullptr);
    ASSERT_EQ(load.Faults.size(), 1u);
}

TEST_F(LoadTest, ADeferredElementBuildsItsNestedSchemaWhenAsked)
{
    // The folder is passed because the text itself has none, and the element's `childpanel.toml`
    // has to be looked up somewhere. With Deferred set, loading leaves the port null until
    // BuildChild is called.
    Load("class = \"TClassSimpleForm_1000000\"\n"
         "[[component]]\nid = \"Form\"\nkind = \"SimpleForm\"\n"
         "[[component]]\nid = \"E\"\nkind = \"MultiElement\"\nDeferred = true\nChildBuilder = \"childpanel.toml\"\n",
        KESTO_FORMS_DIR);
    auto* element = root->Component<TKSMultiElement>("E");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetPort(), nullptr);
    element->BuildChild();
    ASSERT_NE(element->GetPort(), nullptr);
    // Gives null when the port holds another type of schema, so the check below also proves that
    // the nested one came from its file.
    auto* nested = dynamic_cast<TLoadedNestedSchema*>(element->GetPort()->Schema);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->ClassName(), "TClassChildPanelVCL_1B98BB0");
    auto* panel = nested->Component<TKSPanelVCL>("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Left, 180);
    // Built once.
    element->BuildChild();
    // The same address after a second BuildChild shows that the first nested schema was kept, not
    // replaced by an equal one.
    EXPECT_EQ(element->GetPort()->Schema, nested);
}

} // namespace
} // namespace kesto
