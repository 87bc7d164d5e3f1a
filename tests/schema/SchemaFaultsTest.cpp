// Every fault a schema file can have, one file per fault: the checker reports
// it once, with its exact message, at the line and column an editor jumps to.

#include "schema/SchemaChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kesto {
namespace {

namespace fs = std::filesystem;

// The smallest clean schema: the class and its form host.
constexpr const char* Head = "class = \"TClassSimpleForm_1B28190\"\n"
                             "[[component]]\n"
                             "id = \"Form\"\n"
                             "kind = \"SimpleForm\"\n";

// GoogleTest finds this by the type of its argument and prints a row by its name; without it the
// row's raw bytes would be printed. Naming the struct in the parameter also introduces it, ahead
// of its definition.
void PrintTo(const struct TFaultRow& row, std::ostream* os);

std::string WithHead(const std::string& rest)
{
    return Head + rest;
}

// One faulty schema and the single fault expected from it. Line and Column count from 1, and
// Message is compared whole, so a change of wording in the checker has to be made here too.
struct TFaultRow {
    const char* Name;
    std::string Text;
    int Line;
    int Column;
    std::string Message;
    // Files beside it, by name.
    std::map<std::string, std::string> Beside = {};
    // The file the fault is in, when not the schema itself.
    std::string FaultFile = "form.toml";
};

void PrintTo(const TFaultRow& row, std::ostream* os)
{
    *os << row.Name;
}

std::string Button(const std::string& id, const std::string& more = "")
{
    return "[[component]]\nid = \"" + id + "\"\nkind = \"Button\"\n" + more;
}

std::string Link(const std::string& from, const std::string& to, const std::string& more = "")
{
    return "[[link]]\nfrom = \"" + from + "\"\nto = \"" + to + "\"\n" + more;
}

const std::string NestedHead = "class = \"TClassChildPanelVCL_1B98BB0\"\nnested = true\n";

const std::string Element(const std::string& file)
{
    return "[[component]]\nid = \"E\"\nkind = \"MultiElement\"\nChildBuilder = \"" + file + "\"\n";
}

std::vector<TFaultRow> FaultRows()
{
    std::vector<TFaultRow> rows = {
        { "toml syntax", WithHead("Caption = [1,\n"), 5, 14, "not TOML: error while parsing array: encountered end-of-file" },
        { "beyond ASCII outside a string", WithHead("[[compon\xC3\xA9nt]]\n# caf\xC3\xA9 is fine here\n"), 5, 9,
            "not TOML: only strings and comments hold characters beyond ASCII" },
        { "unknown kind", WithHead("[[component]]\nid = \"B\"\nkind = \"Buton\"\n"), 7, 8,
            "no kind is called `Buton`; did you mean `Button`?" },
        { "property the kind lacks", WithHead(Button("B", "caption = \"Go\"\n")), 8, 1,
            "`Button` has no property `caption`; did you mean `Caption`?" },
        { "property far from any", WithHead(Button("B", "Wobble = 1\n")), 8, 1, "`Button` has no property `Wobble`" },
        { "a point given as a property", WithHead(Button("B", "onPress = 1\n")), 8, 1,
            "`onPress` is a point of `Button`: points are linked in [[link]]" },
        { "wrong type", WithHead(Button("B", "Left = \"ten\"\n")), 8, 8, "`Left` takes an integer, not a string" },
        { "out of the property's range", WithHead(Button("B", "Width = 2147483648\n")), 8, 9,
            "`Width` is out of range: 2147483648 is not within -2147483648 ... 2147483647" },
        { "out of an 8-bit range", WithHead("[[component]]\nid = \"H\"\nkind = \"Hub\"\nOutCount = 256\n"), 8, 12,
            "`OutCount` is out of range: 256 is not within 0 ... 255" },
        { "enumeration name", WithHead("[[component]]\nid = \"M\"\nkind = \"Memo\"\nScrollBars = \"Bth\"\n"), 8, 14,
            "`ScrollBars` has no value `Bth` (it takes None, Horizontal, Vertical, Both); did you mean `Both`?" },
        { "colour name", WithHead("[[component]]\nid = \"L\"\nkind = \"Label\"\nColor = \"clBtnFce\"\n"), 8, 9,
            "no colour is called `clBtnFce`; did you mean `clBtnFace`?" },
        { "font key", WithHead(Button("B", "Font = { Name = \"Sans\", Szie = 9 }\n")), 8, 25,
            "a font has no `Szie`; did you mean `Size`?" },
        { "point the kind lacks", WithHead(Button("B") + Link("B.onPres", "B.onPress")), 9, 8,
            "`Button` has no point `onPres`; did you mean `onPress`?" },
        { "array point past its number",
            WithHead("[[component]]\nid = \"H\"\nkind = \"Hub\"\nOutCount = 3\n" + Link("H.onEvent4", "H.doEvent")), 10,
            8, "`Hub` has no point `onEvent4`: its OutCount of 3 gives onEvent1 ... onEvent3" },
        { "link from a work point",
            WithHead("[[component]]\nid = \"H\"\nkind = \"Hub\"\n" + Link("H.doEvent", "H.doEvent")), 9, 8,
            "`H.doEvent` is a work point; a link goes from an event point or a data point" },
        { "event point to a var point",
            WithHead(Button("B") + "[[component]]\nid = \"M\"\nkind = \"Memo\"\n" + Link("B.onPress", "M.Text")), 13, 6,
            "`M.Text` is a var point; an event point links to a work point" },
        { "data point to a work point",
            WithHead("[[component]]\nid = \"D\"\nkind = \"DoData\"\n" + Link("D.Data", "D.doData")), 10, 6,
            "`D.doData` is a work point; a data point links to a var point" },
        { "link to no component", WithHead(Button("B") + Link("B.onPress", "Hubb.doEvent")), 10, 6,
            "no component `Hubb`" },
        { "link end without a point", WithHead(Button("B") + Link("B", "B.onPress")), 9, 8,
            "`from` names a component and a point, as `Button1.onPress`, not `B`" },
        { "index out of 16 bits",
            WithHead("[[component]]\nid = \"H\"\nkind = \"Hub\"\nOutCount = 1\n"
                + Link("H.onEvent1", "H.doEvent", "index = 65536\n")),
            12, 9, "the index 65536 is out of 16 bits (0 ... 65535)" },
        { "a point linked twice",
            WithHead("[[component]]\nid = \"H\"\nkind = \"Hub\"\nOutCount = 1\n" + Link("H.onEvent1", "H.doEvent")
                + Link("H.onEvent1", "H.doEvent")),
            13, 8, "`H.onEvent1` is linked twice; a point holds one link, first at 10:8" },
        { "id used twice", WithHead(Button("B") + Button("B")), 9, 6, "the id `B` is used twice; first at 6:6" },
        { "id that is no name", WithHead(Button("1B")), 6, 6,
            "an id is a name of letters, digits and `_`, not starting with a digit, not `1B`" },
        { "parent that is no container", WithHead(Button("B") + Button("C", "parent = \"B\"\n")), 11, 10,
            "the parent `B` is a Button, which holds no other components" },
        { "parent that comes later",
            WithHead(Button("B", "parent = \"P\"\n") + "[[component]]\nid = \"P\"\nkind = \"Panel\"\n"), 8, 10,
            "the parent `P` comes after `B`; a container is made before what it holds" },
        { "parent nobody is", WithHead(Button("B", "parent = \"Pnl\"\n")), 8, 10, "no component `Pnl` comes before this one" },
        { "parent of a kind without a window",
            WithHead("[[component]]\nid = \"P\"\nkind = \"Panel\"\n[[component]]\nid = \"H\"\nkind = \"Hub\"\nparent = \"P\"\n"),
            11, 10, "`Hub` has no window and takes no parent" },
        { "no form host", "class = \"TClassSimpleForm_1B28190\"\n" + Button("B"), 1, 9,
            "the schema has no form host: its first component is a `SimpleForm`" },
        { "two form hosts", WithHead("[[component]]\nid = \"Form2\"\nkind = \"SimpleForm\"\n"), 7, 8,
            "a second form host; the schema has one, `Form` at 4:8" },
        { "form host not first",
            "class = \"TClassSimpleForm_1B28190\"\n" + Button("B") + "[[component]]\nid = \"F\"\nkind = \"SimpleForm\"\n",
            7, 8, "the form host is the first component; everything else is placed on it" },
        { "no class", "[[component]]\nid = \"Form\"\nkind = \"SimpleForm\"\n", 1, 1,
            "the schema has no `class`, as `class = \"TClassSimpleForm_1B28190\"`" },
        { "class of the wrong shape", "class = \"SimpleForm\"\n[[component]]\nid = \"Form\"\nkind = \"SimpleForm\"\n", 1,
            9, "`class` is TClass, a kind word, `_` and seven hexadecimal digits, as TClassSimpleForm_1B28190, not `SimpleForm`" },
        { "unknown top key", WithHead("[[components]]\nid = \"B\"\n"), 5, 3,
            "a schema has no key `components`; did you mean `component`?" },
        { "nested schema that contains itself", WithHead(Element("inner.toml")), 6, 16,
            "the nested schema `form.toml` contains itself", { { "inner.toml", NestedHead + Element("form.toml") } },
            "inner.toml" },
        { "nested schema that is no nested schema", WithHead(Element("other.toml")), 8, 16,
            "`other.toml` is no nested schema: it does not say `nested = true`", { { "other.toml", Head } } },
        { "nested schema elsewhere on the disk", WithHead(Element("../secret.toml")), 8, 16,
            "`ChildBuilder` names a schema file beside this one, as `panel.toml`, not `../secret.toml`" },
        { "nested schema with a form host", WithHead(Element("inner.toml")), 5, 8,
            "a nested schema has no form host of its own",
            { { "inner.toml", NestedHead + "[[component]]\nid = \"F\"\nkind = \"SimpleForm\"\n" } }, "inner.toml" },
        { "the port as an id", WithHead(Element("inner.toml")), 4, 6,
            "`port` is the nested schema's port, not a component's id", { { "inner.toml", NestedHead + Button("port") } },
            "inner.toml" },
        { "nested schema that cannot be read", WithHead(Element("missing.toml")), 1, 1,
            "cannot read the file: No such file or directory", {}, "missing.toml" },
        { "not UTF-8", WithHead(Button("B", "Caption = \"caf\xE9\"\n")), 8, 15,
            "the file is not UTF-8: byte 0xE9 starts no character" },
        { "too large", WithHead(Button("B", "Caption = \"" + std::string(MaxSchemaBytes, 'x') + "\"\n")), 1, 1,
            "the file is larger than the 16 MiB a schema may have" },
    };
    // The size is the file's own.
    TFaultRow& large = rows.back();
    // Relies on the oversized row being the last in the table, so new rows go before it. The size
    // counts the whole text, head and button included, which is what lifts it over the limit: the
    // caption alone has exactly MaxSchemaBytes characters.
    large.Message += " (" + std::to_string(large.Text.size()) + " bytes)";
    return rows;
}

// Gives each row an empty folder of its own for form.toml and the files beside it. GoogleTest
// makes a new fixture for each test, so files of one row can't be found by the next.
class SchemaFaultsTest : public ::testing::TestWithParam<TFaultRow> {
protected:
    SchemaFaultsTest()
    {
        // The process id keeps test programs that run at the same time out of each other's
        // folders. Within one process the rows run in turn and can share the name.
        m_dir = fs::temp_directory_path() / ("kesto-schema-faults-" + std::to_string(::getpid()));
        // Clears what a run that ended early under the same process id may have left; a folder
        // that does not exist is no error.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~SchemaFaultsTest() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, closed at the end of this statement, so the text is on the
        // disk before the path is returned. Binary mode keeps the bytes as given, which the row
        // about the file's size and the one with the byte 0xE9 depend on.
        std::ofstream(m_dir / name, std::ios::binary) << text;
        return (m_dir / name).string();
    }

