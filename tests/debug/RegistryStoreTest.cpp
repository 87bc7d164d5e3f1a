// The current user's registry as files: what a key file reads as, whatever it holds, and
// that saves from several processes, or from one killed in the middle, leave a whole file.

#include "platform/win/Registry.h"
#include "platform/win/RegistryText.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <set>
#include <string>

namespace kesto::debugtest {
namespace {

constexpr const char* KeyPath = "Software\\Kesto\\Debug";
constexpr std::array<const char*, 8> ValueNames { "Left", "Top", "Width", "Height", "wName", "wValue", "wType",
    "wCount" };
// Set in a child process started by the tests below: "<writer name>:<number of saves>:<first
// value>"; save i writes the first value plus i.
constexpr const char* ChildVariable = "KESTO_STORE_CHILD";

class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        m_previous = qgetenv("XDG_CONFIG_HOME");
        m_had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void TearDown() override
    {
        if (m_had)
            qputenv("XDG_CONFIG_HOME", m_previous);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    static QString File() { return QString::fromStdString(win::TRegistryKey::FilePath(KeyPath)); }

    static void Write(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(File()).absolutePath()));
        QFile out(File());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    static QByteArray Read()
    {
        QFile in(File());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    static std::optional<std::uint32_t> Value(const char* name)
    {
        auto key = win::TRegistryKey::OpenCreate(KeyPath);
        return key ? key->ReadDword(name) : std::nullopt;
    }

    static void SaveAll(std::uint32_t value)
    {
        auto key = win::TRegistryKey::OpenCreate(KeyPath);
        ASSERT_NE(key, nullptr);
        for (const char* name : ValueNames)
            key->WriteDword(name, value);
        key->Close();
    }

    QTemporaryDir m_config;

private:
    QByteArray m_previous;
    bool m_had = false;
};

TEST_F(Store, TheKeyIsAFileNamedAfterTheProgramAndTheKeyInTheConfigFolder)
{
    const QString expected = m_config.path() + "/" + QCoreApplication::applicationName() + "/Software/Kesto/Debug.ini";
    EXPECT_EQ(File(), expected);
    for (const char* refused : { "", "Software\\..\\..\\Debug", "Software\\\\Debug", "Software\\.\\Debug", "a/b" })
        EXPECT_EQ(win::TRegistryKey::OpenCreate(refused), nullptr) << refused;
}

TEST_F(Store, SavedValuesReadBackAndTheFileReadsAsTheyWereWritten)
{
    EXPECT_EQ(win::TRegistryKey::OpenWrite(KeyPath), nullptr) << "a key that does not exist is not written";
    {
        auto key = win::TRegistryKey::OpenCreate(KeyPath);
        ASSERT_NE(key, nullptr);
        EXPECT_FALSE(key->ReadDword("Left"));
        key->WriteDword("Left", 20);
        key->WriteDword("Top", 0xFFFFFFFBu);
        key->WriteDword("bad=name", 1);
    }
    EXPECT_EQ(Value("Left"), 20u);
    EXPECT_EQ(Value("Top"), 0xFFFFFFFBu);
    EXPECT_EQ(Value("Width"), std::nullopt);
    EXPECT_EQ(Read(), "Left=dword:00000014\nTop=dword:fffffffb\n");

    auto key = win::TRegistryKey::OpenWrite(KeyPath);
    ASSERT_NE(key, nullptr);
    key->WriteDword("Left", 21);
    key->Close();
    EXPECT_EQ(Read(), "Left=dword:00000015\nTop=dword:fffffffb\n") << "a save keeps the values it does not set";
}

TEST_F(Store, APersonsEditsAreRead)
{
    Write("; the trace window\r\n\r\n  Left = dword:0000000A  \r\n# moved by hand\nTop=dword:0000000b");
    EXPECT_EQ(Value("Left"), 10u);
    EXPECT_EQ(Value("Top"), 11u);
}

struct CorruptCase {
    const char* name;
    QByteArray bytes;
};

// Test lists and failures name the case.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class CorruptFile : public Store, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFile, ReadsAsNoValuesAndASaveReplacesIt)
{
    Write(GetParam().bytes);
    for (const char* name : ValueNames)
        EXPECT_EQ(Value(name), std::nullopt) << name;

    auto key = win::TRegistryKey::OpenWrite(KeyPath);
    ASSERT_NE(key, nullptr);
    for (const char* name : ValueNames)
        key->WriteDword(name, 7);
    key->Close();
    const auto entries = win::ParseRegistryText(Read().toStdString());
    ASSERT_TRUE(entries.has_value()) << Read().toStdString();
    for (const char* name : ValueNames)
        EXPECT_EQ(Value(name), 7u) << name;
}

QByteArray Huge()
{
    QByteArray bytes = "Left=dword:00000014\n";
    bytes += QByteArray(static_cast<qsizetype>(win::MaxRegistryTextSize), ';');
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Store, CorruptFile,
    ::testing::Values(CorruptCase { "Garbage", "Left=dword:00000014\nthis is not a value\n" },
        CorruptCase { "TruncatedValue", "Left=dword:00000014\nTop=dword:0000" },
        CorruptCase { "TruncatedName", "Left=dword:00000014\nTo" },
        CorruptCase { "HugeNumber", "Left=dword:100000000\n" },
        CorruptCase { "NegativeNumber", "Left=dword:-0000001\n" },
        CorruptCase { "NotHex", "Left=dword:0000001g\n" },
        CorruptCase { "WrongTypes", "Left=sz:20\nTop=hex:14,00,00,00\nWidth=qword:0000000000000014\n" },
        CorruptCase { "NoType", "Left=20\n" },
        CorruptCase { "BinaryBytes", QByteArray("Left=dword:\x00\x01\x02\xff\xfe", 16) },
        CorruptCase { "NotUtf8", "Left=sz:\xc3\x28\nTop=dword:00000001\n" },
        CorruptCase { "ANameTwice", "Left=dword:00000001\nLeft=dword:00000002\n" },
        CorruptCase { "QtVariant", "Left=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n" },
        CorruptCase { "SectionHeader", "[General]\nLeft=dword:00000014\n" },
        CorruptCase { "Empty", "" },
        CorruptCase { "TooBig", Huge() }));

TEST_F(Store, WhatIsNotAFileIsNoKeyAndStaysAsItIs)
{
    ASSERT_TRUE(QDir().mkpath(File()));
    EXPECT_EQ(win::TRegistryKey::OpenCreate(KeyPath), nullptr);
    EXPECT_EQ(win::TRegistryKey::OpenWrite(KeyPath), nullptr);
    EXPECT_TRUE(QFileInfo(File()).isDir());

    ASSERT_TRUE(QDir().rmdir(File()));
    ASSERT_EQ(::mkfifo(File().toLocal8Bit().constData(), 0600), 0);
    // Opening a named pipe to read it would wait for a writer that never comes.
    EXPECT_EQ(win::TRegistryKey::OpenCreate(KeyPath), nullptr);
    EXPECT_EQ(win::TRegistryKey::OpenWrite(KeyPath), nullptr);
}

TEST_F(Store, APlaceThatCannotBeWrittenMakesNoKey)
{
    // Root writes anywhere; a file standing where a folder should be stops everyone.
    const QString wall = m_config.path() + "/wall";
    {
        QFile file(wall);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_CONFIG_HOME", (wall + "/config").toUtf8());
    EXPECT_EQ(win::TRegistryKey::OpenCreate(KeyPath), nullptr);
    EXPECT_EQ(win::TRegistryKey::OpenWrite(KeyPath), nullptr);
}

// What a reader finds in the file: true when it is whole, that is every value present and
// all of them equal, as each save writes them.
::testing::AssertionResult IsWhole(const QByteArray& bytes)
{
    const auto entries = win::ParseRegistryText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!entries)
        return ::testing::AssertionFailure() << "unreadable: " << bytes.toStdString();
    std::set<std::string> shared;
    for (const auto& entry : *entries) {
        for (const char* name : ValueNames) {
            if (entry.Name == name)
                shared.insert(entry.Data);
        }
    }
    if (shared.size() != 1)
        return ::testing::AssertionFailure() << "torn: " << bytes.toStdString();
    return ::testing::AssertionSuccess();
}

class Saver {
public:
    static constexpr int FinishTimeoutMs = 60000;

