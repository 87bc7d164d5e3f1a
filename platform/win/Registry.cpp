#include "platform/win/Registry.h"

#include "platform/win/RegistryText.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <array>
#include <vector>

namespace kesto::win {
namespace {

// The folder when the program has no name yet (no application object).
constexpr const char* DefaultFolder = "kesto";
// Where keys were kept while the folder followed the executable's name: the build tree's
// "Kesto" and the installed "kesto".
constexpr std::array<const char*, 2> EarlierFolders { "Kesto", "kesto" };
constexpr const char* FileExtension = "ini";
constexpr const char* LockExtension = ".lock";
constexpr char KeySeparator = '\\';
// Between two tries of a save that found the lock taken.
constexpr int RetryMs = 50;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::string_view View(const QByteArray& bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

QString ApplicationFolder()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QString::fromLatin1(DefaultFolder) : name;
}

QString ConfigRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// The key's parts, or none when one of them would leave the program's folder or name
// no folder at all.
std::optional<QStringList> KeyParts(std::string_view path)
{
    const QStringList parts = FromUtf8(path).split(QLatin1Char(KeySeparator));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.contains('/'))
            return std::nullopt;
    }
    return parts;
}

QString KeyFile(const QString& root, const QString& folder, const QStringList& parts)
{
    return root + '/' + folder + '/' + parts.join('/') + '.' + QLatin1String(FileExtension);
}

// Only a plain file is a key: opening a named pipe to read it would wait for a writer.
bool IsKeyFile(const QFileInfo& info)
{
    return info.exists() && info.isFile();
}

// At most one byte more than a key may hold, so that a bigger file shows as one.
std::optional<QByteArray> ReadLimited(const QString& file)
{
    if (!IsKeyFile(QFileInfo(file)))
        return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return in.read(static_cast<qint64>(MaxRegistryTextSize) + 1);
}

bool WriteNew(const QString& file, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QFile created(file);
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return IsKeyFile(QFileInfo(file));
    return created.write(bytes) == bytes.size();
}

// The key as an earlier build left it, when the application's folder has none.
std::optional<QByteArray> EarlierKey(const QString& root, const QStringList& parts, const QString& file)
{
    for (const char* folder : EarlierFolders) {
        const QString earlier = KeyFile(root, QString::fromLatin1(folder), parts);
        if (QFileInfo(earlier) == QFileInfo(file))
            continue;
        if (auto bytes = ReadLimited(earlier); bytes && bytes->size() <= static_cast<qsizetype>(MaxRegistryTextSize))
            return bytes;
    }
    return std::nullopt;
}

enum class TSaveResult { Saved, LockTaken, Failed };

// The file's own lines with `entries` set in them, written in one rename, under the lock.
TSaveResult Save(const QString& file, const std::vector<TRegistryEntry>& entries, int lockWaitMs)
{
    QLockFile lock(file + QLatin1String(LockExtension));
    lock.setStaleLockTime(TRegistryKey::LeftOverLockAgeMs);
    if (!lock.tryLock(lockWaitMs))
        return lock.error() == QLockFile::LockFailedError ? TSaveResult::LockTaken : TSaveResult::Failed;

    // A file too big to be read is not ours to cut short.
    const auto before = ReadLimited(file);
    if (!before || before->size() > static_cast<qsizetype>(MaxRegistryTextSize))
        return TSaveResult::Failed;
    const std::string merged = MergeRegistryText(View(*before), entries);
    if (merged.size() > MaxRegistryTextSize)
        return TSaveResult::Failed;
    if (View(*before) == merged)
        return TSaveResult::Saved;

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return TSaveResult::Failed;
    if (out.write(merged.data(), static_cast<qint64>(merged.size())) != static_cast<qint64>(merged.size()))
        return TSaveResult::Failed;
    return out.commit() ? TSaveResult::Saved : TSaveResult::Failed;
}

// Saves that found the lock taken, tried again from the event loop until they are done or
// their time is up.
class TWaitingSaves {
public:
    struct TSave {
        QString File;
        std::vector<TRegistryEntry> Entries;
        QDeadlineTimer Deadline;
    };

    void Add(TSave save)
    {
        // A later save of the same key takes the place of the earlier, its values last.
        auto same = std::find_if(m_saves.begin(), m_saves.end(), [&](const TSave& s) { return s.File == save.File; });
        if (same != m_saves.end()) {
            same->Entries.insert(same->Entries.end(), save.Entries.begin(), save.Entries.end());
            same->Deadline = save.Deadline;
        } else {
            m_saves.push_back(std::move(save));
        }
        Schedule();
    }

