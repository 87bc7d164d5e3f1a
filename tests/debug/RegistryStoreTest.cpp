// The current user's registry as files: what a key file reads as, whatever it holds, and
// that saves from several processes, or from one killed in the middle, leave a whole file.

#include "platform/win/Registry.h"
#include "platform/win/RegistryText.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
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
        ASSERT_TRUE(key->Close());
    }

    QTemporaryDir m_config;

private:
    QByteArray m_previous;
    bool m_had = false;
};

TEST_F(Store, TheKeyIsAFileNamedAfterTheApplicationAndTheKeyInTheConfigFolder)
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

// A key as a person may leave it: comments, a value of another program and the window's
// Left and Top, with one odd line among them.
std::string FileAround(const std::string& odd, const std::string& left = "0000000a")
{
    return "; the trace window\n"
           "Left=dword:" + left + "\n"
        + odd + "\n"
           "# moved by hand\n"
           "Top=dword:0000000b\n"
           "\n"
           "Extra=sz:keep me\n";
}

struct OddLineCase {
    const char* name;
    std::string line;
    // The value the odd line would have held, or none when it holds none of ours.
    const char* lost;
    // A readable line of another type holds the name: a save writes the dword there.
    bool replaced = false;
};

// Test lists and failures name the case.
void PrintTo(const OddLineCase& c, std::ostream* os) { *os << c.name; }

class OddLine : public Store, public ::testing::WithParamInterface<OddLineCase> {};

TEST_P(OddLine, CostsOnlyItsOwnValueAndASaveKeepsEveryOtherLine)
{
    const std::string before = FileAround(GetParam().line);
    Write(QByteArray::fromStdString(before));
    EXPECT_EQ(Value("Left"), 10u);
    EXPECT_EQ(Value("Top"), 11u);
    EXPECT_EQ(Value("Extra"), std::nullopt) << "a value of another type is no dword";
    if (GetParam().lost) {
        EXPECT_EQ(Value(GetParam().lost), std::nullopt);
    }

    SaveAll(7);
    // The lines that gave Left and Top give the new values; the values that had no line
    // get one at the end; every other byte is as it was.
    const std::string lostLine = GetParam().lost ? std::string(GetParam().lost) + "=dword:00000007" : "";
    std::string expected = FileAround(GetParam().replaced ? lostLine : GetParam().line, "00000007");
    expected.replace(expected.find("Top=dword:0000000b"), 18, "Top=dword:00000007");
    for (const char* name : { "Width", "Height", "wName", "wValue", "wType", "wCount" }) {
        if (!GetParam().replaced || name != std::string_view(GetParam().lost))
            expected += std::string(name) + "=dword:00000007\n";
    }
    EXPECT_EQ(Read().toStdString(), expected);
    for (const char* name : ValueNames)
        EXPECT_EQ(Value(name), 7u) << name;
}

INSTANTIATE_TEST_SUITE_P(Store, OddLine,
    ::testing::Values(OddLineCase { "AnotherType", "Width=sz:300", "Width", true },
        OddLineCase { "ATypeInCapitals", "Width=DWORD:0000012c", "Width" },
        OddLineCase { "NoType", "Width=300", "Width" },
        OddLineCase { "BadHex", "Width=dword:0000012g", "Width" },
        OddLineCase { "ADigitTooFew", "Width=dword:000012c", "Width" },
        OddLineCase { "ADigitTooMany", "Width=dword:00000012c", "Width" },
        OddLineCase { "ASign", "Width=dword:-000012c", "Width" },
        OddLineCase { "ANameTwiceTheFirstCounts", "Left=dword:00000063", nullptr },
        OddLineCase { "AControlByte", "Width=dword:0000\x01" "12c", "Width" },
        OddLineCase { "ANulByte", std::string("Width=dword:0000\0" "12c", 20), "Width" },
        OddLineCase { "ACarriageReturnInside", "Width=dword:0000012c\rHeight=dword:00000050", "Height" },
        OddLineCase { "NotUtf8", "Width=sz:\xc3\x28", "Width" },
        OddLineCase { "ALineOverTheLimit",
            "Width=sz:" + std::string(win::MaxRegistryLineSize, 'x'), "Width" },
        OddLineCase { "NotAValue", "this is not a value", nullptr },
        OddLineCase { "NoName", "=dword:0000012c", nullptr },
        OddLineCase { "ABadName", "Wid th=dword:0000012c", nullptr },
        OddLineCase { "ASectionHeader", "[General]", nullptr },
        OddLineCase { "AQtVariant", "Width=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)", "Width" }));

