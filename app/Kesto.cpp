#include "app/Kesto.h"

#include "app/ksSimpleForm_1B28190.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Win32.h"
#include "platform/kol/CommandLine.h"

#include <cstdio>
#include <string>

namespace kesto {

namespace {

constexpr int FirstArgument = 1;

} // namespace

int KestoMain(int& argc, char** argv)
{
    // Read before the toolkit takes its own options (-reverse, -display ...)
    // out of argv: argument 1 is the first one the user typed, whatever the
    // toolkit makes of it. Arguments that no command line can carry leave no
    // argument 1 to read: that is none of the switches.
    auto const commandLine = kol::CommandLineFromArgs(argc, argv);
    std::string const first = commandLine ? kol::ParamStr(*commandLine, FirstArgument) : std::string();
    if (first == HelpSwitch) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (first == VersionSwitch) {
        std::printf("kesto %s\n", KESTO_VERSION);
        return 0;
    }

    if (!win::HasDisplay(argc, argv)) {
        std::fprintf(stderr, "%s\n", win::NoDisplayMessage().c_str());
        return NoDisplayExitCode;
    }

    vcl::Application().Initialize(argc, argv);
    ApplyProgramIdentity();

    if (first == InfoSwitch) {
        win::MessageBoxA(0, InfoText, InfoCaption, vcl::MB_OK);
        return 0;
    }

    {
        // The schema's controls arrive one at a time: the window's Tab order is chained once
        // they are all there.
        const vcl::TTabOrderBatch tabOrder;
        SchemaRoot = new TClassSimpleForm_1B28190();
    }
    SchemaRoot->Form->Run();

    // Reached only when the form's CloseQuery kept the close handler from
    // ending the process.
    delete SchemaRoot;
    SchemaRoot = nullptr;
    return 0;
}

} // namespace kesto
