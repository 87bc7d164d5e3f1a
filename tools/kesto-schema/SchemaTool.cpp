#include "tools/kesto-schema/SchemaTool.h"

#include "app/ProgramIdentity.h"
#include "bridge/ksSimpleForm.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win32.h"
#include "schema/LoadedSchema.h"
#include "schema/Reference.h"
#include "schema/SchemaChecker.h"
#include "schema/SchemaWatch.h"
#include "tools/kesto-schema/GenerateCommand.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kesto {

namespace {

constexpr std::string_view ToolUsage = "usage: kesto-schema check FILE...\n"
                                   "       kesto-schema run [--watch] FILE\n"
                                   "       kesto-schema generate FILE -o DIR [--namespace NAME]\n"
                                   "       kesto-schema reference\n";

constexpr const char* ResourceNameVariable = "RESOURCE_NAME";

void PrintFaults(const std::vector<TSchemaFault>& faults)
{
    std::fputs(FormatFaults(faults).c_str(), stderr);
}

int Check(int argc, char** argv)
{
    bool clean = true;
    for (int i = 2; i < argc; ++i) {
        TCheckedSchema const checked = CheckSchemaFile(argv[i]);
        PrintFaults(checked.Faults);
        clean = clean && checked.Faults.empty();
    }
    return clean ? SchemaToolClean : SchemaToolFaults;
}

int Run(int& argc, char** argv, const char* path, bool watch)
{
    // Checked and built before anything is shown: a faulty file opens no window.
    TCheckedSchema checked = CheckSchemaFile(path);
    if (std::vector<TSchemaFault> const faults = BuildFaults(checked); !faults.empty()) {
        PrintFaults(faults);
        return SchemaToolFaults;
    }
    if (!win::HasDisplay(argc, argv)) {
        std::fprintf(stderr, "%s\n", win::NoDisplayMessage().c_str());
        return win::NoDisplayExitCode;
    }
    // The program's own names: the trace window keeps its place in the same settings, and
    // on X11 the windows name the program's class (the toolkit takes the instance name from
    // RESOURCE_NAME before the executable's name), so the desktop shows them as its own.
    setenv(ResourceNameVariable, ApplicationName, 0);
    vcl::Application().Initialize(argc, argv);
    ApplyProgramIdentity();
    if (watch) {
        TSchemaWatch watched(path, std::make_shared<const TCheckedSchema>(std::move(checked)));
        // A save with faults keeps the form running; its faults are told as check tells them.
        watched.OnRebuild = &PrintFaults;
        watched.Run();
        return SchemaToolClean;
    }
    std::unique_ptr<TLoadedSchema> root = BuildSchema(std::make_shared<const TCheckedSchema>(std::move(checked)));
    root->Form->Run();
    // Reached only when the form's CloseQuery kept the close handler from
    // ending the process.
    root.reset();
    return SchemaToolClean;
}

} // namespace

int SchemaToolMain(int& argc, char** argv)
{
    std::string_view const command = argc > 1 ? argv[1] : "";
    if (command == "check" && argc > 2)
        return Check(argc, argv);
    if (command == "run" && argc == 3)
        return Run(argc, argv, argv[2], false);
    if (command == "run" && argc == 4 && std::string_view(argv[2]) == "--watch")
        return Run(argc, argv, argv[3], true);
    if (command == "generate") {
        TGenerateResult const result = GenerateCommand(argc, argv);
        if (result == TGenerateResult::Written)
            return SchemaToolClean;
        if (result == TGenerateResult::Faults)
            return SchemaToolFaults;
    }
    if (command == "reference" && argc == 2) {
        std::fputs(KindReference().c_str(), stdout);
        return SchemaToolClean;
    }
    std::fputs(ToolUsage.data(), stderr);
    return SchemaToolUsage;
}

} // namespace kesto
