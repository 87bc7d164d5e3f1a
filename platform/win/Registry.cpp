#include "platform/win/Registry.h"

#include "platform/win/RegistryText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <vector>

namespace kesto::win {
namespace {

constexpr const char* DefaultProgramName = "Kesto";
constexpr const char* FileExtension = "ini";
constexpr char KeySeparator = '\\';
// A save holds the lock for milliseconds. A lock file that is older than this and whose
// holder cannot be told (a process killed before it wrote its name in) is left over;
// QSettings itself would wait half a minute before it takes it for one, with the program
// standing still meanwhile.
constexpr int LeftOverLockAgeMs = 2000;
// Long enough for a left-over lock to come of that age.
constexpr int LeftOverLockWaitMs = LeftOverLockAgeMs + 1000;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// QSettings' own INI reader turns "@Variant(...)" values into objects read from a binary
// stream that believes the sizes it finds there, so a few corrupt bytes can ask for
// gigabytes. The file is read by our parser instead; writing stays with QSettings.
bool ReadKeyFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.read(static_cast<qint64>(MaxRegistryTextSize) + 1);
    const auto entries = ParseRegistryText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!entries)
        return false;
    for (const auto& entry : *entries)
        map.insert(FromUtf8(entry.Name), FromUtf8(entry.Data));
    return true;
}

bool WriteKeyFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    std::vector<TRegistryEntry> entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.push_back({ ToUtf8(it.key()), ToUtf8(it.value().toString()) });
    const std::string text = RegistryText(entries);
    return device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

QSettings::Format KeyFileFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(FileExtension, ReadKeyFile, WriteKeyFile);
    return format;
}

QString ProgramName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QString::fromLatin1(DefaultProgramName) : name;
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

// Only a plain file is a key: opening a named pipe to read it would wait for a writer.
bool IsKeyFile(const QFileInfo& info)
{
    return info.exists() && info.isFile();
}

void RemoveLeftOverLock(const QString& file)
{
    QLockFile lock(file + QLatin1String(".lock"));
    lock.setStaleLockTime(LeftOverLockAgeMs);
    if (lock.tryLock(LeftOverLockWaitMs))
        lock.unlock();
}

bool MakeEmptyKey(const QString& file)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QFile created(file);
    return created.open(QIODevice::WriteOnly | QIODevice::NewOnly) || IsKeyFile(QFileInfo(file));
}

} // namespace

struct TRegistryKey::TSettings {
    explicit TSettings(const QString& file)
        : File(file)
        , Settings(file, KeyFileFormat())
    {
    }
    QString File;
    QSettings Settings;
    // Only a key that was written takes the lock at Close, as QSettings itself does: a
    // lock costs a file made, flushed to disk and removed.
    bool Written = false;
};

TRegistryKey::TRegistryKey(std::unique_ptr<TSettings> settings)
    : m_settings(std::move(settings))
{
}

TRegistryKey::~TRegistryKey()
{
    Close();
}

std::string TRegistryKey::FilePath(std::string_view path)
{
    const auto parts = KeyParts(path);
    if (!parts)
        return {};
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (root.isEmpty())
        return {};
    return ToUtf8(root + '/' + ProgramName() + '/' + parts->join('/') + '.' + QLatin1String(FileExtension));
}

std::unique_ptr<TRegistryKey> TRegistryKey::OpenCreate(std::string_view path)
{
    const QString file = FromUtf8(FilePath(path));
    if (file.isEmpty())
        return nullptr;
    const QFileInfo info(file);
    if (info.exists() ? !info.isFile() : !MakeEmptyKey(file))
        return nullptr;
    return std::unique_ptr<TRegistryKey>(new TRegistryKey(std::make_unique<TSettings>(file)));
}

std::unique_ptr<TRegistryKey> TRegistryKey::OpenWrite(std::string_view path)
{
    const QString file = FromUtf8(FilePath(path));
    if (file.isEmpty() || !IsKeyFile(QFileInfo(file)))
        return nullptr;
    return std::unique_ptr<TRegistryKey>(new TRegistryKey(std::make_unique<TSettings>(file)));
}

std::optional<std::uint32_t> TRegistryKey::ReadDword(std::string_view name) const
{
    if (!m_settings || !IsValidValueName(name))
        return std::nullopt;
    const QVariant value = m_settings->Settings.value(FromUtf8(name));
    if (!value.isValid())
        return std::nullopt;
    return ParseDwordData(ToUtf8(value.toString()));
}

void TRegistryKey::WriteDword(std::string_view name, std::uint32_t value)
{
    if (!m_settings || !IsValidValueName(name))
        return;
    m_settings->Settings.setValue(FromUtf8(name), FromUtf8(DwordData(value)));
    m_settings->Written = true;
}

void TRegistryKey::Close()
{
    if (!m_settings)
        return;
    if (m_settings->Written) {
        RemoveLeftOverLock(m_settings->File);
        m_settings->Settings.sync();
    }
    m_settings.reset();
}

} // namespace kesto::win