    fs::path m_dir;
};

TEST_P(SchemaFaultsTest, IsReportedOnceWithItsMessageLineAndColumn)
{
    const TFaultRow& row = GetParam();
    // The files beside the schema have to exist before the check, which opens them while it
    // follows ChildBuilder. The row about missing.toml lists none, so that reading it fails.
    for (const auto& [name, text] : row.Beside)
        Write(name, text);
    std::string const path = Write("form.toml", row.Text);
    TCheckedSchema const checked = CheckSchemaFile(path);
    // Fatal, because front() below needs an element. Asking for exactly one also catches a fault
    // that sets off others or is reported twice.
    ASSERT_EQ(checked.Faults.size(), 1u) << FormatFaults(checked.Faults);
    const TSchemaFault& fault = checked.Faults.front();
    EXPECT_EQ(fault.Message, row.Message);
    EXPECT_EQ(fault.Line, row.Line);
    EXPECT_EQ(fault.Column, row.Column);
    // Just the file name is compared, since the folder differs from run to run.
    EXPECT_EQ(fs::path(fault.File).filename().string(), row.FaultFile);
}

// The empty first argument leaves the test names without a prefix.
INSTANTIATE_TEST_SUITE_P(, SchemaFaultsTest, ::testing::ValuesIn(FaultRows()),
    [](const ::testing::TestParamInfo<TFaultRow>& info) {
        // GoogleTest takes letters, digits and `_` in a test's name, so other characters become
        // `_`: "id used twice" runs as id_used_twice. Names must also be unique, so two rows may
        // not differ in punctuation alone.
        std::string name = info.param.Name;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have.
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(SchemaCheckTest, ReportsEveryFaultAtOnceInTheOrderOfTheFile)
{
    TCheckedSchema const checked = CheckSchemaText(
        WithHead(Button("B", "Caption = 1\nLeft = true\n") + Button("B") + Link("B.onPres", "Nobody.doIt")), "f.toml");
    std::string const expected = "f.toml:8:11: error: `Caption` takes a string, not an integer\n"
                                 "f.toml:9:8: error: `Left` takes an integer, not a boolean\n"
                                 "f.toml:11:6: error: the id `B` is used twice; first at 6:6\n"
                                 "f.toml:14:8: error: `Button` has no point `onPres`; did you mean `onPress`?\n"
                                 "f.toml:15:6: error: no component `Nobody`\n";
    EXPECT_EQ(FormatFaults(checked.Faults), expected);
}

TEST(SchemaCheckTest, AFileOfFaultsShowsAThousandAndSaysSo)
{
    // The list holds 999 faults and a last entry that says there are more, 1000 together. Of the
    // 1500 wrong properties, Wrong0 to Wrong998 are therefore shown and 501 are left out.
    std::string text = WithHead("[[component]]\nid = \"B\"\nkind = \"Button\"\n");
    for (int i = 0; i < 1500; ++i)
        text += "Wrong" + std::to_string(i) + " = 1\n";
    TCheckedSchema const checked = CheckSchemaText(text, "f.toml");
    ASSERT_EQ(checked.Faults.size(), 1000u);
    EXPECT_EQ(checked.Faults.front().Message, "`Button` has no property `Wrong0`");
    EXPECT_EQ(checked.Faults.back().Message, "more faults than the 999 shown; the rest are left out");
}

TEST(SchemaCheckTest, TheTestFormsFilesAreClean)
{
    TCheckedSchema const checked = CheckSchemaFile(std::string(KESTO_FORMS_DIR) + "/testform.toml");
    EXPECT_EQ(FormatFaults(checked.Faults), "");
    // The schema that was asked for comes first and the nested ones follow. The counts below are
    // those of testform.toml itself, so adding a component or a link to that file means changing
    // them here.
    ASSERT_EQ(checked.Schemas.size(), 3u);
    EXPECT_EQ(checked.Schemas[0].ClassName, "TClassSimpleForm_1B28190");
    EXPECT_EQ(checked.Schemas[0].Components.size(), 26u);
    EXPECT_EQ(checked.Schemas[0].Links.size(), 23u);
    EXPECT_EQ(checked.Schemas[1].ClassName, "TClassChildPanelVCL_1B98BB0");
    EXPECT_EQ(checked.Schemas[2].ClassName, "TClassChildGroupBoxVCL_1B99E40");
}

TEST(SchemaCheckTest, ATextWithoutAFolderHasNoNestedSchemas)
{
    // No folder is given with the text, so the file name can't be resolved, and the fault is
    // placed at that name, 8:16. The second argument serves as the file name in the fault.
    TCheckedSchema const checked = CheckSchemaText(WithHead(Element("panel.toml")), "text");
    EXPECT_EQ(FormatFaults(checked.Faults),
        "text:8:16: error: a schema read from a text has no folder to find `panel.toml` in\n");
}

} // namespace
} // namespace kesto
