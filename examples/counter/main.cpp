// The counter form as a program: build the schema, then run its form host.
// Closing the window ends the process from inside Run with exit code 0.
#include "ksSimpleForm_1C0A5E1.h"

#include "platform/vcl/Application.h"
#include "platform/win/Win32.h"

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace kesto;
    if (!win::HasDisplay(argc, argv)) {
        std::fprintf(stderr, "%s\n", win::NoDisplayMessage().c_str());
        return win::NoDisplayExitCode;
    }
    // The toolkit takes its own options (-platform, -display ...) out of argv.
    vcl::Application().Initialize(argc, argv);

    counter::TClassSimpleForm_1C0A5E1 schema;
    schema.Form->Run();
    return 0;
}
