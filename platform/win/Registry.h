#pragma once

// The registry of the current user: one file per key, at <key path>.ini under a folder of
// $XDG_CONFIG_HOME (default ~/.config) named after the application, in the text layout of
// RegistryText.h. The application's name is the one the program sets; it is the same
// whatever the executable is called. A key that is not there yet but is in the folder an
// earlier build used is copied from there once; that file stays as it is.
//
// A save takes a lock file beside the key, so that a second process saving meanwhile
// cannot mix its values in, writes a temporary file and renames it over the old one, so a
// reader only ever sees the old or the new content. It sets its own values and leaves every
// other line of the file as it was. A lock that cannot be had within a bound (another
// process holding it, or a left-over lock file that cannot be removed) gives the save up
// and leaves the file as it was, as it leaves a file too big to be read whole. A missing or
// unreadable file reads as no values; a place that cannot be written makes saving a no-op.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::win {

struct TRegistryEntry;

class TRegistryKey {
public:
    // How long a save waits for another saver's lock before it gives up. A lock file left
    // over by a process killed before it wrote its name into it is taken over after
    // LeftOverLockAgeMs, within that time.
    static constexpr int LockWaitMs = 3000;
    static constexpr int LeftOverLockAgeMs = 2000;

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
    // Writes what was set since the key was opened, waiting at most LockWaitMs for the
    // lock. False when the save was given up; the file then stays as it was.
    bool Close();
    // Writes what was set without keeping the caller waiting: when the lock is taken, the
    // save is tried again while the program's event loop runs, for at most LockWaitMs,
    // then given up.
    void CloseWithoutWaiting();

    // The file of a key; empty for a path OpenCreate refuses.
    static std::string FilePath(std::string_view path);
    // Saves that CloseWithoutWaiting left to be tried again.
    static int WaitingSaves();

private:
    struct TState;
    explicit TRegistryKey(std::unique_ptr<TState> state);
    static std::unique_ptr<TRegistryKey> OpenFile(const std::string& path);

    std::unique_ptr<TState> m_state;
};

} // namespace kesto::win
