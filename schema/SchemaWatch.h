#pragma once

// A form run from its schema file that follows the file as it is edited.

#include "schema/LoadedSchema.h"
#include "schema/SchemaFault.h"
#include "schema/SchemaPlan.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kesto::win {
class TFileWatch;
}

namespace kesto {

// Runs the form of a schema file and, whenever the file or a nested schema file
// it reaches is saved, builds the form anew from it in place of the running
// one. The main window keeps the place the user gave it, and its size unless
// the file now gives the form another; dispatch is off while the old form is
// torn down and the new one built, as at the program's start. A save with
// faults leaves the running form as it is. The one trace window of the process
// stays: the old tracers take their rows away, the new ones add theirs.
//
// Closing the main window ends the process as it does without the watch.
class TSchemaWatch {
public:
    // `checked` is a clean check of `path` (BuildFaults gives none).
    TSchemaWatch(std::string path, std::shared_ptr<const TCheckedSchema> checked);
    // Frees the running form, its window too.
    ~TSchemaWatch();
    TSchemaWatch(const TSchemaWatch&) = delete;
    TSchemaWatch& operator=(const TSchemaWatch&) = delete;

    // Starts the form and runs the message loop.
    void Run();

    // Checks the file again and, when it is clean, puts a form built from it in
    // place of the running one (a started one is started and shown). Gives the
    // faults that kept it from doing so. A change of the watched files calls it.
    std::vector<TSchemaFault> Rebuild();

    const TLoadedSchema& Root() const { return *m_root; }

    // Told after every rebuild the files called for: the faults, or none when
    // the new form runs.
    std::function<void(const std::vector<TSchemaFault>& faults)> OnRebuild;

private:
    struct TPlace {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
        // The size the file gave the form, which the user's stays for.
        int FileWidth = 0;
        int FileHeight = 0;
    };
    TPlace PlaceOfRunning() const;
    void KeepPlace(const TPlace& place);
    void TearDown();
    // Watches the files of the running form and those of `checked`, the last check.
    void Watch(const TCheckedSchema& checked);

    std::string m_path;
    std::shared_ptr<const TCheckedSchema> m_checked;
    std::unique_ptr<TLoadedSchema> m_root;
    std::unique_ptr<win::TFileWatch> m_files;
    bool m_started = false;
};

} // namespace kesto
