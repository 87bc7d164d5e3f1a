/*
 * Writes C++ source for a checked set of schemas, a header and a source file for each schema.
 * GenerateSchema makes one TUnitWriter per schema; its constructor settles the field and method
 * names, and Write then renders the definitions before the files, because rendering collects the
 * constants, includes and nested units that Source prints above them. A component's Create method
 * follows a fixed order: construction, common values, properties set before the init call, that
 * call, properties set after it. Declarations, definitions and calls come from separate methods
 * testing the same conditions, so they must change together.
 */
#include "schema/SchemaGenerator.h"

#include "bridge/SchemaValues.h"
#include "schema/Kinds.h"
#include "schema/SchemaChecker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

namespace kesto {

namespace {

// SchemaUnitName swaps this prefix for UnitPrefix to get a file name: TClassOrder becomes ksOrder.
constexpr std::string_view ClassPrefix = "TClass";
constexpr std::string_view UnitPrefix = "ks";
// An output namespace equal to this one needs neither the kesto:: scope in the header nor a using
// directive in the source.
constexpr std::string_view KestoNamespace = "kesto";
// NameFields uses this to foresee method names, while the strings that print the methods spell
// "Create" out themselves; the two have to stay the same or the clash checks miss.
constexpr std::string_view CreatePrefix = "Create";

// The one class the program's SchemaRoot names: a root of that class stores itself there.
constexpr std::string_view ProgramRootClass = "TClassSimpleForm_1B28190";

// The common properties GiveCommonValues takes as its arguments.
constexpr std::array<std::string_view, 4> BoundsProperties = { "Left", "Top", "Width", "Height" };

// What an id cannot be called in C++ code: the language's words, and the names the
// generated code itself uses. A component so named gets a trailing underscore.
const std::unordered_set<std::string_view>& ReservedNames()
{
    // Built on the first call and kept. The views point at string literals, which live as long as
    // the program, so nothing is copied.
    static const std::unordered_set<std::string_view> names = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq", "final",
        "override", "main", "NULL", "errno", "assert", "offsetof", "stdin", "stdout", "stderr",
        // The generated code's own names.
        "std", "kesto", "kol", "vcl", "win", "m_parts", "Port", "Builder", "SchemaRoot", "FormPlaceholder",
        "Connect", "GiveCommonValues", "SchemaFont", "MakeFontRec", "MakeText", "MakeInteger", "MakeReal",
        "MakeObjectList", "IndexTrue", "IndexFalse", "icons", "element", "root", "parentPlaceholder", "port",
        "TSchemaParts", "TClassMultiBase", "visit", "Visit", "VisitComponents", "TKSEditMulti", "TKSMultiElement", "TClassSimpleForm_1B28190",
    };
    return names;
}

std::string Basename(const std::string& path)
{
    // Only a forward slash separates folders here; a path without one is returned whole.
    std::size_t const slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A C++ string literal of the bytes of `text`. Control characters are written in
// octal, three digits, so no digit after them joins the escape.
std::string Literal(std::string_view text)
{
    std::string out = "\"";
    // Bytes from 0x80 up go out unchanged, so UTF-8 text stays readable in the generated source.
    for (char c : text) {
        auto const byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '?': out += "\\?"; break; // no "??" ever starts a trigraph in older modes
        default:
            if (byte < 0x20 || byte == 0x7F) {
                // Room for a backslash, three digits and the closing NUL: byte 0x07 becomes \007,
                // and 0x7F, the largest to come here, \177.
                char octal[5];
                std::snprintf(octal, sizeof octal, "\\%03o", byte);
                out += octal;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// A text value: a literal, or, for a text holding a NUL, a view of its whole length.
std::string TextValue(std::string_view text)
{
    // A plain literal read as a C string would end at the first NUL, so only a text without one
    // may go out bare.
    if (text.find('\0') == std::string_view::npos)
        return Literal(text);
    return "std::string_view(" + Literal(text) + ", " + std::to_string(text.size()) + ")";
}

std::string Hex(std::uint64_t value)
{
    // At least eight digits are printed, so 0xFF becomes 0x000000FF; a full 64-bit value takes 18
    // characters and the NUL, which fits.
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so a replacement that itself contains `from` is
    // not replaced again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A name made of the letters and digits of a value's name: "Raised" of "Raised", "Up" of "Up".
std::string ConstantPart(std::string_view name)
{
    // Other characters are dropped and make the next letter a capital, while the remaining letters
    // keep their case: "bottom-right" gives "BottomRight".
    std::string out;
    bool upper = true;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

std::string_view ConstantType(std::uint8_t bits)
{
    // Any width other than 8 or 16, zero included, falls to the 32-bit signed type.
    switch (bits) {
    case 8: return "std::uint8_t";
    case 16: return "std::uint16_t";
    default: return "std::int32_t";
    }
}

bool IsBounds(std::string_view name)
{
    for (std::string_view bound : BoundsProperties) {
        if (bound == name)
            return true;
    }
    return false;
}

// Writes one schema's unit: the class declaration and its definition.
class TUnitWriter {
public:
    // The checked schemas and the options are held by reference and must outlive the writer.
    // m_unit reads m_plan, which works because m_plan is declared, and so initialised, before it.
    TUnitWriter(const TCheckedSchema& checked, std::size_t schema, const TGeneratorOptions& options)
        : m_checked(checked)
        , m_plan(checked.Schemas[schema])
        , m_options(options)
        , m_unit(SchemaUnitName(m_plan.ClassName))
        , m_kestoScope(options.Namespace == KestoNamespace ? "" : "kesto::")
    {
        // The names are fixed here once; the header and the source both read them, which keeps the
        // two files in agreement.
        NameFields();
    }

    std::vector<TGeneratedFile> Write()
    {
        // The definitions first: they find the constants, includes and helpers the unit needs.
        std::string const definitions = Definitions();
        // The header depends only on the plan and the names, whereas Source prints what
        // Definitions() has just gathered in the member sets.
        return { { m_unit + ".h", Header() }, { m_unit + ".cpp", Source(definitions) } };
    }

private:
    // A schema that is not nested is a root: it has a form host and owns its parts itself, where a
    // nested one uses its base's.
    bool Root() const { return !m_plan.Nested; }

    std::string FirstLine() const
    {
        // Only the base name is written, so the output does not change with the folder the schema
        // was read from.
        return "// Generated by kesto-schema from " + Basename(m_plan.File) + ": change that file, not this one.\n";
    }

    // The classes the generated code names, which no field may hide.
    std::set<std::string> TypeNames() const
    {
        // All described kinds are taken, not just those this schema uses, so a field's name does
        // not shift when a component of another kind is added.
        std::set<std::string> names;
        for (const TKindDescription* kind : DescribedKinds())
            names.insert(std::string(kind->ClassName));
        for (const TSchemaPlan& schema : m_checked.Schemas) {
            names.insert(schema.ClassName);
            // The struct that holds a schema's fields is a generated type too; its name has to
            // match what ComponentsName() builds.
            names.insert(schema.ClassName + "Components");
        }
        return names;
    }

    // Gives each component a field name, in the order of the plan, then settles the method names.
    // Names change only by added underscores, so the id stays recognisable.
    void NameFields()
    {
        std::set<std::string> const types = TypeNames();
        std::set<std::string> taken;
        for (const TComponentPlan& component : m_plan.Components) {
            std::string name = component.Id;
            // An id "class" becomes "class_"; if an earlier component already took "class_", it
            // becomes "class__".
            while (ReservedNames().contains(name) || types.contains(name) || taken.contains(name))
                name += '_';
            taken.insert(name);
            m_fields.push_back(name);
        }
        // Methods are Create<field>, CreateLinks and BuildNestedSchemas: no field may be called
        // as one of them, nor the links' method as a component's.
        m_linksMethod = "CreateLinks";
        // A component called Links would have the method CreateLinks, so the links' method becomes
        // CreateLinks_, and gains further underscores while a field has the matching name.
        while (taken.contains(m_linksMethod.substr(CreatePrefix.size())))
            m_linksMethod += '_';
        m_buildersMethod = "BuildNestedSchemas";
        // With fields A and CreateA, the method CreateA of the first clashes with the second
        // field, which becomes CreateA_. That also renames the second one's own method to
        // CreateCreateA_, so the set of methods is built anew after each change until a pass finds
        // no clash.
        for (bool clash = true; clash;) {
            clash = false;
            std::set<std::string> methods = { m_linksMethod, m_buildersMethod };
            for (const std::string& field : m_fields)
                methods.insert(std::string(CreatePrefix) + field);
            for (std::string& field : m_fields) {
                if (!methods.contains(field))
                    continue;
                // The old name is released first. The loop below still moves off it, because it is
                // in `methods`.
                taken.erase(field);
                while (taken.contains(field) || methods.contains(field))
                    field += '_';
                taken.insert(field);
                clash = true;
                break;
            }
        }
        // Taken only now, when the renaming is over, since Constant() relies on it to avoid the
        // final names.
        m_fieldSet = taken;
        // Form is an extra pointer to the host; it is left out when a component's own field
        // already has that name.
        if (Root())
            m_formAlias = !taken.contains("Form");
    }

    // For names in the header, which has no using directive for kesto; the source file has one and
    // writes the names bare.
    std::string Scoped(std::string_view name) const { return m_kestoScope + std::string(name); }

    // -- The header ------------------------------------------------------------------

    std::string Header() const
    {
        std::ostringstream out;
        out << FirstLine() << "#pragma once\n\n";
        if (Root())
            out << "#include \"bridge/SchemaParts.h\"\n#include \"bridge/ksSimpleForm.h\"\n\n";
        else
            out << "#include \"app/ksMultiBase.h\"\n\n";
        // A set, because several components may share a kind and each class needs one forward
        // declaration, in an order that does not depend on the plan.
        std::set<std::string_view> classes;
        for (const TComponentPlan& component : m_plan.Components) {
            // The form host's class is left out of the forward declarations; a root's header
            // includes bridge/ksSimpleForm.h above.
            if (component.Kind->Role != TKindRole::FormHost)
                classes.insert(component.Kind->ClassName);
        }
        out << "namespace kesto {\n\n";
        if (!classes.empty()) {
            for (std::string_view name : classes)
                out << "class " << name << ";\n";
            out << "\n";
        }
        if (Root())
            out << "namespace kol {\nclass TPlaceholder;\n}\n\n";
        // The forward declarations must stay in kesto, so for another namespace that block is
        // closed first. Otherwise it stays open for the class, and the closing line below serves
        // both cases.
        if (m_options.Namespace != KestoNamespace)
            out << "} // namespace kesto\n\nnamespace " << m_options.Namespace << " {\n\n";
        Root() ? RootClass(out) : NestedClass(out);
        out << "} // namespace " << m_options.Namespace << "\n";
        return out.str();
    }

    std::string ComponentsName() const { return m_plan.ClassName + "Components"; }

    // The fields apart, so that whatever else shows this schema's components (a loaded
    // form of the same file) can take them by the same names.
    void Components(std::ostringstream& out) const
    {
        out << "// The components of " << m_plan.ClassName << " by their ids, in the order they are created.\n";
        out << "struct " << ComponentsName() << " {\n";
        for (std::size_t i = 0; i < m_plan.Components.size(); ++i)
            out << "    " << Scoped(m_plan.Components[i].Kind->ClassName) << "* " << m_fields[i] << " = nullptr;\n";
        // The alias is not passed to VisitComponents, so the host is visited once, under its id.
        if (m_formAlias) {
            out << "    // The form host, by the name every schema root gives it.\n";
            out << "    " << Scoped("TKSSimpleForm") << "* Form = nullptr;\n";
        }
        out << "\n    // Each component's id and field, in the order of creation.\n";
        out << "    template <class Visit>\n    void VisitComponents(Visit&& visit)\n    {\n";
        for (std::size_t i = 0; i < m_plan.Components.size(); ++i)
            out << "        visit(" << Literal(m_plan.Components[i].Id) << ", " << m_fields[i] << ");\n";
        // Without components the visitor would be an unused parameter in the generated code; the
        // cast to void keeps compilers quiet.
        if (m_plan.Components.empty())
            out << "        (void)visit;\n";
        out << "    }\n};\n\n";
    }

    void CreateDeclarations(std::ostringstream& out) const
    {
        // The parameter must appear here, in Create() and in the constructor's call alike; all
        // three ask TakesParentArgument().
        for (std::size_t i = 0; i < m_plan.Components.size(); ++i)
            out << "    void Create" << m_fields[i] << "(" << (TakesParentArgument(i) ? PlaceholderParameter() : "")
                << ");\n";
        if (!m_plan.Links.empty())
            out << "    void " << m_linksMethod << "();\n";
        if (HasBuilders())
            out << "    void " << m_buildersMethod << "();\n";
    }

    void RootClass(std::ostringstream& out) const
    {
        std::string const& name = m_plan.ClassName;
        Components(out);
        out << "// The schema root of " << Basename(m_plan.File)
            << ": creates the form host first, then every other component,\n"
               "// each given its values and initialised before the next one is made, then the links, and\n"
               "// last hands the nested-schema elements their builders. Dispatch is off throughout.\n";
        // The fields sit in a base struct and m_parts in the class itself. C++ destroys members
        // before bases, so the fields are still there while the components are freed.
        out << "class " << name << " : public " << ComponentsName() << " {\npublic:\n";
        out << "    " << name << "();\n";
        out << "    // Frees the components in the reverse order of creation, the form host last.\n";
        out << "    virtual ~" << name << "() = default;\n\n";
        out << "    " << name << "(const " << name << "&) = delete;\n";
        out << "    " << name << "& operator=(const " << name << "&) = delete;\n";
        out << "\nprivate:\n";
        out << "    // Every component, in the order of creation; owned by the root. Declared after the\n"
               "    // fields: they still name the components while they are freed.\n";
        out << "    " << Scoped("TSchemaParts") << " m_parts;\n\n";
        CreateDeclarations(out);
        out << "\n    " << Scoped("kol::TPlaceholder") << "* FormPlaceholder() const;\n";
        out << "};\n\n";
    }

    void NestedClass(std::ostringstream& out) const
    {
        // The nested class declares no m_parts of its own: the constructor written by
        // NestedConstructor uses the one it inherits.
        std::string const& name = m_plan.ClassName;
        std::string const parameters = Scoped("TKSMultiElement") + "* element, " + Scoped("TClassSimpleForm_1B28190")
            + "* root, " + Scoped("kol::TPlaceholder") + "* parentPlaceholder";
        Components(out);
        out << "// The nested schema of " << Basename(m_plan.File)
            << ": its components on the element's parent placeholder\n"
               "// (or in their containers), its port made after the first of them.\n";
        // The fields first: they still name the components while the base frees them.
        out << "class " << name << " : public " << ComponentsName() << ", public " << Scoped("TClassMultiBase")
            << " {\npublic:\n";
        out << "    " << name << "(" << parameters << ");\n\n";
        out << "    // The builder an element is given: builds the schema and returns its port.\n";
        out << "    static " << Scoped("TKSEditMulti") << "* Builder(" << Scoped("TKSMultiElement") << "* element, "
            << Scoped("kol::TPlaceholder") << "* parentPlaceholder, " << Scoped("TClassSimpleForm_1B28190")
            << "* root);\n";
        // Builders need a component that names a nested schema, so testing the components and
        // links is enough to know whether a private part is needed.
        if (!m_plan.Components.empty() || !m_plan.Links.empty()) {
            out << "\nprivate:\n";
            CreateDeclarations(out);
        }
        out << "};\n\n";
    }

    std::string PlaceholderParameter() const { return Scoped("kol::TPlaceholder") + "* parentPlaceholder"; }

    // A nested schema's component placed on the element's parent takes that placeholder.
    bool TakesParentArgument(std::size_t i) const
    {
        // A component inside a container reaches its placeholder through the container's field
        // instead, and in a root through FormPlaceholder(), so neither needs the argument.
        const TComponentPlan& component = m_plan.Components[i];
        return m_plan.Nested && component.Kind->TakesParent() && component.Parent == TComponentPlan::NoParent;
    }

    // Nested is an index into the checked schemas, negative for a component that names none. The
    // declaration, definition and call of the builders' method all hang on this answer.
    bool HasBuilders() const
    {
        for (const TComponentPlan& component : m_plan.Components) {
            if (component.Nested >= 0)
                return true;
        }
        return false;
    }

    // -- The source -------------------------------------------------------------------

    std::string Source(const std::string& definitions) const
    {
        std::ostringstream out;
        out << FirstLine() << "#include \"" << m_unit << ".h\"\n\n";
        // A local copy, as this method is const. The set drops repeated headers and sorts them, so
        // the same schema gives the same file each time.
        std::set<std::string> includes(m_includes.begin(), m_includes.end());
        includes.insert("bridge/SchemaValues.h");
        // A nested constructor creates a TKSEditMulti and sets its members, which needs the full
        // class and not just a declaration.
        if (!Root()) {
            includes.insert("app/ksEditMulti.h");
            includes.insert("app/ksMultiElement.h");
        }
        for (const TComponentPlan& component : m_plan.Components)
            includes.insert(std::string(component.Kind->Header));
        for (const std::string& include : includes)
            out << "#include \"" << include << "\"\n";
        if (!m_nestedUnits.empty()) {
            out << "\n";
            for (const std::string& unit : m_nestedUnits)
                out << "#include \"" << unit << ".h\"\n";
        }
        std::set<std::string> standard(m_standard.begin(), m_standard.end());
        // The constants are typed std::uint8_t, std::uint16_t, std::int32_t or std::uint32_t, and
        // cstdint is what declares these.
        if (!m_constants.empty())
            standard.insert("cstdint");
        if (!standard.empty()) {
            out << "\n";
            for (const std::string& header : standard)
                out << "#include <" << header << ">\n";
        }
        out << "\nnamespace " << m_options.Namespace << " {\n\n";
        // The definitions below name kesto's classes and helpers without a scope, so in any other
        // namespace this directive is what makes them resolve.
        if (m_options.Namespace != KestoNamespace)
            out << "using namespace kesto;\n\n";
        if (!m_constants.empty()) {
            // The unnamed namespace keeps the constants private to the unit, so two units may each
            // define the same name with different values.
            out << "namespace {\n\n";
            for (const auto& [name, constant] : m_constants)
                out << "constexpr " << constant.Type << " " << name << " = " << constant.Value << ";\n";
            out << "\n} // namespace\n\n";
        }
        out << definitions;
        out << "} // namespace " << m_options.Namespace << "\n";
        return out.str();
    }

    // Not const: rendering the bodies fills m_constants, m_includes, m_standard and m_nestedUnits.
    // Source() must therefore run after it.
    std::string Definitions()
    {
        std::ostringstream out;
        Root() ? RootConstructor(out) : NestedConstructor(out);
        for (std::size_t i = 0; i < m_plan.Components.size(); ++i)
            Create(out, i);
        if (!m_plan.Links.empty())
            Links(out);
        if (HasBuilders())
            Builders(out);
        return out.str();
    }

    void RootConstructor(std::ostringstream& out)
    {
        std::string const& name = m_plan.ClassName;
        out << name << "::" << name << "()\n{\n";
        // Just the one class in kesto's own namespace registers itself, and it does so before its
        // first component is created. The same schema generated into another namespace leaves
        // SchemaRoot alone.
        if (name == ProgramRootClass && m_options.Namespace == KestoNamespace) {
            m_includes.insert("app/SchemaRoot.h");
            out << "    SchemaRoot = this;\n";
        }
        // The calls follow the plan's order, which must put a container before its children: a
        // child's Create method reads the container's field.
        for (const std::string& field : m_fields)
            out << "    Create" << field << "();\n";
        CallLinksAndBuilders(out);
        out << "}\n\n";
        out << "kol::TPlaceholder* " << name << "::FormPlaceholder() const\n{\n";
        // Relies on the first component being the form host, created before the others ask for its
        // placeholder. The list of fields must not be empty here.
        out << "    return " << m_fields.front() << "->GetPlaceholder();\n}\n\n";
    }

    void NestedConstructor(std::ostringstream& out)
    {
        std::string const& name = m_plan.ClassName;
        out << name << "::" << name
            << "(TKSMultiElement* element, TClassSimpleForm_1B28190* root,\n"
               "    kol::TPlaceholder* parentPlaceholder)\n"
               "    : TClassMultiBase(element, root, parentPlaceholder)\n{\n";
        // The port comes right after the first component, as the loader makes it.
        auto call = [&](std::size_t i) {
            // The argument is the constructor's own parameter of the same name, passed only to the
            // methods declared with it.
            out << "    Create" << m_fields[i] << "(" << (TakesParentArgument(i) ? "parentPlaceholder" : "") << ");\n";
        };
        // A schema without components skips this call and goes straight to making its port.
        if (!m_plan.Components.empty())
            call(0);
        out << "    auto* port = m_parts.Own(new TKSEditMulti());\n";
        for (std::size_t i = 1; i < m_plan.Components.size(); ++i)
            call(i);
        // Port is set before the links are made, because a link may have the port as one of its
        // ends, and before Builder returns it.
        out << "    Port = port;\n    port->Schema = this;\n    port->Element = element;\n";
        CallLinksAndBuilders(out);
        out << "}\n\n";
        out << "TKSEditMulti* " << name
            << "::Builder(TKSMultiElement* element, kol::TPlaceholder* parentPlaceholder,\n"
               "    TClassSimpleForm_1B28190* root)\n{\n";
        // The caller gets the port and not the schema object, which remains reachable through the
        // port's Schema.
        out << "    return (new " << name << "(element, root, parentPlaceholder))->Port;\n}\n\n";
    }

    void CallLinksAndBuilders(std::ostringstream& out) const
    {
        // The links run before the builders, so an element receives its builder when the
        // connections of this schema already stand.
        if (!m_plan.Links.empty())
            out << "    " << m_linksMethod << "();\n";
        if (HasBuilders())
            out << "    " << m_buildersMethod << "();\n";
    }

    // Gives the C++ expression for the placeholder a component is constructed on: null for the
    // form host, the container's for a child, else the form's or the one handed to the nested
    // schema.
    std::string Placeholder(std::size_t i) const
    {
        const TComponentPlan& component = m_plan.Components[i];
        if (component.Kind->Role == TKindRole::FormHost)
            return "nullptr";
        // Parent is an index into the plan's components and so into m_fields. The expression reads
        // that field when the code runs, so the parent has to exist by then.
        if (component.Parent != TComponentPlan::NoParent)
            return m_fields[static_cast<std::size_t>(component.Parent)] + "->GetPlaceholder()";
        return Root() ? "FormPlaceholder()" : "parentPlaceholder";
    }

    void Create(std::ostringstream& out, std::size_t i)
    {
        const TComponentPlan& component = m_plan.Components[i];
        const TKindDescription& kind = *component.Kind;
        std::string const& field = m_fields[i];
        out << "void " << m_plan.ClassName << "::Create" << field << "("
            << (TakesParentArgument(i) ? "kol::TPlaceholder* parentPlaceholder" : "") << ")\n{\n";
        // m_parts takes the component as soon as it is made, before any value is set. A kind that
        // takes no parent is constructed without arguments.
        out << "    " << field << " = m_parts.Own(new " << kind.ClassName << "("
            << (kind.TakesParent() ? Placeholder(i) : "") << "));\n";
        // Set right after the host is made, so the alias is usable before its values and init call
        // follow.
        if (m_formAlias && i == 0)
            out << "    Form = " << field << ";\n";
        if (!kind.CommonProperties.empty())
            CommonValues(out, component, field);
        // The description decides the side of the init call a property falls on; within a side the
        // order is that of the kind's table, not of the schema file.
        for (const TPropertyDescription& property : kind.Properties) {
            if (property.When == TAssignTime::BeforeInit)
                Assignment(out, component, property, field);
        }
        // The call text comes from the description, arguments included; a kind without one has its
        // two groups of properties follow each other directly.
        if (!kind.InitCall.empty())
            out << "    " << field << "->" << kind.InitCall << ";\n";
        for (const TPropertyDescription& property : kind.Properties) {
            if (property.When == TAssignTime::AfterInit)
                Assignment(out, component, property, field);
        }
        out << "}\n\n";
    }

    // GiveCommonValues gives every common property its default, and the bounds;
    // what the file says otherwise follows it.
    void CommonValues(std::ostringstream& out, const TComponentPlan& component, const std::string& field)
    {
        // The bounds are collected by name and printed in the order of BoundsProperties, so the
        // table may list them in any order. A kind with common properties has to describe all
        // four.
        std::map<std::string_view, std::string> bounds;
        std::ostringstream rest;
        for (const TPropertyDescription& property : component.Kind->CommonProperties) {
            if (IsBounds(property.Name)) {
                bounds[property.Name] = Expression(property, ValueOf(component, property), field);
                continue;
            }
            // What the file does not give is the default GiveCommonValues gave.
            const TAssignment* given = component.Given(property);
            // A value written in the file but equal to the default is dropped as well, which keeps
            // the generated method short.
            if (!given || !Differs(property, given->Value, field))
                continue;
            // Rendered again with comparing off, because this time a constant the expression names
            // has to be declared in the unit.
            std::string const value = Expression(property, given->Value, field);
            rest << "    " << field << "->" << MemberName(property.Member) << " = " << value << ";\n";
        }
        // This call comes before the collected lines, which it would otherwise overwrite with the
        // defaults.
        out << "    GiveCommonValues(*" << field;
        for (std::string_view bound : BoundsProperties)
            out << ", " << bounds[bound];
        out << ");\n" << rest.str();
    }

    // Compares the C++ text of the two values, not the values: what would be written alike counts
    // as equal, whatever the property's type.
    bool Differs(const TPropertyDescription& property, const TPropertyValue& value, const std::string& field)
    {
        // Without this flag the default's constant would be declared in the unit even though no
        // line uses it.
        m_comparing = true;
        bool const differs = Expression(property, value, field) != Expression(property, DefaultValue(property), field);
        m_comparing = false;
        return differs;
    }

    void Assignment(
        std::ostringstream& out, const TComponentPlan& component, const TPropertyDescription& property, const std::string& field)
    {
        // The default is written out too when the file gives nothing, unlike in CommonValues,
        // where GiveCommonValues has already set it.
        const TPropertyValue& value = ValueOf(component, property);
        std::string const member = field + "->" + std::string(MemberName(property.Member));
        switch (property.Type) {
        case TPropertyType::NestedSchema:
            // Given last of all, once every link is made.
            return;
        // These two types need a helper call or several lines, which a single expression cannot
        // hold, so they never reach Expression().
        case TPropertyType::Value:
            DataAssignment(out, value, member);
            return;
        case TPropertyType::IconLines:
            IconLinesAssignment(out, value, member);
            return;
        default:
            break;
        }
        std::string const expression = Expression(property, value, field);
        // The member is either a method taking the value, as in field->Member(x), or a plain
        // field, as in field->Member = x.
        if (property.Form == TAssignForm::Call)
            out << "    " << member << "(" << expression << ");\n";
        else
            out << "    " << member << " = " << expression << ";\n";
    }

    void DataAssignment(std::ostringstream& out, const TPropertyValue& value, const std::string& member)
    {
        // A value not given is the field's fresh NULL.
        switch (value.Data.Kind) {
        case dkString:
            // The view keeps the text's full length, so a NUL inside it survives through
            // TextValue.
            out << "    MakeText(" << member << ", " << TextValue(value.Data.StrValue.view()) << ");\n";
            return;
        case dkInteger:
            out << "    MakeInteger(" << member << ", " << value.Data.IntValue << ");\n";
            return;
        case dkReal:
            out << "    MakeReal(" << member << ", " << RealValue(value.Data.RealValue) << ");\n";
            return;
        default:
            return;
        }
    }

    std::string RealValue(double value)
    {
        // printf would write nan or inf here, which are not C++ literals, so these go through
        // numeric_limits.
        if (std::isnan(value)) {
            m_standard.insert("limits");
            return "std::numeric_limits<double>::quiet_NaN()";
        }
        if (std::isinf(value)) {
            m_standard.insert("limits");
            return std::string(value < 0 ? "-" : "") + "std::numeric_limits<double>::infinity()";
        }
        char text[40];
        // Seventeen significant digits bring any double back exactly; 0.1 is written as
        // 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.17g", value);
        std::string out = text;
        // A whole number such as 5 prints without a point and would be an integer literal, so it
        // becomes 5.0, and -0 becomes -0.0, which keeps its sign. 1e+20 already has an exponent
        // and stays.
        if (out.find_first_of(".e") == std::string::npos)
            out += ".0";
        return out;
    }

    void IconLinesAssignment(std::ostringstream& out, const TPropertyValue& value, const std::string& member)
    {
        m_includes.insert("runtime/ObjectList.h");
        // Without icons an empty list is passed and neither the array nor its headers are needed.
        if (value.Icons.empty()) {
            out << "    " << member << "(MakeObjectList(" << TextValue(value.Text) << ", {}));\n";
            return;
        }
        m_includes.insert("platform/win/Icons.h");
        m_standard.insert("array");
        m_standard.insert("cstdint");
        // The array is local to the Create method. Its name is among ReservedNames(), so it cannot
        // hide a component's field.
        out << "    std::array<std::uint32_t, " << value.Icons.size() << "> const icons = {\n";
        for (const std::string& icon : value.Icons)
            out << "        static_cast<std::uint32_t>(win::LoadIconA(win::HInstance, " << Literal(icon) << ")),\n";
        out << "    };\n";
        out << "    " << member << "(MakeObjectList(" << TextValue(value.Text) << ", icons));\n";
    }

    // The expression of a value as the property's field takes it.
    std::string Expression(const TPropertyDescription& property, const TPropertyValue& value, const std::string& field)
    {
        // The same value can come out differently per property: 1 is "1" for an integer, "true"
        // for a boolean and "IndexFalse" for an inverted one.
        switch (property.Type) {
        case TPropertyType::Integer:
            return std::to_string(value.Integer);
        case TPropertyType::Boolean:
            return value.Integer ? "true" : "false";
        case TPropertyType::InvertedBoolean:
            // The stored number keeps the sense of the file; only the spelling is turned round,
            // zero giving IndexTrue.
            return value.Integer == 0 ? "IndexTrue" : "IndexFalse";
        case TPropertyType::Enumeration:
            return EnumerationValue(property, value.Integer, field);
        case TPropertyType::Text:
        case TPropertyType::Lines:
            return TextValue(value.Text);
        case TPropertyType::Color:
            return ColorValue(static_cast<std::uint32_t>(value.Integer));
        case TPropertyType::Font:
            return FontValue(value.Font);
        case TPropertyType::Icon:
            // An icon without a name is the null handle, and needs no header.
            if (value.Text.empty())
                return "0";
            m_includes.insert("platform/win/Icons.h");
            return "win::LoadIconA(win::HInstance, " + Literal(value.Text) + ")";
        default:
            // Reached by none of the types Assignment() handles itself; a new property type needs
            // a case here or there, or its value comes out empty.
            return {};
        }
    }

    // Tries three forms in turn: the C++ spelling the description gives for the value, the bare
    // number if the value has no name, else a named constant.
    std::string EnumerationValue(const TPropertyDescription& property, std::int64_t value, const std::string& field)
    {
        auto const position = static_cast<std::size_t>(value);
        // The sign is tested first, since a negative value turns into a huge position in the cast
        // above.
        if (value >= 0 && position < property.ValueSpellings.size()) {
            std::string const spelling(property.ValueSpellings[position]);
            if (spelling.find("std::bind_front") != std::string::npos)
                m_standard.insert("functional");
            // {} in a spelling stands for the component, so a spelling can refer to the very field
            // it is assigned to.
            return Replaced(spelling, "{}", field);
        }
        if (value < 0 || position >= property.Names.size())
            return std::to_string(value);
        // The property's name leads, so equal value names of two properties stay apart: "Raised"
        // of a property "Bevel" gives BevelRaised, equal to its position in the list of names.
        std::string name = ConstantPart(property.Name) + ConstantPart(property.Names[position]);
        return Constant(name, ConstantType(property.Bits), std::to_string(value));
    }

    std::string ColorValue(std::uint32_t color)
    {
        // The first name with this colour wins. A colour without a name is written as its hex
        // number.
        for (const TColorName& named : ColorNames()) {
            if (named.Color == color)
                return Constant(std::string(named.Name), "std::uint32_t", Hex(color));
        }
        return Hex(color);
    }

    // A named constant of the unit; a name already standing for another value is told
    // apart by a number.
    std::string Constant(std::string name, std::string_view type, const std::string& value)
    {
        // Tries the bare name, then the name with 2, 3 and so on. If StyleFlat already stands for
        // 1, a StyleFlat of value 2 becomes StyleFlat2, and later uses of either value find their
        // own constant again.
        std::string candidate = name;
        for (int n = 2;; ++n) {
            // Inside the class's methods a field hides a namespace constant of the same name, so
            // the constant has to give way.
            if (m_fieldSet.contains(candidate) || ReservedNames().contains(candidate)) {
                candidate = name + std::to_string(n);
                continue;
            }
            auto const found = m_constants.find(candidate);
            if (found == m_constants.end()) {
                // While comparing, the name is returned but not recorded, so the comparison leaves
                // no trace in the unit.
                if (!m_comparing)
                    m_constants[candidate] = { std::string(type), value };
                return candidate;
            }
            // Type and value must both match for a constant to be shared; the same number in
            // another width gets its own name.
            if (found->second.Type == type && found->second.Value == value)
                return candidate;
            candidate = name + std::to_string(n);
        }
    }

    std::string FontValue(const TFontRec& font)
    {
        // The common font is written as a call instead of its five parts, which also makes equal
        // fonts compare equal in Differs().
        if (font == SchemaFont())
            return "SchemaFont()";
        return "MakeFontRec(" + TextValue(font.Name.view()) + ", " + std::to_string(font.Size) + ", "
            + std::to_string(font.Style) + ", " + Hex(font.Color) + ", " + std::to_string(font.CharSet) + ")";
    }

    // One end of a link: a component by its index, or the nested schema's port, for which
    // TLinkPlan::Port stands in place of an index.
    std::string Target(int component) const
    {
        return component == TLinkPlan::Port ? std::string("Port") : m_fields[static_cast<std::size_t>(component)];
    }

    // Each link becomes one Connect call, in the order of the plan: the source's record is the
    // first argument, the target component the second, and the target's member the template
    // argument.
    void Links(std::ostringstream& out) const
    {
        out << "void " << m_plan.ClassName << "::" << m_linksMethod << "()\n{\n";
        for (const TLinkPlan& link : m_plan.Links) {
            std::string record = Target(link.From) + "->" + std::string(MemberName(link.FromPoint->Member));
            // A source point with several records is told apart by position; a single one takes no
            // subscript.
            if (link.FromPoint->IsArray())
                record += "[" + std::to_string(link.FromPosition) + "]";
            // The target's member goes out as the description has it, since it does not follow an
            // arrow as the source's does after MemberName.
            out << "    Connect<" << link.ToPoint->Member << ">(" << record << ", " << Target(link.To);
            // Index zero is left out of the call, so most links read as two arguments.
            if (link.Index != 0)
                out << ", " << link.Index;
            out << ");\n";
        }
        out << "}\n\n";
    }

    // Hands each element that names a nested schema the address of that schema's static Builder.
    // The nested schema is not built here.
    void Builders(std::ostringstream& out)
    {
        out << "void " << m_plan.ClassName << "::" << m_buildersMethod << "()\n{\n";
        for (std::size_t i = 0; i < m_plan.Components.size(); ++i) {
            const TComponentPlan& component = m_plan.Components[i];
            if (component.Nested < 0)
                continue;
            std::string const& nested = m_checked.Schemas[static_cast<std::size_t>(component.Nested)].ClassName;
            // Source() includes the header of each unit noted here, which declares the Builder
            // named below.
            m_nestedUnits.insert(SchemaUnitName(nested));
            // The element was given its nested schema through this property: it takes the builder.
            const TAssignment& named = *std::find_if(component.Values.begin(), component.Values.end(),
                [](const TAssignment& value) { return value.Property->Type == TPropertyType::NestedSchema; });
            // The search result is used without a test, so a component with a nested schema must
            // carry the value that named it.
            out << "    " << m_fields[i] << "->" << MemberName(named.Property->Member) << "(&" << nested << "::Builder);\n";
        }
        out << "}\n\n";
    }

    // Both parts are C++ text as it will be printed, so comparing constants is comparing strings.
    struct TConstant {
        std::string Type;
        std::string Value;
    };

    // The whole set is kept besides this writer's own plan, since the nested schemas' class names
    // are looked up in it.
    const TCheckedSchema& m_checked;
    const TSchemaPlan& m_plan;
    const TGeneratorOptions& m_options;
    std::string m_unit;
    // Empty when the output goes into kesto itself, else the prefix Scoped() puts before a name.
    std::string m_kestoScope;
    // Runs parallel to the plan's components: the same index gives a component and its field.
    std::vector<std::string> m_fields;
    std::set<std::string> m_fieldSet;
    // Set while a value is only compared: it names no constant.
    bool m_comparing = false;
    // May differ from CreateLinks after NameFields, so the printing code must use this member and
    // not the plain name.
    std::string m_linksMethod;
    std::string m_buildersMethod;
    bool m_formAlias = false;
    std::set<std::string> m_includes;
    std::set<std::string> m_standard;
    // Filled by Builders() and read by Source(), without the .h, which is added when printed.
    std::set<std::string> m_nestedUnits;
    // Ordered by name, so the constants are printed alphabetically and not in the order the
    // properties met them.
    std::map<std::string, TConstant> m_constants;
};

} // namespace

std::string SchemaUnitName(std::string_view className)
{
    // A name without the prefix is kept whole behind "ks".
    if (className.starts_with(ClassPrefix))
        className.remove_prefix(ClassPrefix.size());
    return std::string(UnitPrefix) + std::string(className);
}

// Accepts one name or several joined by "::", each an identifier and none a reserved word.
bool IsNamespaceName(std::string_view name)
{
    if (name.empty())
        return false;
    for (std::size_t at = 0;;) {
        std::size_t const colons = name.find("::", at);
        std::string_view const part = name.substr(at, colons == std::string_view::npos ? name.npos : colons - at);
        // The library's own namespace is reserved as a field name yet valid as an output
        // namespace, hence the exception; std is refused.
        if (!IsIdentifier(part) || (ReservedNames().contains(part) && part != KestoNamespace))
            return false;
        if (colons == std::string_view::npos)
            return true;
        // Steps over both colons. In "a::b" the first part is read at 0, the second at 3, and
        // finding no further colons ends the loop. A text ending in "::" leaves an empty part to
        // be tested.
        at = colons + 2;
    }
}

std::vector<TGeneratedFile> GenerateSchema(const TCheckedSchema& checked, const TGeneratorOptions& options)
{
    std::vector<TGeneratedFile> files;
    // One fault anywhere in the set means no files at all, so the caller must tell an empty result
    // from success by the check's own faults.
    if (!checked.Clean())
        return files;
    // The files come in pairs, header then source, in the order of the checked schemas. Each
    // writer starts with empty sets, so nothing gathered for one unit leaks into the next.
    for (std::size_t schema = 0; schema < checked.Schemas.size(); ++schema) {
        for (TGeneratedFile& file : TUnitWriter(checked, schema, options).Write())
            files.push_back(std::move(file));
    }
    return files;
}

} // namespace kesto
