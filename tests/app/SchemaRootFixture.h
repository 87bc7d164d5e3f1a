#pragma once

// The test form's schema root, built afresh for each case in a program that
// has not opened the trace window yet, with a registry of its own; torn down
// as the process would leave it, so the next case starts clean. Each case runs
// twice: on the compiled root, and on the form loaded from its schema file.

#include "app/Kesto.h"
#include "app/ksSimpleForm_1B28190.h"
#include "schema/LoadedSchema.h"
#include "tests/app/TestFormView.h"
#include "bridge/WinVCL.h"
#include "components/logic/ksDebugWindow.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "runtime/Dispatch.h"
#include "runtime/InitQueue.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kesto::apptest {

class SchemaRootTest : public ::testing::TestWithParam<TFormSource> {
protected:
    SchemaRootTest()
    {
        m_hadConfig = qEnvironmentVariableIsSet(ConfigVariable);
        m_previousConfig = qgetenv(ConfigVariable);
        qputenv(ConfigVariable, m_config.path().toUtf8());
        DebugWindow().ResetForTests();
        vcl::Application().ResetForTests();
        TWinVCL::ForgetLastHovered();
        Build();
    }

    ~SchemaRootTest() override
    {
        DispatchOff();
        if (root->Form && root->Form->GetForm()->WidgetAllocated())
            root->Form->GetForm()->Widget()->hide();
        m_compiled.reset();
        m_loaded.reset();
        SchemaRoot = nullptr;
        RunInitProcs();
        InitProcsDone = false;
        vcl::Application().ResetForTests();
        DebugWindow().ResetForTests();
        if (m_hadConfig)
            qputenv(ConfigVariable, m_previousConfig);
        else
            qunsetenv(ConfigVariable);
    }

    // The components, by the compiled root's names.
    TTestFormView view;
    TTestFormView* const root = &view;

private:
    void Build()
    {
        if (GetParam() == TFormSource::Compiled) {
            m_compiled = std::make_unique<TClassSimpleForm_1B28190>();
            view = ViewOf(*m_compiled);
            return;
        }
        TSchemaLoad load = LoadSchemaFile(TestFormFile());
        if (!load.Root)
            throw std::runtime_error("the test form's file does not load:\n" + FormatFaults(load.Faults));
        m_loaded = std::move(load.Root);
        view = ViewOf(*m_loaded);
    }

    std::unique_ptr<TClassSimpleForm_1B28190> m_compiled;
    std::unique_ptr<TLoadedSchema> m_loaded;

    // Where the registry lives.
    static constexpr const char* ConfigVariable = "XDG_CONFIG_HOME";

    QTemporaryDir m_config;
    QByteArray m_previousConfig;
    bool m_hadConfig = false;
};

// Both forms of the test form, named so in the cases' names.
#define KESTO_BOTH_TEST_FORMS(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Values(apptest::TFormSource::Compiled, apptest::TFormSource::Loaded), \
        [](const ::testing::TestParamInfo<apptest::TFormSource>& info) {                                      \
            return info.param == apptest::TFormSource::Compiled ? "Compiled" : "Loaded";                     \
        })

} // namespace kesto::apptest