    Saver(const char* name, int saves, int first = 0)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(ChildVariable, QString("%1:%2:%3").arg(name).arg(saves).arg(first));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
            { "--gtest_filter=StoreChild.SavesAsAskedByItsParent", "--gtest_brief=1" });
    }

    ~Saver()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool Started() { return m_process.waitForStarted(); }
    // QProcess learns that its child ended only when asked to wait for it.
    bool Running() { return m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(0); }
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool Finish()
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(FinishTimeoutMs))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

TEST_F(Store, AKilledSaverLeavesTheOldOrTheNewFileNeverATornOne)
{
    constexpr int Saves = 1000;
    constexpr int Rounds = 5;
    constexpr int StartTimeoutMs = 20000;
    for (int round = 0; round < Rounds; ++round) {
        Saver saver("Killed", Saves, round * Saves);
        ASSERT_TRUE(saver.Started());
        const QByteArray before = Read();
        // Read all along while it saves, and kill it a little later each round.
        QElapsedTimer clock;
        clock.start();
        while (Read() == before && saver.Running() && clock.elapsed() < StartTimeoutMs) {
        }
        clock.restart();
        while (saver.Running() && clock.elapsed() < 2 * round) {
            ASSERT_TRUE(IsWhole(Read())) << "round " << round;
        }
        ASSERT_TRUE(saver.Running()) << "round " << round << ": all saves were done before the kill";
        saver.Kill();
        EXPECT_TRUE(IsWhole(Read())) << "round " << round;
        EXPECT_LT(Value("wCount").value_or(0), static_cast<std::uint32_t>((round + 1) * Saves - 1)) << "round " << round;
    }
    // The next save finds the lock the killed one may have left, and goes on.
    SaveAll(42);
    EXPECT_EQ(Value("wCount"), 42u);
}

