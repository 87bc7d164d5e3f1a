/*
 * Builds one Markdown page from the kinds' descriptions: an introduction, a section on what the
 * visual kinds share, then a section per kind in the order DescribedKinds gives. KindReference
 * holds the page as one string and passes it by reference to PropertyTable and PointTable, which
 * append their rows to it. The smaller helpers each turn one piece of a description into cell
 * text. No file is touched here, and the same descriptions give the same page.
 */
#include "schema/Reference.h"

#include "schema/Kinds.h"

#include <string_view>

namespace kesto {

namespace {

std::string Code(std::string_view text)
{
    return "`" + std::string(text) + "`";
}

// A table cell never holds a bar of its own.
std::string Cell(std::string_view text)
{
    std::string cell;
    // `a|b` becomes `a\|b`; a bare bar would end the cell and push the rest of the row one column
    // on.
    for (char c : text)
        cell += c == '|' ? std::string("\\|") : std::string(1, c);
    return cell;
}

std::string TypeCell(const TPropertyDescription& p)
{
    switch (p.Type) {
    case TPropertyType::Integer:
        return std::to_string(p.Bits) + "-bit integer, " + std::to_string(p.Min) + " ... " + std::to_string(p.Max);
    case TPropertyType::Enumeration: {
        std::string names;
        // A name's place in the list is its number, so the names A and B give `A (0), B (1)`. The
        // separator stands before each name after the first, so none trails.
        for (std::size_t i = 0; i < p.Names.size(); ++i)
            names += (i ? ", " : "") + std::string(p.Names[i]) + " (" + std::to_string(i) + ")";
        // Max may lie beyond the last name. With three names, numbered 0 to 2, a Max of 2 adds
        // nothing and a Max of 5 adds `, or a number up to 5`.
        if (p.Max >= static_cast<std::int64_t>(p.Names.size()))
            names += ", or a number up to " + std::to_string(p.Max);
        return names;
    }
    default:
        return std::string(TypeName(p.Type));
    }
}

std::string RoleText(const TKindDescription& kind)
{
    switch (kind.Role) {
    case TKindRole::Logic:
        return "No window; takes no `parent`.";
    case TKindRole::Visual:
        return "A control: on the form, or in the container named by `parent`.";
    case TKindRole::Container:
        return "A control that holds others: they name it as their `parent`.";
    case TKindRole::FormHost:
        return "The main window: the first component of a schema root, and the one placed on nothing.";
    case TKindRole::NestedElement:
        return "Builds the nested schema `ChildBuilder` names, on the form or in its `parent`.";
    case TKindRole::Port:
        return "Made by every nested schema, after its first component; its links name it `port`.";
    }
    return {};
}

void PropertyTable(std::string& page, std::span<const TPropertyDescription> properties)
{
    page += "| property | type | default | meaning |\n|---|---|---|---|\n";
    for (const TPropertyDescription& p : properties) {
        std::string meaning(p.Meaning);
        if (p.When == TAssignTime::AfterInit)
            meaning += "; given after the initialisation";
        // An empty default is shown as a plain NULL without code marks, which tells it from a
        // default the description spells out.
        page += "| " + Code(p.Name) + " | " + Cell(TypeCell(p)) + " | " + (p.Default.empty() ? "NULL" : Code(p.Default))
            + " | " + Cell(meaning) + " |\n";
    }
}

void PointTable(std::string& page, std::span<const TPointDescription> points)
{
    page += "| point | kind | meaning |\n|---|---|---|\n";
    for (const TPointDescription& p : points) {
        std::string name = Code(p.Name);
        std::string meaning(p.Meaning);
        // An array is described once, by its stem. The stem `doWork` sized by `Count` is shown as
        // `doWork1` ... `doWorkN`, and the meaning then says that N is Count.
        if (p.IsArray()) {
            name = Code(std::string(p.Name) + "1") + " ... " + Code(std::string(p.Name) + "N");
            meaning += " (N is " + std::string(p.SizedBy) + ")";
        }
        page += "| " + name + " | " + std::string(PointKindName(p.Kind)) + " | " + Cell(meaning) + " |\n";
    }
}

} // namespace

std::string KindReference()
{
    std::string page = "# Schema file reference\n\n"
                       "Every kind a schema file can name, with its properties and points. This page is made from\n"
                       "the kinds' own descriptions by `kesto-schema reference`, and a test keeps it equal to them.\n"
                       "The format itself is in [schema-files.md](schema-files.md).\n\n";
    // A later match overwrites an earlier one, so the last kind with common properties stands for
    // the whole group. That is right as long as the visual kinds share the same common lists.
    const TKindDescription* visual = nullptr;
    for (const TKindDescription* kind : DescribedKinds()) {
        if (!kind->CommonProperties.empty())
            visual = kind;
    }
    if (visual) {
        page += "## Common to the visual kinds\n\n"
                "Every control has these, besides its own, and takes these defaults when its file does not\n"
                "give them.\n\n";
        PropertyTable(page, visual->CommonProperties);
        page += "\n";
        PointTable(page, visual->CommonPoints);
        page += "\n";
    }
    for (const TKindDescription* kind : DescribedKinds()) {
        page += "## " + std::string(kind->Word) + "\n\n";
        page += Code(kind->ClassName) + " (" + Code(kind->Header) + "): " + std::string(kind->Meaning) + ". "
            + RoleText(*kind);
        if (!kind->InitCall.empty())
            page += " Initialised by " + Code(kind->InitCall) + ".";
        if (!kind->CommonProperties.empty())
            page += " Has the common properties and event points.";
        page += "\n\n";
        if (!kind->Properties.empty()) {
            PropertyTable(page, kind->Properties);
            page += "\n";
        }
        if (!kind->Points.empty()) {
            PointTable(page, kind->Points);
            page += "\n";
        }
    }
    return page;
}

} // namespace kesto