TEST_F(Store, ALineCutShortAtTheEndCostsOnlyItsValue)
{
    Write("Left=dword:0000000a\nTop=dword:0000");
    EXPECT_EQ(Value("Left"), 10u);
    EXPECT_EQ(Value("Top"), std::nullopt);
    SaveAll(7);
    EXPECT_EQ(Read(), "Left=dword:00000007\nTop=dword:0000\nTop=dword:00000007\nWidth=dword:00000007\n"
                      "Height=dword:00000007\nwName=dword:00000007\nwValue=dword:00000007\nwType=dword:00000007\n"
                      "wCount=dword:00000007\n");
}

TEST_F(Store, ASaveKeepsTheLineEndingsOfTheFile)
{
    Write("; kept\r\nLeft = dword:0000000a  \r\nExtra=sz:keep me\r\n");
    auto key = win::TRegistryKey::OpenWrite(KeyPath);
    ASSERT_NE(key, nullptr);
    key->WriteDword("Left", 1);
    key->WriteDword("Top", 2);
    ASSERT_TRUE(key->Close());
    EXPECT_EQ(Read(), "; kept\r\nLeft=dword:00000001\r\nExtra=sz:keep me\r\nTop=dword:00000002\r\n");
}

TEST_F(Store, OnlyTheLinesWithinTheSizeLimitAreReadAndASaveLeavesABiggerFileAsItIs)
{
    QByteArray bytes = "Left=dword:0000000a\n";
    bytes += QByteArray(static_cast<qsizetype>(win::MaxRegistryTextSize), ';');
    bytes += "\nTop=dword:0000000b\n";
    Write(bytes);
    EXPECT_EQ(Value("Left"), 10u);
    EXPECT_EQ(Value("Top"), std::nullopt) << "beyond the limit";

    auto key = win::TRegistryKey::OpenWrite(KeyPath);
    ASSERT_NE(key, nullptr);
    key->WriteDword("Left", 1);
    EXPECT_FALSE(key->Close()) << "a file too big to be read whole is not ours to cut short";
    EXPECT_EQ(Read(), bytes);
}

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
    std::set<std::string> shared;
    for (const auto& entry : entries) {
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

// Lets the event loop run until no save waits for its lock any more.
bool WaitForWaitingSaves()
{
    constexpr int LimitMs = 4 * win::TRegistryKey::LockWaitMs;
    QElapsedTimer clock;
    clock.start();
    while (win::TRegistryKey::WaitingSaves() > 0 && clock.elapsed() < LimitMs)
        QTest::qWait(10);
    return win::TRegistryKey::WaitingSaves() == 0;
}

// A lock file an earlier process left whose holder cannot be told, made long ago.
void LeaveOldLock(const QString& lock)
{
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

struct StuckLockCase {
    const char* name;
    // Makes a lock beside the key that no save can take or remove.
    void (*make)(const QString& lock);
};

void PrintTo(const StuckLockCase& c, std::ostream* os) { *os << c.name; }

class StuckLock : public Store, public ::testing::WithParamInterface<StuckLockCase> {
protected:
    void TearDown() override
    {
        // The folder must be writable again for the temporary folder to go.
        QFile::setPermissions(QFileInfo(File()).absolutePath(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir(File() + ".lock").removeRecursively();
        Store::TearDown();
    }
};

TEST_P(StuckLock, GivesTheSaveUpAndLeavesTheFileAsItWas)
{
    SaveAll(1);
    const QByteArray before = Read();
    GetParam().make(File() + ".lock");
    if (QFileInfo(File() + ".lock").isFile() && ::geteuid() == 0)
        GTEST_SKIP() << "root removes a file from a read-only folder";

    auto waiting = win::TRegistryKey::OpenWrite(KeyPath);
    ASSERT_NE(waiting, nullptr);
    waiting->WriteDword("Left", 5);
    EXPECT_FALSE(waiting->Close());
    EXPECT_EQ(Read(), before);

    auto background = win::TRegistryKey::OpenWrite(KeyPath);
    ASSERT_NE(background, nullptr);
    background->WriteDword("Left", 6);
    background->CloseWithoutWaiting();
    EXPECT_EQ(win::TRegistryKey::WaitingSaves(), 1) << "the caller does not wait for the lock";
    EXPECT_TRUE(WaitForWaitingSaves()) << "the waiting save is given up in time";
    EXPECT_EQ(Read(), before);
}

INSTANTIATE_TEST_SUITE_P(Store, StuckLock,
    ::testing::Values(StuckLockCase { "ADirectoryOfThatName",
                          [](const QString& lock) {
                              ASSERT_TRUE(QDir().mkpath(lock + "/inside"));
                          } },
        StuckLockCase { "ALeftOverLockInAReadOnlyFolder", [](const QString& lock) {
            LeaveOldLock(lock);
            ASSERT_TRUE(QFile::setPermissions(QFileInfo(lock).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } }));

TEST_F(Store, ASaveThatDoesNotWaitIsDoneOnceTheLockIsFree)
{
    SaveAll(1);
    const QByteArray before = Read();
    {
        // Another saver holds the lock for a moment.
        QLockFile held(File() + ".lock");
        ASSERT_TRUE(held.tryLock(0));
        auto key = win::TRegistryKey::OpenWrite(KeyPath);
        ASSERT_NE(key, nullptr);
        key->WriteDword("Left", 5);
        key->CloseWithoutWaiting();
        EXPECT_EQ(win::TRegistryKey::WaitingSaves(), 1);
        QTest::qWait(200);
        EXPECT_EQ(Read(), before) << "written under another saver's lock";
    }
    EXPECT_TRUE(WaitForWaitingSaves());
    EXPECT_EQ(Value("Left"), 5u);
    EXPECT_EQ(Value("Top"), 1u);

    // A fresh empty lock file, as a process killed before it wrote its name into it
    // leaves: taken for left over once it is old enough.
    {
        QFile fresh(File() + ".lock");
        ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));
    }
    auto key = win::TRegistryKey::OpenWrite(KeyPath);
    ASSERT_NE(key, nullptr);
    key->WriteDword("Left", 6);
    key->CloseWithoutWaiting();
    EXPECT_EQ(win::TRegistryKey::WaitingSaves(), 1);
    EXPECT_TRUE(WaitForWaitingSaves());
    EXPECT_EQ(Value("Left"), 6u);
    EXPECT_FALSE(QFileInfo::exists(File() + ".lock"));
}

// Where the folder followed the executable's name, a build tree's program kept its keys
// under "Kesto" and the installed one under "kesto".
class EarlierPlace : public Store, public ::testing::WithParamInterface<const char*> {
protected:
    QString EarlierFile() const { return m_config.path() + "/" + GetParam() + "/Software/Kesto/Debug.ini"; }

    void WriteEarlier(const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(EarlierFile()).absolutePath()));
        QFile out(EarlierFile());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QByteArray ReadEarlier() const
    {
        QFile in(EarlierFile());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

TEST_P(EarlierPlace, AKeyFoundThereIsCopiedOnceWhenTheApplicationsFolderHasNone)
{
    const QByteArray earlier = "; mine\nLeft=dword:0000000a\nExtra=sz:keep me\n";
    WriteEarlier(earlier);
    EXPECT_EQ(Value("Left"), 10u);
    EXPECT_EQ(Read(), earlier) << "copied as it stood";

    WriteEarlier("Left=dword:00000063\n");
    SaveAll(7);
    EXPECT_EQ(Value("Left"), 7u) << "read from the application's folder from then on";
    EXPECT_EQ(ReadEarlier(), "Left=dword:00000063\n") << "the earlier file is left alone";
}

TEST_P(EarlierPlace, IsNotReadWhenTheApplicationsFolderHasTheKey)
{
    Write("Top=dword:0000000b\n");
    WriteEarlier("Left=dword:0000000a\n");
    EXPECT_EQ(Value("Left"), std::nullopt);
    EXPECT_EQ(Value("Top"), 11u);
}

TEST_P(EarlierPlace, GivesNothingWhenItHoldsNoFile)
{
    ASSERT_TRUE(QDir().mkpath(EarlierFile()));
    EXPECT_EQ(Value("Left"), std::nullopt);
    EXPECT_EQ(Read(), "") << "a new empty key";
}

INSTANTIATE_TEST_SUITE_P(Store, EarlierPlace, ::testing::Values("Kesto", "kesto"));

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
