// The current user's registry read from arbitrary file bytes: the text reader against the
// rules of its layout, its round trip through the writer, and a key opened on such a file
// (QSettings with our reader underneath) giving exactly the dwords the reader found, or
// none when it found the file unreadable. Now and then a save over the file, which must
// leave a file that reads back.

#include "platform/win/Registry.h"
#include "platform/win/RegistryText.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* KeyPath = "Software\\Kesto\\Debug";
constexpr std::array<const char*, 8> ValueNames { "Left", "Top", "Width", "Height", "wName", "wValue", "wType",
    "wCount" };
// One input in this many also saves over the file.
constexpr std::uint8_t SaveEvery = 16;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A save flushes the file to disk and replacing a file's content makes the file system
// write it out at once: on a disk that is most of an input's time, in memory next to none.
QString ConfigTemplate()
{
    const QString memory = QStringLiteral("/dev/shm");
    const QString folder = QFileInfo(memory).isWritable() ? memory : QDir::tempPath();
    return folder + QStringLiteral("/fuzz_registry_text-XXXXXX");
}

const QString& KeyFile()
{
    static const QString file = [] {
        static QTemporaryDir config(ConfigTemplate());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString path = QString::fromStdString(kesto::win::TRegistryKey::FilePath(KeyPath));
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }();
    return file;
}

// QSettings keeps a file it has read and reads it again only when its size or its time
// of change differ; inputs of one size come faster than the clock moves, so each gets a
// time of its own.
void WriteFile(const std::uint8_t* bytes, std::size_t size)
{
    static qint64 stamp = 0;
    QFile out(KeyFile());
    Check(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(out.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(size)) == static_cast<qint64>(size));
    out.flush();
    Check(out.setFileTime(QDateTime::fromSecsSinceEpoch(++stamp), QFileDevice::FileModificationTime));
}

void CheckEntries(std::string_view text, const std::vector<kesto::win::TRegistryEntry>& entries)
{
    Check(text.size() <= kesto::win::MaxRegistryTextSize);
    for (const auto& entry : entries) {
        Check(kesto::win::IsValidValueName(entry.Name));
        Check(entry.Data.find('\n') == std::string::npos && entry.Data.find('\r') == std::string::npos);
        Check(entry.Data.find(':') != std::string::npos);
        Check(text.find(entry.Name) != std::string_view::npos && text.find(entry.Data) != std::string_view::npos);
        if (const auto value = kesto::win::ParseDwordData(entry.Data)) {
            std::string lower = entry.Data;
            for (char& c : lower)
                c = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
            Check(kesto::win::DwordData(*value) == lower);
        }
    }
    const auto again = kesto::win::ParseRegistryText(kesto::win::RegistryText(entries));
    Check(again.has_value() && *again == entries);
}

std::optional<std::uint32_t> Expected(const std::optional<std::vector<kesto::win::TRegistryEntry>>& entries,
    std::string_view name)
{
    if (!entries)
        return std::nullopt;
    for (const auto& entry : *entries) {
        if (entry.Name == name)
            return kesto::win::ParseDwordData(entry.Data);
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto entries = kesto::win::ParseRegistryText(text);
    if (entries)
        CheckEntries(text, *entries);

    WriteFile(bytes, size);
    {
        auto key = kesto::win::TRegistryKey::OpenCreate(KeyPath);
        Check(key != nullptr);
        for (const char* name : ValueNames)
            Check(key->ReadDword(name) == Expected(entries, name));
        if (entries) {
            for (const auto& entry : *entries)
                Check(key->ReadDword(entry.Name) == Expected(entries, entry.Name));
        }
    }

    if (size > 0 && bytes[0] % SaveEvery == 0) {
        auto key = kesto::win::TRegistryKey::OpenWrite(KeyPath);
        Check(key != nullptr);
        key->WriteDword("Left", static_cast<std::uint32_t>(size));
        key->Close();
        QFile in(KeyFile());
        Check(in.open(QIODevice::ReadOnly));
        const QByteArray saved = in.readAll();
        const auto after = kesto::win::ParseRegistryText(std::string_view(saved.constData(), static_cast<std::size_t>(saved.size())));
        Check(after.has_value());
        Check(Expected(after, "Left") == static_cast<std::uint32_t>(size));
    }
    return 0;
}
