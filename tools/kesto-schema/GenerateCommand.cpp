/*
 * Turns one schema file into C++ units in a folder. The arguments are read first, then the
 * namespace and the schema are checked, and files are touched only when both pass. Writing has two
 * rounds: all units go to temporary files beside their final places, and then they are renamed one
 * by one. A failure in the first round therefore leaves the existing units as they were.
 */
#include "tools/kesto-schema/GenerateCommand.h"

#include "schema/SchemaChecker.h"
#include "schema/SchemaGenerator.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kesto {

namespace {

constexpr std::string_view OutputOption = "-o";
constexpr std::string_view NamespaceOption = "--namespace";

struct TGenerateArguments {
    std::string File;
    std::string Directory;
    TGeneratorOptions Options;
};

// Starts at 2, past the program name and the word after it. The file and the folder are required,
// the namespace may be left out, and of a repeated option the last value counts.
bool ReadArguments(int argc, char** argv, TGenerateArguments& arguments)
{
    for (int i = 2; i < argc; ++i) {
        std::string_view const argument = argv[i];
        // With "a -o out", the option takes "out" and the loop skips it. A trailing "-o" has no
        // value, so it falls through to the test for a dash below and is refused.
        if ((argument == OutputOption || argument == NamespaceOption) && i + 1 < argc) {
            (argument == OutputOption ? arguments.Directory : arguments.Options.Namespace) = argv[++i];
            continue;
        }
        if (argument.starts_with("-") || !arguments.File.empty())
            return false;
        arguments.File = argument;
    }
    return !arguments.File.empty() && !arguments.Directory.empty();
}

void Complain(const std::string& text)
{
    std::fprintf(stderr, "kesto-schema: %s\n", text.c_str());
}

// Written beside its place under a name of its own, so a reader never sees half a unit.
bool WriteTemporary(const std::filesystem::path& path, const std::string& text, std::filesystem::path& temporary)
{
    // Set before the file is opened, so the caller can remove it even after a failed write. For
    // process 4242, out/A.h becomes out/A.h.tmp4242.
    temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the test because buffered data may reach the disk only now; an error at that
    // point shows in the stream's state.
    out.close();
    if (out)
        return true;
    Complain("cannot write " + temporary.string() + ": " + std::strerror(errno));
    return false;
}

// Takes the form of remove that does not throw. Names already renamed away are simply not found.
void RemoveAll(const std::vector<std::filesystem::path>& paths)
{
    std::error_code ignored;
    for (const std::filesystem::path& path : paths)
        std::filesystem::remove(path, ignored);
}

TGenerateResult Write(const std::string& directory, const std::vector<TGeneratedFile>& files)
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        Complain("cannot make the folder " + directory + ": " + error.message());
        return TGenerateResult::Faults;
    }
    std::vector<std::filesystem::path> temporaries;
    for (const TGeneratedFile& file : files) {
        std::filesystem::path temporary;
        bool const written = WriteTemporary(std::filesystem::path(directory) / file.Name, file.Text, temporary);
        // Recorded before the result is looked at, so a half-written file is removed with the
        // others.
        temporaries.push_back(temporary);
        if (!written) {
            RemoveAll(temporaries);
            return TGenerateResult::Faults;
        }
    }
    // The temporary is in the same folder as its target, so the rename stays within one folder and
    // replaces an older unit of that name. If the third rename fails, the first two units stay in
    // place and the remaining temporaries are removed.
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::filesystem::rename(temporaries[i], std::filesystem::path(directory) / files[i].Name, error);
        if (error) {
            Complain("cannot write " + (std::filesystem::path(directory) / files[i].Name).string() + ": "
                + error.message());
            RemoveAll(temporaries);
            return TGenerateResult::Faults;
        }
    }
    return TGenerateResult::Written;
}

} // namespace

TGenerateResult GenerateCommand(int argc, char** argv)
{
    TGenerateArguments arguments;
    if (!ReadArguments(argc, argv, arguments))
        return TGenerateResult::Usage;
    // Checked whether or not the option was given, so the default has to pass as well.
    if (!IsNamespaceName(arguments.Options.Namespace)) {
        Complain("`" + arguments.Options.Namespace + "` is no C++ namespace name");
        return TGenerateResult::Usage;
    }
    TCheckedSchema const checked = CheckSchemaFile(arguments.File);
    // Faults in the schema end the command here, before the folder is made.
    if (!checked.Faults.empty()) {
        std::fputs(FormatFaults(checked.Faults).c_str(), stderr);
        return TGenerateResult::Faults;
    }
    return Write(arguments.Directory, GenerateSchema(checked, arguments.Options));
}

} // namespace kesto
