#include "platform/win/FileWatch.h"

#include "platform/kol/MessagePump.h"
#include "platform/qt/QtSupport.h"

#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace kesto::win {

namespace {

// What tells one content of a file from the next: a rename puts another inode in
// its place, a write in place moves its time and often its size.
struct TStamp {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    std::timespec Modified {};
    std::timespec Changed {};

    bool operator==(const TStamp& other) const
    {
        return Exists == other.Exists && Device == other.Device && Inode == other.Inode && Size == other.Size
            && Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec
            && Changed.tv_sec == other.Changed.tv_sec && Changed.tv_nsec == other.Changed.tv_nsec;
    }
};

TStamp StampOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return { true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim };
}

std::string FolderOf(const std::string& path)
{
    std::filesystem::path const folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The outermost level of the message loop: no handler of the program's runs
// below, which a nested loop (a dialog's, a menu's, a pumping handler's) means.
bool AtOutermostLoop()
{
    return QThread::currentThread()->loopLevel() <= 1 && !kol::ProcessingMessages();
}

} // namespace

struct TFileWatch::TState {
    QFileSystemWatcher Watcher;
    QTimer Settle;
    std::vector<std::string> Files;
    std::vector<TStamp> Stamps;
    bool WaitedForMissing = false;
};

TFileWatch::TFileWatch()
    : m_state(std::make_unique<TState>())
{
    m_state->Settle.setSingleShot(true);
    auto restart = [this] {
        m_state->WaitedForMissing = false;
        m_state->Settle.start(SettleMilliseconds);
    };
    QObject::connect(&m_state->Watcher, &QFileSystemWatcher::fileChanged, &m_state->Settle, restart);
    QObject::connect(&m_state->Watcher, &QFileSystemWatcher::directoryChanged, &m_state->Settle, restart);
    QObject::connect(&m_state->Settle, &QTimer::timeout, &m_state->Settle, [this] {
        TState& state = *m_state;
        QStringList const watched = state.Watcher.files();
        std::vector<TStamp> stamps;
        bool missing = false;
        for (const std::string& file : state.Files) {
            stamps.push_back(StampOf(file));
            missing = missing || !stamps.back().Exists;
            // A file renamed over or deleted has left the watcher; the one now under its name is watched again.
            QString const path = vcl::ToQString(file);
            if (stamps.back().Exists && !watched.contains(path))
                state.Watcher.addPath(path);
        }
        if (stamps == state.Stamps)
            return;
        if (missing && !state.WaitedForMissing) {
            state.WaitedForMissing = true;
            state.Settle.start(MissingMilliseconds);
            return;
        }
        if (!AtOutermostLoop()) {
            state.Settle.start(SettleMilliseconds);
            return;
        }
        state.WaitedForMissing = false;
        state.Stamps = std::move(stamps);
        if (OnChange)
            OnChange();
    });
}

TFileWatch::~TFileWatch() = default;

void TFileWatch::SetFiles(const std::vector<std::string>& paths)
{
    TState& state = *m_state;
    std::vector<std::string> files;
    std::vector<TStamp> stamps;
    QStringList folders;
    QStringList present;
    for (const std::string& path : paths) {
        if (std::find(files.begin(), files.end(), path) != files.end())
            continue;
        files.push_back(path);
        TStamp const now = StampOf(path);
        if (now.Exists)
            present.append(vcl::ToQString(path));
        // A file watched already keeps the state it had: a change that came meanwhile is still one.
        auto const known = std::find(state.Files.begin(), state.Files.end(), path);
        stamps.push_back(known != state.Files.end() ? state.Stamps[known - state.Files.begin()] : now);
        // The folder tells of a file renamed over this one, which the file's own watch does not see.
        QString const folder = vcl::ToQString(FolderOf(path));
        if (!folders.contains(folder))
            folders.append(folder);
    }
    QStringList const wanted = folders + present;
    // Changed path by path: a path watched before and after is watched throughout.
    QStringList watched = state.Watcher.files() + state.Watcher.directories();
    for (const QString& path : watched) {
        if (!wanted.contains(path))
            state.Watcher.removePath(path);
    }
    for (const QString& path : wanted) {
        if (!watched.contains(path))
            state.Watcher.addPath(path);
    }
    state.Files = std::move(files);
    state.Stamps = std::move(stamps);
}

} // namespace kesto::win
