#pragma once

// How a kind of component describes itself to whatever reads schemas: the
// word a schema file names it by, its class, its properties with their types,
// widths, ranges and defaults, and its points. Each kind defines its
// description once, beside its own code, as `static const TKindDescription&
// Kind()`; the schema loader and checker, the reference page and the tests all
// read that one description. Links are made with the same compile-time
// MakeLink a written schema uses, so a loaded link is the record a compiled
// one is. Each member is named once, through KESTO_DESCRIBE or KESTO_MEMBER,
// which hand the member to the helper and its spelling to the description:
// the schema generator writes the member the loader assigns.

#include "runtime/Share.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kesto {

namespace kol {
class TPlaceholder;
class TStrList;
}

class TWinVCL;

// What a property takes in a schema file.
enum class TPropertyType : std::uint8_t {
    Integer,          // a whole number within [Min, Max]
    Boolean,          // true or false, stored 1 or 0
    InvertedBoolean,  // true or false, stored as an index into True, False: true 0, false 1
    Enumeration,      // one of Names (its position is the value), or a number in range
    Text,             // a string
    Lines,            // a string, or an array of strings joined by CR LF
    Color,            // a colour name, or a number (0xFF00000F)
    Font,             // an inline table: Name, Size, Style, Color, CharSet
    Value,            // a string, an integer or a float: the TData it becomes
    Icon,             // the name of an icon resource of the program
    IconLines,        // an array of { Text, Icon }: one line per entry, the icon attached
    NestedSchema,     // the file name of a nested schema beside this file
};

enum class TPointKind : std::uint8_t { Work, Event, Data, Var };

// Whether a property is given before or after the kind's initialisation.
enum class TAssignTime : std::uint8_t { BeforeInit, AfterInit };

// How written code gives a property its value: into its field, or through an
// operation of the kind that takes it (SetOutCount(3)).
enum class TAssignForm : std::uint8_t { Field, Call };

// A property value read from a schema file, in the form its Assign takes.
struct TPropertyValue {
    std::int64_t Integer = 0;
    std::string Text;
    TFontRec Font;
    TData Data;
    std::vector<std::string> Icons; // IconLines: the icon of line i; Text holds the lines
};

struct TPropertyDescription {
    std::string_view Name;
    TPropertyType Type = TPropertyType::Integer;
    // Integer and enumeration: the field's width in bits and the range a file may give.
    std::uint8_t Bits = 0;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    // Enumeration: the names of the values 0, 1, 2 ...
    std::span<const std::string_view> Names;
    // The value a schema gives when its file says nothing, written as a file writes it.
    std::string_view Default;
    TAssignTime When = TAssignTime::BeforeInit;
    // Receives the component itself, or its TWinVCL for the common properties.
    void (*Assign)(void* target, const TPropertyValue& value) = nullptr;
    std::string_view Meaning;
    // The member Assign gives the value to, as C++ spells it: "&TKSMemoVCL::InitialText".
    std::string_view Member;
    TAssignForm Form = TAssignForm::Field;
    // An enumeration whose values are expressions rather than numbers: value i is
    // written as ValueSpellings[i], `{}` standing for the component.
    std::span<const std::string_view> ValueSpellings;
};

struct TPointDescription {
    // For an array of points, the stem: the points are Stem1, Stem2 ... StemN.
    std::string_view Name;
    TPointKind Kind = TPointKind::Work;
    // Array points: the property whose value is their number.
    std::string_view SizedBy;
    // Work and var points: fills a zeroed record with MakeLink and copies it into `link`.
    void (*Link)(TPointLink& link, void* target, std::uint16_t index) = nullptr;
    // Event and data points: the record at `position` (0 for a single point), or null.
    TPointLink* (*Record)(void* target, std::size_t position) = nullptr;
    std::string_view Meaning;
    // The method or the record field, as C++ spells it: "&TKSHub::doEvent", "&TKSHub::onEvent".
    std::string_view Member;

    bool IsArray() const { return !SizedBy.empty(); }
    bool IsOutgoing() const { return Kind == TPointKind::Event || Kind == TPointKind::Data; }
};