    int Count() const { return static_cast<int>(m_saves.size()); }

private:
    void Schedule()
    {
        if (m_scheduled || m_saves.empty())
            return;
        m_scheduled = true;
        QTimer::singleShot(RetryMs, [this] { Retry(); });
    }

    void Retry()
    {
        m_scheduled = false;
        std::vector<TSave> still;
        for (TSave& save : m_saves) {
            if (Save(save.File, save.Entries, 0) == TSaveResult::LockTaken && !save.Deadline.hasExpired())
                still.push_back(std::move(save));
        }
        m_saves = std::move(still);
        Schedule();
    }

    std::vector<TSave> m_saves;
    bool m_scheduled = false;
};

TWaitingSaves& WaitingSaveList()
{
    // Never destroyed: a save may still wait when the process ends.
    static auto* saves = new TWaitingSaves();
    return *saves;
}

} // namespace

struct TRegistryKey::TState {
    QString File;
    std::vector<TRegistryEntry> Read;
    std::vector<TRegistryEntry> Written;
};

TRegistryKey::TRegistryKey(std::unique_ptr<TState> state)
    : m_state(std::move(state))
{
}

TRegistryKey::~TRegistryKey()
{
    Close();
}

std::string TRegistryKey::FilePath(std::string_view path)
{
    const auto parts = KeyParts(path);
    const QString root = ConfigRoot();
    if (!parts || root.isEmpty())
        return {};
    return ToUtf8(KeyFile(root, ApplicationFolder(), *parts));
}

std::unique_ptr<TRegistryKey> TRegistryKey::OpenFile(const std::string& path)
{
    auto state = std::make_unique<TState>();
    state->File = FromUtf8(path);
    if (const auto bytes = ReadLimited(state->File))
        state->Read = ParseRegistryText(View(*bytes));
    return std::unique_ptr<TRegistryKey>(new TRegistryKey(std::move(state)));
}

std::unique_ptr<TRegistryKey> TRegistryKey::OpenCreate(std::string_view path)
{
    const auto parts = KeyParts(path);
    const QString root = ConfigRoot();
    if (!parts || root.isEmpty())
        return nullptr;
    const QString file = KeyFile(root, ApplicationFolder(), *parts);
    const QFileInfo info(file);
    if (info.exists() && !info.isFile())
        return nullptr;
    if (!info.exists() && !WriteNew(file, EarlierKey(root, *parts, file).value_or(QByteArray())))
        return nullptr;
    return OpenFile(ToUtf8(file));
}

std::unique_ptr<TRegistryKey> TRegistryKey::OpenWrite(std::string_view path)
{
    const QString file = FromUtf8(FilePath(path));
    if (file.isEmpty() || !IsKeyFile(QFileInfo(file)))
        return nullptr;
    return OpenFile(ToUtf8(file));
}

std::optional<std::uint32_t> TRegistryKey::ReadDword(std::string_view name) const
{
    if (!m_state || !IsValidValueName(name))
        return std::nullopt;
    for (const auto* entries : { &m_state->Written, &m_state->Read }) {
        // The last value written counts.
        auto const found = std::find_if(
            entries->rbegin(), entries->rend(), [&](const TRegistryEntry& entry) { return entry.Name == name; });
        if (found != entries->rend())
            return ParseDwordData(found->Data);
    }
    return std::nullopt;
}

void TRegistryKey::WriteDword(std::string_view name, std::uint32_t value)
{
    if (!m_state || !IsValidValueName(name))
        return;
    m_state->Written.push_back({ std::string(name), DwordData(value) });
}

bool TRegistryKey::Close()
{
    if (!m_state)
        return true;
    const std::unique_ptr<TState> state = std::move(m_state);
    // Only a key that was written takes the lock: a lock costs a file made and removed.
    return state->Written.empty() || Save(state->File, state->Written, LockWaitMs) == TSaveResult::Saved;
}

void TRegistryKey::CloseWithoutWaiting()
{
    if (!m_state)
        return;
    std::unique_ptr<TState> state = std::move(m_state);
    if (state->Written.empty() || Save(state->File, state->Written, 0) != TSaveResult::LockTaken)
        return;
    if (!QCoreApplication::instance()) {
        Save(state->File, state->Written, LockWaitMs);
        return;
    }
    WaitingSaveList().Add({ state->File, std::move(state->Written), QDeadlineTimer(LockWaitMs) });
}

int TRegistryKey::WaitingSaves()
{
    return WaitingSaveList().Count();
}

} // namespace kesto::win
