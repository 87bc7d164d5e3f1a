/*
 * Gives each debug test a reset trace window and a private settings directory, and puts the
 * environment back afterwards. SetUp redirects XDG_CONFIG_HOME before it resets the window and
 * turns dispatch on, and TearDown undoes these steps in the opposite order. In between, a test
 * starts tracers with InitTracer, then checks the shared window through the list helpers or the
 * stored settings through the key and file helpers.
 */
#pragma once

// Every case starts from a program that has not opened the trace window yet, with a
// registry of its own (a fresh $XDG_CONFIG_HOME) and dispatch on.

#include "components/logic/ksDebug.h"
#include "components/logic/ksDebugWindow.h"
#include "platform/kol/Form.h"
#include "platform/kol/ListView.h"
#include "platform/kol/ToolBar.h"
#include "platform/win/Registry.h"
#include "platform/win/RegistryText.h"
#include "runtime/Share.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kesto::debugtest {

inline constexpr const char* KeyPath = TDebugWindow::RegistryKey;

class TFreshProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so
        // TearDown needs this flag to know whether to restore the variable or remove it.
        m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        DebugWindow().ResetForTests();
        DispatchOn();
    }

    void TearDown() override
    {
        DispatchOff();
        // Done while XDG_CONFIG_HOME still names the temporary directory, so whatever the reset
        // touches there stays apart from the user's own settings.
        DebugWindow().ResetForTests();
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_previousConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    static std::string KeyFile() { return win::TRegistryKey::FilePath(KeyPath); }

    // Writes the key's file as a person or an earlier run left it.
    static void WriteKeyFile(const std::string& text)
    {
        const QString file = QString::fromStdString(KeyFile());
        // A failed assertion returns from this helper only: the test is marked as failed, but its
        // body goes on.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.data(), static_cast<qint64>(text.size()));
    }

    static std::string ReadKeyFile()
    {
        QFile in(QString::fromStdString(KeyFile()));
        // A missing file reads the same as an empty one.
        if (!in.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = in.readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    static std::optional<std::uint32_t> Stored(const char* name)
    {
        auto key = win::TRegistryKey::OpenCreate(KeyPath);
        return key ? key->ReadDword(name) : std::nullopt;
    }

    // Call this and the list helpers only once the trace window exists, since they go straight
    // through the pointers DebugWindow() holds.
    static kol::TForm& Window() { return *DebugWindow().Window(); }
    static kol::TListView& List() { return *DebugWindow().ListView(); }

    static std::string Cell(int row, int column) { return DebugWindow().ListView()->ItemText(row, column); }

    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int row = 0; row < List().Count(); ++row)
            names.push_back(Cell(row, TDebugWindow::ColName));
        return names;
    }

    static std::vector<int> ColumnWidths()
    {
        std::vector<int> widths;
        for (int column = 0; column < List().ColumnCount(); ++column)
            widths.push_back(List().ColumnWidth(column));
        return widths;
    }

private:
    QTemporaryDir m_config;
    QByteArray m_previousConfig;
    bool m_hadConfig = false;
};

// A tracer as the schema makes it: properties first, then Init(true).
inline void InitTracer(TKSDebug& tracer, const char* weName, const char* vdName = "", const char* extraName = "",
    std::int32_t logSize = 0)
{
    tracer.Delay = 100;
    tracer.WEName = weName;
    tracer.VDName = vdName;
    tracer.ExtraName = extraName;
    tracer.LogSize = logSize;
    tracer.Format = "%time Type = %type : %data";
    tracer.Init(true);
}

} // namespace kesto::debugtest
