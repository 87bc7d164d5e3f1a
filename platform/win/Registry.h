#pragma once

// The registry of the current user: one file per key under $XDG_CONFIG_HOME (default
// ~/.config), at <program>/<key path>.ini, in the text layout of RegistryText.h. The file
// machinery is QSettings': a save writes a temporary file and renames it over the old one,
// under a lock file that keeps a second process out meanwhile, so a reader only ever sees
// the old or the new content. A missing, unreadable or corrupt file reads as no values;
// a place that cannot be written makes saving a no-op.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kesto::win {

class TRegistryKey {
public:
    // HKEY_CURRENT_USER\<path> (parts separated by '\'), made with its file when it does
    // not exist yet; none for a path with an empty, "." or ".." part, or when the key
    // neither exists nor can be made. An existing key that cannot be read opens empty.
    static std::unique_ptr<TRegistryKey> OpenCreate(std::string_view path);
    // The existing key, to be written; none when it does not exist or is not a file.
    static std::unique_ptr<TRegistryKey> OpenWrite(std::string_view path);

    // Closes the key.
    ~TRegistryKey();
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;

    // The value `name` when it exists and is of type REG_DWORD.
    std::optional<std::uint32_t> ReadDword(std::string_view name) const;
    // Ignores a name that could not be read back (see IsValidValueName). Written at Close.
    void WriteDword(std::string_view name, std::uint32_t value);
    // Writes what was set since the key was opened; on failure the file stays as it was.
    void Close();

    // The file of a key; empty for a path OpenCreate refuses.
    static std::string FilePath(std::string_view path);

private:
    struct TSettings;
    explicit TRegistryKey(std::unique_ptr<TSettings> settings);

    std::unique_ptr<TSettings> m_settings;
};

} // namespace kesto::win