enum class TKindRole : std::uint8_t {
    Logic,         // no window, no parent
    Visual,        // a control on its parent's placeholder
    Container,     // a visual component that holds others
    FormHost,      // the main window; the first component of a schema root
    NestedElement, // stands for a nested schema on its parent's placeholder
    Port,          // a nested schema's port: made by the schema, never placed in a file
};

struct TKindDescription {
    std::string_view Word;
    std::string_view ClassName;
    // The header a written schema includes for the class.
    std::string_view Header;
    TKindRole Role = TKindRole::Logic;
    // The initialisation a schema runs after the properties: "Init()", "Setup()",
    // "Init(true)", or empty for none.
    std::string_view InitCall;
    std::string_view Meaning;
    // The common properties and event points of visual components, given the
    // kind's TWinVCL, then the kind's own.
    std::span<const TPropertyDescription> CommonProperties;
    std::span<const TPropertyDescription> Properties;
    std::span<const TPointDescription> CommonPoints;
    std::span<const TPointDescription> Points;

    void* (*Create)(kol::TPlaceholder* parentPlaceholder) = nullptr;
    void (*Initialise)(void* component) = nullptr;
    void (*Destroy)(void* component) = nullptr;
    // Visual kinds: the component as its TWinVCL.
    TWinVCL* (*AsVisual)(void* component) = nullptr;

    bool TakesParent() const { return Role != TKindRole::Logic && Role != TKindRole::Port; }
    bool HoldsOthers() const { return Role == TKindRole::Container || Role == TKindRole::FormHost; }
};

// The colour names a file may use, and the colour a name stands for.
struct TColorName {
    std::string_view Name;
    std::uint32_t Color;
};
std::span<const TColorName> ColorNames();

// What every visual kind has from TWinVCL, with the values a schema gives
// them unless it says otherwise.
std::span<const TPropertyDescription> CommonVisualProperties();
std::span<const TPointDescription> CommonVisualPoints();

// The name of a member as its spelling ends: "InitialText" of "&TKSMemoVCL::InitialText".
constexpr std::string_view MemberName(std::string_view member)
{
    std::size_t const colons = member.rfind("::");
    return colons == std::string_view::npos ? member : member.substr(colons + 2);
}

// The icon resource of the program's own module by that name; 0 for an empty name.
std::uintptr_t LoadIconResource(const std::string& name);
// The tool bar's buttons: the lines, each with its icon resource attached.
kol::TStrList* IconLineList(const TPropertyValue& value);

