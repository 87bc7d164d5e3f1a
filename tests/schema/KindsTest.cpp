// The kinds' descriptions are what every schema file is read by: each must be
// whole (a default that reads, names that are not given twice, an array sized
// by a property it has), and the reference page must say what they say.

#include "bridge/SchemaValues.h"
#include "bridge/WinVCL.h"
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
        ForEachProperty(*kind, [&](const TPropertyDescription& p, bool common) {
            SCOPED_TRACE(std::string(kind->Word) + "." + std::string(p.Name));
            EXPECT_TRUE(names.insert(p.Name).second);
            EXPECT_NE(p.Assign, nullptr);
            // Generated code names the member of the kind's class (or TWinVCL's) that Assign fills.
            std::string const owner = "&" + std::string(common ? "TWinVCL" : kind->ClassName) + "::";
            EXPECT_TRUE(p.Member.starts_with(owner)) << p.Member;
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
        ForEachPoint(*kind, [&](const TPointDescription& p, bool common) {
            SCOPED_TRACE(std::string(kind->Word) + "." + std::string(p.Name));
            EXPECT_TRUE(names.insert(p.Name).second);
            EXPECT_EQ(p.Link != nullptr, !p.IsOutgoing());
            EXPECT_EQ(p.Record != nullptr, p.IsOutgoing());
            std::string const owner = "&" + std::string(common ? "TWinVCL" : kind->ClassName) + "::";
            EXPECT_TRUE(p.Member.starts_with(owner)) << p.Member;
            if (!p.IsArray())
                return;
            bool sizeIsCommon = false;
            const TPropertyDescription* size = FindProperty(*kind, p.SizedBy, sizeIsCommon);
            ASSERT_NE(size, nullptr);
            EXPECT_EQ(size->Type, TPropertyType::Integer);
        });
    }
}

// Generated schemas give every visual component GiveCommonValues and then only what
// their file says otherwise; a loaded one assigns each common default through its
// description. Both must leave the component alike.
TEST(KindsTest, GiveCommonValuesGivesEveryCommonPropertyItsDescribedDefault)
{
    TWinVCL described(nullptr);
    TWinVCL given(nullptr);
    // Neither starts from what the other ends with.
    described.Visible = given.Visible = false;
    described.Color = given.Color = 0x123456;
    described.Transparent = given.Transparent = true;
    for (const TPropertyDescription& p : CommonVisualProperties())
        p.Assign(&described, DefaultValue(p));
    GiveCommonValues(given, described.Left, described.Top, described.Width, described.Height);

    EXPECT_EQ(given.Name, described.Name);
    EXPECT_EQ(given.ParentName, described.ParentName);
    EXPECT_EQ(given.ParentAlign, described.ParentAlign);
    EXPECT_EQ(given.AnchorLeft, described.AnchorLeft);
    EXPECT_EQ(given.AnchorTop, described.AnchorTop);
    EXPECT_EQ(given.AnchorRight, described.AnchorRight);
    EXPECT_EQ(given.AnchorBottom, described.AnchorBottom);
    EXPECT_EQ(given.MaxHeight, described.MaxHeight);
    EXPECT_EQ(given.MaxWidth, described.MaxWidth);
    EXPECT_EQ(given.MinHeight, described.MinHeight);
    EXPECT_EQ(given.MinWidth, described.MinWidth);
    EXPECT_EQ(given.Align, described.Align);
    EXPECT_EQ(given.TabOrder, described.TabOrder);
    EXPECT_EQ(given.Color, described.Color);
    EXPECT_EQ(given.Font.Name, described.Font.Name);
    EXPECT_EQ(given.Font.Size, described.Font.Size);
    EXPECT_EQ(given.Font.Style, described.Font.Style);
    EXPECT_EQ(given.Font.Color, described.Font.Color);
    EXPECT_EQ(given.Font.CharSet, described.Font.CharSet);
    EXPECT_EQ(given.ParentFont, described.ParentFont);
    EXPECT_EQ(given.Transparent, described.Transparent);
    EXPECT_EQ(given.Visible, described.Visible);
    EXPECT_EQ(given.Enabled, described.Enabled);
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
