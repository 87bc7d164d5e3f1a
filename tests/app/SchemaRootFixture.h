#pragma once

// The test form's schema root, built afresh for each case in a program that
// has not opened the trace window yet, with a registry of its own; torn down
// as the process would leave it, so the next case starts clean.

#include "app/Kesto.h"
#include "app/ksSimpleForm_1B28190.h"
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

namespace kesto::apptest {

class SchemaRootTest : public ::testing::Test {
protected:
    SchemaRootTest()
    {
        m_hadConfig = qEnvironmentVariableIsSet(ConfigVariable);
        m_previousConfig = qgetenv(ConfigVariable);
        qputenv(ConfigVariable, m_config.path().toUtf8());
        DebugWindow().ResetForTests();
        vcl::Application().ResetForTests();
        TWinVCL::ForgetLastHovered();
        root = std::make_unique<TClassSimpleForm_1B28190>();
    }

    ~SchemaRootTest() override
    {
        DispatchOff();
        if (root->Form->GetForm()->WidgetAllocated())
            root->Form->GetForm()->Widget()->hide();
        root.reset();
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

    std::unique_ptr<TClassSimpleForm_1B28190> root;

private:
    // Where the registry lives.
    static constexpr const char* ConfigVariable = "XDG_CONFIG_HOME";

    QTemporaryDir m_config;
    QByteArray m_previousConfig;
    bool m_hadConfig = false;
};

} // namespace kesto::apptest