namespace describe {

// A member named once: the template argument makes sure it is one, the text
// is how written code names it.
struct TSpelled {
    std::string_view Member;
};

template <auto Member>
constexpr TSpelled Spelled(std::string_view spelling)
{
    return { spelling };
}

constexpr TPropertyDescription operator|(TSpelled spelled, TPropertyDescription d)
{
    d.Member = spelled.Member;
    return d;
}

constexpr TPointDescription operator|(TSpelled spelled, TPointDescription d)
{
    d.Member = spelled.Member;
    return d;
}

// KESTO_MEMBER(&T::m) | describe::Setter(...): a description whose Assign is
// written by hand, told which member it gives the value to.
#define KESTO_MEMBER(member) ::kesto::describe::Spelled<member>(#member)
// KESTO_DESCRIBE(Integer, &T::m)("Name", ...): describe::Integer<&T::m>(...)
// with the member's spelling; further template arguments follow the member.
#define KESTO_DESCRIBE(helper, member, ...) \
    KESTO_MEMBER(member) | ::kesto::describe::helper<member __VA_OPT__(, ) __VA_ARGS__>

template <class MemberPointer>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <auto Member>
using ClassOf = typename MemberOf<decltype(Member)>::Class;
template <auto Member>
using TypeOf = typename MemberOf<decltype(Member)>::Type;

template <auto Member>
void AssignInteger(void* target, const TPropertyValue& value)
{
    static_cast<ClassOf<Member>*>(target)->*Member = static_cast<TypeOf<Member>>(value.Integer);
}

template <auto Member>
void AssignText(void* target, const TPropertyValue& value)
{
    static_cast<ClassOf<Member>*>(target)->*Member = RefString(value.Text);
}

template <auto Member>
void AssignFont(void* target, const TPropertyValue& value)
{
    static_cast<ClassOf<Member>*>(target)->*Member = value.Font;
}

template <auto Member>
void AssignData(void* target, const TPropertyValue& value)
{
    static_cast<ClassOf<Member>*>(target)->*Member = value.Data;
}

template <auto Member>
void AssignIcon(void* target, const TPropertyValue& value)
{
    static_cast<ClassOf<Member>*>(target)->*Member = static_cast<TypeOf<Member>>(LoadIconResource(value.Text));
}

template <class MethodPointer>
struct OperationOf;
template <class C, class A>
struct OperationOf<void (C::*)(A)> {
    using Class = C;
    using Argument = std::remove_cvref_t<A>;
};

template <auto Method>
void AssignByCall(void* target, const TPropertyValue& value)
{
    using Operation = OperationOf<decltype(Method)>;
    (static_cast<typename Operation::Class*>(target)->*Method)(static_cast<typename Operation::Argument>(value.Integer));
}

template <auto Method>
void AssignIconLines(void* target, const TPropertyValue& value)
{
    (static_cast<typename OperationOf<decltype(Method)>::Class*>(target)->*Method)(IconLineList(value));
}

// What every property gives: its name, type, default, how it is assigned and
// what it means; the numeric kinds add their width and range.
constexpr TPropertyDescription Described(std::string_view name, TPropertyType type, std::string_view defaultValue,
    void (*assign)(void*, const TPropertyValue&), std::string_view meaning)
{
    TPropertyDescription d;
    d.Name = name;
    d.Type = type;
    d.Default = defaultValue;
    d.Assign = assign;
    d.Meaning = meaning;
    return d;
}

// A property set through an operation of the kind rather than a field.
constexpr TPropertyDescription Setter(std::string_view name, TPropertyType type, std::uint8_t bits, std::int64_t min,
    std::int64_t max, std::string_view defaultValue, void (*assign)(void*, const TPropertyValue&),
    std::string_view meaning)
{
    TPropertyDescription d = Described(name, type, defaultValue, assign, meaning);
    d.Bits = bits;
    d.Min = min;
    d.Max = max;
    return d;
}

// An integer property an operation of the kind takes: SetOutCount(n).
template <auto Method>
constexpr TPropertyDescription Call(std::string_view name, std::uint8_t bits, std::int64_t min, std::int64_t max,
    std::string_view defaultValue, std::string_view meaning)
{
    TPropertyDescription d
        = Setter(name, TPropertyType::Integer, bits, min, max, defaultValue, &AssignByCall<Method>, meaning);
    d.Form = TAssignForm::Call;
    return d;
}

// An icon field, loaded from the program's resources by name.
template <auto Member>
constexpr TPropertyDescription Icon(std::string_view name, std::string_view defaultValue, std::string_view meaning)
{
    return Described(name, TPropertyType::Icon, defaultValue, &AssignIcon<Member>, meaning);
}

// Lines with an icon each, given to an operation of the kind as one object list.
template <auto Method>
constexpr TPropertyDescription IconLines(std::string_view name, std::string_view defaultValue,
    std::string_view meaning)
{
    TPropertyDescription d = Described(name, TPropertyType::IconLines, defaultValue, &AssignIconLines<Method>, meaning);
    d.Form = TAssignForm::Call;
    return d;
}

// The builder is given by whoever builds the element: a written schema hands
// over its function, a loaded one that of the schema file this names.
inline void AssignNothing(void*, const TPropertyValue&) { }

// The nested schema of an element, given to its operation `Method` as a builder.
template <auto Method>
constexpr TPropertyDescription NestedSchema(std::string_view name, std::string_view meaning)
{
    TPropertyDescription d = Described(name, TPropertyType::NestedSchema, "\"\"", &AssignNothing, meaning);
    d.Form = TAssignForm::Call;
    return d;
}

// An integer-like field (a number, a flag, a colour, an enumeration) of its own width.
template <auto Member>
constexpr TPropertyDescription Number(std::string_view name, TPropertyType type, std::string_view defaultValue,
    std::string_view meaning, std::int64_t min = std::numeric_limits<TypeOf<Member>>::min(),
    std::int64_t max = std::numeric_limits<TypeOf<Member>>::max())
{
    using T = TypeOf<Member>;
    static_assert(std::is_integral_v<T>, "a number property is an integral field");
    return Setter(name, type, static_cast<std::uint8_t>(sizeof(T) * 8), min, max, defaultValue, &AssignInteger<Member>,
        meaning);
}

template <auto Member>
constexpr TPropertyDescription Integer(std::string_view name, std::string_view defaultValue, std::string_view meaning,
    std::int64_t min = std::numeric_limits<TypeOf<Member>>::min(),
    std::int64_t max = std::numeric_limits<TypeOf<Member>>::max())
{
    return Number<Member>(name, TPropertyType::Integer, defaultValue, meaning, min, max);
}

template <auto Member>
constexpr TPropertyDescription Flag(std::string_view name, std::string_view defaultValue, std::string_view meaning)
{
    return Number<Member>(name, TPropertyType::Boolean, defaultValue, meaning, 0, 1);
}

template <auto Member>
constexpr TPropertyDescription InvertedFlag(std::string_view name, std::string_view defaultValue,
    std::string_view meaning)
{
    return Number<Member>(name, TPropertyType::InvertedBoolean, defaultValue, meaning, 0, 1);
}

template <auto Member>
constexpr TPropertyDescription Colour(std::string_view name, std::string_view defaultValue, std::string_view meaning)
{
    return Number<Member>(name, TPropertyType::Color, defaultValue, meaning);
}

// An enumeration: the names stand for 0, 1, 2 ...; a file may also give their
// numbers, or any number up to `max` where the kind gives meaning to more.
template <auto Member>
constexpr TPropertyDescription Choice(std::string_view name, std::span<const std::string_view> names,
    std::string_view defaultValue, std::string_view meaning, std::int64_t max = -1)
{
    std::int64_t const last = max < 0 ? static_cast<std::int64_t>(names.size()) - 1 : max;
    TPropertyDescription d = Number<Member>(name, TPropertyType::Enumeration, defaultValue, meaning, 0, last);
    d.Names = names;
    return d;
}

template <auto Member>
constexpr TPropertyDescription Text(std::string_view name, std::string_view defaultValue, std::string_view meaning,
    TPropertyType type = TPropertyType::Text)
{
    return Described(name, type, defaultValue, &AssignText<Member>, meaning);
}

template <auto Member>
constexpr TPropertyDescription Lines(std::string_view name, std::string_view defaultValue, std::string_view meaning)
{
    return Text<Member>(name, defaultValue, meaning, TPropertyType::Lines);
}

template <auto Member>
constexpr TPropertyDescription Font(std::string_view name, std::string_view defaultValue, std::string_view meaning)
{
    return Described(name, TPropertyType::Font, defaultValue, &AssignFont<Member>, meaning);
}

template <auto Member>
constexpr TPropertyDescription Value(std::string_view name, std::string_view meaning)
{
    return Described(name, TPropertyType::Value, {}, &AssignData<Member>, meaning);
}

// The points take the component as the class it was made as, `T`: a point
// that a base class declares names that class, and a base may not start where
// the component does, so the component is converted from T, never straight
// from its untyped pointer to the base. T is the point's own class by default.
template <auto Method, class T = typename detail::PointClass<decltype(Method)>::Type>
void LinkTo(TPointLink& link, void* target, std::uint16_t index)
{
    TPointLink made {};
    MakeLink<Method>(index, made, static_cast<T*>(target));
    link = made;
}

template <auto Field, class T = ClassOf<Field>>
TPointLink* RecordOf(void* target, std::size_t position)
{
    return position == 0 ? &(static_cast<T*>(target)->*Field) : nullptr;
}

template <auto Field, class T = ClassOf<Field>>
TPointLink* ArrayRecordOf(void* target, std::size_t position)
{
    auto& records = static_cast<T*>(target)->*Field;
    return position < records.size() ? &records[position] : nullptr;
}

template <auto Method, class T = typename detail::PointClass<decltype(Method)>::Type>
constexpr TPointDescription WorkPoint(std::string_view name, std::string_view meaning)
{
    return { name, TPointKind::Work, {}, &LinkTo<Method, T>, nullptr, meaning, {} };
}

template <auto Method, class T = typename detail::PointClass<decltype(Method)>::Type>
constexpr TPointDescription VarPoint(std::string_view name, std::string_view meaning)
{
    return { name, TPointKind::Var, {}, &LinkTo<Method, T>, nullptr, meaning, {} };
}

template <auto Field, class T = ClassOf<Field>>
constexpr TPointDescription EventPoint(std::string_view name, std::string_view meaning)
{
    return { name, TPointKind::Event, {}, nullptr, &RecordOf<Field, T>, meaning, {} };
}

template <auto Field, class T = ClassOf<Field>>
constexpr TPointDescription DataPoint(std::string_view name, std::string_view meaning)
{
    return { name, TPointKind::Data, {}, nullptr, &RecordOf<Field, T>, meaning, {} };
}

// Stem1 ... StemN, as many as the property `sizedBy` says.
template <auto Field, class T = ClassOf<Field>>
constexpr TPointDescription EventPoints(std::string_view stem, std::string_view sizedBy, std::string_view meaning)
{
    return { stem, TPointKind::Event, sizedBy, nullptr, &ArrayRecordOf<Field, T>, meaning, {} };
}

template <auto Field, class T = ClassOf<Field>>
constexpr TPointDescription DataPoints(std::string_view stem, std::string_view sizedBy, std::string_view meaning)
{
    return { stem, TPointKind::Data, sizedBy, nullptr, &ArrayRecordOf<Field, T>, meaning, {} };
}

template <class T>
void* CreateOn(kol::TPlaceholder* parentPlaceholder)
{
    return new T(parentPlaceholder);
}

template <class T>
void* CreatePlain(kol::TPlaceholder*)
{
    return new T();
}

template <class T>
void DestroyAs(void* component)
{
    delete static_cast<T*>(component);
}

template <class T>
void InitAs(void* component)
{
    static_cast<T*>(component)->Init();
}

template <class T>
TWinVCL* VisualOf(void* component)
{
    return static_cast<T*>(component);
}

// The description of a visual kind: the common properties and event points,
// then its own; constructed on its parent's placeholder and initialised by Init().
template <class T>
TKindDescription Visual(std::string_view word, std::string_view className, std::string_view header,
    std::span<const TPropertyDescription> properties, std::span<const TPointDescription> points,
    std::string_view meaning, TKindRole role = TKindRole::Visual)
{
    TKindDescription d;
    d.Word = word;
    d.ClassName = className;
    d.Header = header;
    d.Role = role;
    d.InitCall = "Init()";
    d.Meaning = meaning;
    d.CommonProperties = CommonVisualProperties();
    d.Properties = properties;
    d.CommonPoints = CommonVisualPoints();
    d.Points = points;
    d.Create = &CreateOn<T>;
    d.Initialise = &InitAs<T>;
    d.Destroy = &DestroyAs<T>;
    d.AsVisual = &VisualOf<T>;
    return d;
}

// The description of a logic kind: no window, constructed plain, no initialisation.
template <class T>
TKindDescription Logic(std::string_view word, std::string_view className, std::string_view header,
    std::span<const TPropertyDescription> properties, std::span<const TPointDescription> points,
    std::string_view meaning)
{
    TKindDescription d;
    d.Word = word;
    d.ClassName = className;
    d.Header = header;
    d.Role = TKindRole::Logic;
    d.Meaning = meaning;
    d.Properties = properties;
    d.Points = points;
    if constexpr (std::is_default_constructible_v<T>)
        d.Create = &CreatePlain<T>;
    d.Destroy = &DestroyAs<T>;
    return d;
}

} // namespace describe

} // namespace kesto