TEST_F(Store, TwoProcessesSavingAtOnceLeaveOneWholeFileWithBothOfTheirOwnValues)
{
    constexpr int Saves = 200;
    Saver first("First", Saves);
    Saver second("Second", Saves);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(second.Started());
    while (first.Running() || second.Running()) {
        const QByteArray now = Read();
        if (!now.isEmpty()) {
            ASSERT_TRUE(IsWhole(now));
        }
    }
    ASSERT_TRUE(first.Finish());
    ASSERT_TRUE(second.Finish());
    EXPECT_TRUE(IsWhole(Read()));
    // Each writes a value of its own once: a save that read the file before the other's
    // and wrote after it would lose that value, and the lock keeps that from happening.
    EXPECT_EQ(Value("First"), static_cast<std::uint32_t>(Saves - 1));
    EXPECT_EQ(Value("Second"), static_cast<std::uint32_t>(Saves - 1));
}

// What the two tests above rely on, seen directly in the Qt we build against.
TEST_F(Store, ASaveWritesAFileOfItsOwnAndRenamesItOverTheOld)
{
    SaveAll(1);
    const QByteArray first = Read();
    // A second name for the file as it is now: a save written into the file in place
    // would show through it.
    const QString earlier = m_config.path() + "/earlier";
    ASSERT_EQ(::link(File().toLocal8Bit().constData(), earlier.toLocal8Bit().constData()), 0);
    SaveAll(2);

    QFile old(earlier);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), first);
    EXPECT_EQ(Value("Left"), 2u);
    EXPECT_EQ(QDir(QFileInfo(File()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
        QStringList { "Debug.ini" })
        << "no temporary or lock file is left beside the key";
}

TEST_F(Store, ASaveWaitsWhileAnotherProcessHoldsTheLock)
{
    // Shorter than the age at which a lock whose holder cannot be told is taken over.
    constexpr unsigned long HeldMs = 1000;
    SaveAll(1);
    const QByteArray before = Read();
    QLockFile lock(File() + ".lock");
    ASSERT_TRUE(lock.tryLock(0));
    Saver saver("Waiting", 1, 5);
    ASSERT_TRUE(saver.Started());
    QThread::msleep(HeldMs);
    EXPECT_TRUE(saver.Running());
    EXPECT_EQ(Read(), before);

    lock.unlock();
    ASSERT_TRUE(saver.Finish());
    EXPECT_EQ(Value("Waiting"), 5u);
    EXPECT_EQ(Value("Left"), 5u);
}

// The saver the tests above start in a process of its own.
TEST(StoreChild, SavesAsAskedByItsParent)
{
    const QString request = qEnvironmentVariable(ChildVariable);
    if (request.isEmpty())
        GTEST_SKIP() << "runs only as the child of a store test";
    const QStringList parts = request.split(':');
    ASSERT_EQ(parts.size(), 3);
    const std::string writer = parts[0].toStdString();
    int const saves = parts[1].toInt();
    auto const first = static_cast<std::uint32_t>(parts[2].toInt());
    for (int i = 0; i < saves; ++i) {
        auto key = win::TRegistryKey::OpenCreate(KeyPath);
        ASSERT_NE(key, nullptr);
        auto const value = first + static_cast<std::uint32_t>(i);
        for (const char* name : ValueNames)
            key->WriteDword(name, value);
        key->WriteDword(writer, value);
        key->Close();
    }
}

} // namespace
} // namespace kesto::debugtest
