// The kinds' descriptions are what every schema file is read by: each must be
// whole (a default that reads, names that are not given twice, an array sized
// by a property it has), and the reference page must say what they say.

#include "schema/Kinds.h"
#include "schema/Reference.h"
#include "schema/SchemaChecker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace kesto {
namespace {

TEST(KindsTest, EveryKindIsFoundByItsOwnWordAndNoWordIsTakenTwice)
{
    std::set<std::string_view> words;
    for (const TKindDescription* kind : DescribedKinds()) {
        SCOPED_TRACE(kind->Word);
        EXPECT_TRUE(words.insert(kind->Word).second);
        EXPECT_EQ(FindKind(kind->Word), kind);
        EXPECT_NE(kind->Destroy, nullptr);
        // The port is made by the nested schema itself, everything else by its file.
        if (kind->Role != TKindRole::Port)
            EXPECT_NE(kind->Create, nullptr);
        EXPECT_EQ(kind->TakesParent(), kind->Role != TKindRole::Logic && kind->Role != TKindRole::Port);
    }
    // The test form's kinds and its nested ones, by the words its files use.
    for (const char* word : { "SimpleForm", "Button", "Edit", "Label", "CheckBox", "RadioButton", "ProgressBar",
             "TrackBar", "Memo", "ListBox", "ListView", "StatusBar", "ToolBar", "TabControl", "Panel", "GroupBox",
             "ComboBox", "Hub", "DoData", "Counter", "FormatStr", "Debug", "MultiElement" })
        EXPECT_NE(FindKind(word), nullptr) << word;
}

TEST(KindsTest, EveryPropertyHasOneNameAndADefaultItsOwnTypeReads)
{
    for (const TKindDescription* kind : DescribedKinds()) {
        std::set<std::string_view> names;
        ForEachProperty(*kind, [&](const TPropertyDescription& p, bool) {
            SCOPED_TRACE(std::string(kind->Word) + "." + std::string(p.Name));
            EXPECT_TRUE(names.insert(p.Name).second);
            EXPECT_NE(p.Assign, nullptr);
            std::string problem;
            TPropertyValue const& value = DefaultValue(p, &problem);
            EXPECT_EQ(problem, "");
            if (p.Type == TPropertyType::Integer || p.Type == TPropertyType::Enumeration) {
                EXPECT_GE(value.Integer, p.Min);
                EXPECT_LE(value.Integer, p.Max);
            }
        });
    }
}

TEST(KindsTest, EveryPointHasOneNameAndEveryArrayIsSizedByAnIntegerProperty)
{
    for (const TKindDescription* kind : DescribedKinds()) {
        std::set<std::string_view> names;
        ForEachPoint(*kind, [&](const TPointDescription& p, bool) {
            SCOPED_TRACE(std::string(kind->Word) + "." + std::string(p.Name));
            EXPECT_TRUE(names.insert(p.Name).second);
            EXPECT_EQ(p.Link != nullptr, !p.IsOutgoing());
            EXPECT_EQ(p.Record != nullptr, p.IsOutgoing());
            if (!p.IsArray())
                return;
            bool common = false;
            const TPropertyDescription* size = FindProperty(*kind, p.SizedBy, common);
            ASSERT_NE(size, nullptr);
            EXPECT_EQ(size->Type, TPropertyType::Integer);
        });
    }
}

TEST(KindsTest, TheReferencePageSaysWhatTheDescriptionsSay)
{
    std::ifstream in(std::string(KESTO_DOCS_DIR) + "/schema-reference.md", std::ios::binary);
    ASSERT_TRUE(in) << "docs/schema-reference.md is missing";
    std::stringstream page;
    page << in.rdbuf();
    EXPECT_EQ(page.str(), KindReference())
        << "docs/schema-reference.md is out of date: kesto-schema reference > docs/schema-reference.md";
}

} // namespace
} // namespace kesto
