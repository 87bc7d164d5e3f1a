#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kesto::win {

// Tells when files change, however they are saved: written in place, written
// beside and renamed over them (as many editors save), or deleted and written
// anew. A burst of writes is one change, reported once the files have stayed
// as they are for SettleMilliseconds; a file missing then (an editor between
// deleting and writing it) is waited for once more, for MissingMilliseconds.
//
// A change is reported from the message loop's outermost level only: never in
// the middle of a handler that pumps messages, nor inside a dialog's or a
// menu's loop, so what OnChange frees is never on the stack below it.
class TFileWatch {
public:
    static constexpr int SettleMilliseconds = 100;
    static constexpr int MissingMilliseconds = 500;

    TFileWatch();
    ~TFileWatch();
    TFileWatch(const TFileWatch&) = delete;
    TFileWatch& operator=(const TFileWatch&) = delete;

    // The files watched, in place of those before. A change is measured from
    // what they hold at the time of the call.
    void SetFiles(const std::vector<std::string>& paths);

    // Called once per change, however many of the files it touched.
    std::function<void()> OnChange;

private:
    struct TState;
    std::unique_ptr<TState> m_state;
};

} // namespace kesto::win
