/*
 * Checks how TData values turn into texts and integers, and how many heap allocations that takes.
 * Most tests are tables: a case struct holds an input with its expected result, and a
 * parameterised test builds a TData from it, converts it and compares. ToText gives the plain
 * text, ValueText a form that shows the kind, through quotes, a trailing ".0" or an "ID: " prefix,
 * and ToInteger a wrapped 32-bit number. The allocation tests come last and need the counting
 * operator new linked into the program; they convert twice and measure the second call only.
 */
#include "runtime/Data.h"
#include "runtime/NumberText.h"

#include "tests/runtime/AllocationCount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kesto {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, which does no harm here because the tests compare the
// converted text or integer, not the double.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct RealTextCase {
    double value;
    std::string text;
};

class RealTextTest : public testing::TestWithParam<RealTextCase> { };

// The text has at most fifteen significant digits, no exponent and no trailing zeros after the
// point. For example, 0.1 + 0.2 is slightly above 0.3, but at fifteen digits it is
// 0.300000000000000, which is written as "0.3". Negative zero loses its sign.
TEST_P(RealTextTest, WritesFifteenDigitsPositionally)
{
    EXPECT_EQ(RealText(GetParam().value), GetParam().text);
}

// Digits past the fifteenth become zeros when they stand before the point: 123456789012345678
// rounds to 123456789012346 and three zeros fill the remaining places. In the ties,
// 1234567890123455 lies midway between ...345 and ...346 as fifteen digits; 346 is even, so the
// result ends in 3460. Rounding 999999999999999.5 carries through all the nines and adds a digit.
// The largest double needs 309 digits, and the smallest has 323 zeros after the point before its
// first digit.
INSTANTIATE_TEST_SUITE_P(Cases, RealTextTest,
    testing::Values(
        RealTextCase { 0.0, "0" },
        RealTextCase { -0.0, "0" },
        RealTextCase { 0.5, "0.5" },
        RealTextCase { 2.0, "2" },
        RealTextCase { 100.0, "100" },
        RealTextCase { -1.25, "-1.25" },
        RealTextCase { -123.456, "-123.456" },
        RealTextCase { 1.0 / 3.0, "0.333333333333333" },
        RealTextCase { 2.0 / 3.0, "0.666666666666667" },
        RealTextCase { 0.1 + 0.2, "0.3" },
        RealTextCase { 1e20, "100000000000000000000" },
        RealTextCase { 1e15, "1000000000000000" },
        RealTextCase { 123456789012345678.0, "123456789012346000" },
        RealTextCase { 0.00001, "0.00001" },
        RealTextCase { 1e-7, "0.0000001" },
        RealTextCase { 0.000123456789012345678, "0.000123456789012346" },
        // Exact ties in the 16th digit go to the even neighbour.
        RealTextCase { 1234567890123455.0, "1234567890123460" },
        RealTextCase { 1234567890123445.0, "1234567890123440" },
        RealTextCase { 100000000000000.5, "100000000000000" },
        RealTextCase { 100000000000001.5, "100000000000002" },
        RealTextCase { 999999999999999.5, "1000000000000000" },
        RealTextCase { -999999999999999.5, "-1000000000000000" },
        // Its shortest form ends in a 5, but the double lies just below the tie.
        RealTextCase { 0.1234567890123455, "0.123456789012345" },
        RealTextCase { 5e-324, "0." + std::string(323, '0') + "494065645841247" },
        RealTextCase { std::numeric_limits<double>::max(), "179769313486232" + std::string(294, '0') },
        // The longest texts there are, sign included.
        RealTextCase { -5e-324, "-0." + std::string(323, '0') + "494065645841247" },
        RealTextCase { -std::numeric_limits<double>::max(), "-179769313486232" + std::string(294, '0') },
        RealTextCase { NaN, "NAN" },
        RealTextCase { Inf, "INF" },
        RealTextCase { -Inf, "-INF" }));

struct TextToIntegerCase {
    std::string text;
    std::int32_t value;
};

class StringToIntegerTest : public testing::TestWithParam<TextToIntegerCase> { };

// One optional sign is accepted, then digits up to the first other character; leading blanks are
// not skipped, and a text without leading digits gives 0. Overflow wraps instead of failing:
// "4294967297" is 2^32 + 1, so it gives 1, and with a minus sign it gives -1.
TEST_P(StringToIntegerTest, ParsesLeadingDigitsModulo2To32)
{
    TData value;
    MakeText(value, GetParam().text);
    // The quotes in the message make a leading blank or an empty text visible when a case fails.
    EXPECT_EQ(ToInteger(value), GetParam().value) << "text: '" << GetParam().text << "'";
}

// The smallest integer is written as -2147483647 - 1 because 2147483648 does not fit an int
// literal. The text with an embedded NUL is split into two literals, since "\034" would be read as
// a single octal escape, and it passes its length of 5 because a plain C string would end at the
// NUL. Parsing stops at that NUL, hence 12.
INSTANTIATE_TEST_SUITE_P(Cases, StringToIntegerTest,
    testing::Values(
        TextToIntegerCase { "42", 42 },
        TextToIntegerCase { "-7", -7 },
        TextToIntegerCase { "+3", 3 },
        TextToIntegerCase { "007", 7 },
        TextToIntegerCase { "12abc", 12 },
        TextToIntegerCase { "1 2", 1 },
        TextToIntegerCase { " 5", 0 },
        TextToIntegerCase { "", 0 },
        TextToIntegerCase { "abc", 0 },
        TextToIntegerCase { "-0", 0 },
        TextToIntegerCase { "+", 0 },
        TextToIntegerCase { "-", 0 },
        TextToIntegerCase { "--1", 0 },
        TextToIntegerCase { "+-1", 0 },
        TextToIntegerCase { "2147483647", 2147483647 },
        TextToIntegerCase { "2147483648", -2147483647 - 1 },
        TextToIntegerCase { "-2147483648", -2147483647 - 1 },
        TextToIntegerCase { "4294967295", -1 },
        TextToIntegerCase { "4294967296", 0 },
        TextToIntegerCase { "4294967297", 1 },
        TextToIntegerCase { "-4294967297", -1 },
        TextToIntegerCase { "99999999999999999999", 1661992959 },
        TextToIntegerCase { std::string("12\0" "34", 5), 12 },
        TextToIntegerCase { "\xD9\xA1", 0 }, // a non-ASCII digit is no digit
        TextToIntegerCase { "1.9", 1 }));

struct RealToIntegerCase {
    double value;
    std::int32_t result;
};

class RealToIntegerTest : public testing::TestWithParam<RealToIntegerCase> { };

// The real is first rounded to a 64-bit integer and then cut to its low 32 bits, read as signed.
// So 4294967297.4 becomes 4294967297, which is 2^32 + 1, and gives 1. Saturating at the 32-bit
// limits would fail these cases.
TEST_P(RealToIntegerTest, RoundsTiesToEvenAndKeepsTheLow32Bits)
{
    TData value;
    MakeReal(value, GetParam().value);
    EXPECT_EQ(ToInteger(value), GetParam().result) << "real: " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, RealToIntegerTest,
    testing::Values(
        RealToIntegerCase { 0.5, 0 },
        RealToIntegerCase { 1.5, 2 },
        RealToIntegerCase { 2.5, 2 },
        RealToIntegerCase { 3.5, 4 },
        RealToIntegerCase { -0.5, 0 },
        RealToIntegerCase { -1.5, -2 },
        RealToIntegerCase { -2.5, -2 },
        RealToIntegerCase { -0.0, 0 },
        RealToIntegerCase { 2.4999999999999996, 2 },
        RealToIntegerCase { 2.5000000000000004, 3 },
        RealToIntegerCase { 0.49999999999999994, 0 },
        RealToIntegerCase { 1e-300, 0 },
        RealToIntegerCase { 2147483647.0, 2147483647 },
        RealToIntegerCase { 2147483648.0, -2147483647 - 1 },
        RealToIntegerCase { 4294967296.0, 0 },
        RealToIntegerCase { 4294967297.4, 1 },
        RealToIntegerCase { -4294967297.0, -1 },
        RealToIntegerCase { 4611686020574871552.0, -2147483647 - 1 }, // 2^62 + 2^31
        RealToIntegerCase { 4503599627370497.0, 1 },                  // 2^52 + 1, already whole
        RealToIntegerCase { 9223372036854774784.0, -1024 },           // largest double below 2^63
        // No 64-bit result, so 0: finite values from 2^63 up and below -2^63,
        // as well as the infinities and NaN.
        RealToIntegerCase { 9223372036854775808.0, 0 },
        RealToIntegerCase { -9223372036854777856.0, 0 },
        RealToIntegerCase { 1e300, 0 },
        RealToIntegerCase { -1e300, 0 },
        RealToIntegerCase { Inf, 0 },
        RealToIntegerCase { -Inf, 0 },
        RealToIntegerCase { NaN, 0 }));

// The three fields convert to different numbers, 77, 123 and 4, so a wrong result also tells which
// field was read. Kind is set directly because the Make functions used elsewhere here tie the kind
// to one field.
TData ValueOfKind(std::uint8_t kind)
{
    TData value;
    value.Kind = kind;
    value.IntValue = 77;
    value.StrValue = "123";
    value.RealValue = 4.0;
    return value;
}

struct KindConversionCase {
    std::uint8_t kind;
    std::string text;
    std::int32_t integer;
    std::string valueText;
};

class KindConversionTest : public testing::TestWithParam<KindConversionCase> { };

// Every field is filled, so a conversion that reads the wrong one shows.
TEST_P(KindConversionTest, ReadsOnlyTheFieldOfTheKind)
{
    TData value = ValueOfKind(GetParam().kind);
    EXPECT_EQ(ToText(value), GetParam().text);
    EXPECT_EQ(ToInteger(value), GetParam().integer);
    EXPECT_EQ(ValueText(value), GetParam().valueText);
}

// An object gives an empty text and 0, yet ValueText shows its RealValue as the identifier. The
// codes without a conversion give empty texts and 0 rather than an error, even though all the
// fields hold data.
INSTANTIATE_TEST_SUITE_P(Cases, KindConversionTest,
    testing::Values(
        KindConversionCase { dkNull, "", 0, "NULL" },
        KindConversionCase { dkInteger, "77", 77, "77" },
        KindConversionCase { dkString, "123", 123, "\"123\"" },
        KindConversionCase { dkReal, "4", 4, "4.0" },
        KindConversionCase { dkBreak, "", 0, "BREAK" },
        KindConversionCase { dkObject, "", 0, "ID: 4" },
        KindConversionCase { dkData, "", 0, "" },
        KindConversionCase { dkCombo, "", 0, "" },
        KindConversionCase { dkStrList, "", 0, "" },
        KindConversionCase { dkIcon, "", 0, "" },
        KindConversionCase { dkColor, "", 0, "" },
        KindConversionCase { dkScript, "", 0, "" },
        KindConversionCase { dkWave, "", 0, "" },
        KindConversionCase { dkComboEx, "", 0, "" },
        KindConversionCase { dkFont, "", 0, "" },
        KindConversionCase { dkJpeg, "", 0, "" },
        KindConversionCase { dkMenu, "", 0, "" },
        KindConversionCase { dkCode, "", 0, "" },
        KindConversionCase { 23, "", 0, "" },
        KindConversionCase { 0x7F, "", 0, "" },
        // A marked Kind is a code outside the table.
        KindConversionCase { dkNull | ForwardMark, "", 0, "" },
        KindConversionCase { dkInteger | ForwardMark, "", 0, "" },
        KindConversionCase { dkString | ForwardMark, "", 0, "" },
        KindConversionCase { dkReal | ForwardMark, "", 0, "" },
        KindConversionCase { dkBreak | ForwardMark, "", 0, "" }));

// ToText and ValueText agree for integers, unlike for strings and reals. The last pair matters
// because -2147483648 has no positive counterpart in 32 bits, so negating it as an int before
// writing the digits would overflow.
TEST(IntegerText, WritesSignAndDigitsOnly)
{
    TData value;
    for (auto [n, text] : { std::pair { 0, "0" }, std::pair { -1, "-1" }, std::pair { 1000000, "1000000" },
             std::pair { 2147483647, "2147483647" }, std::pair { -2147483647 - 1, "-2147483648" } }) {
        MakeInteger(value, n);
        EXPECT_EQ(ToText(value), text);
        EXPECT_EQ(ValueText(value), text);
    }
}

struct RealValueTextCase {
    double value;
    std::string text;
};

class RealValueTextTest : public testing::TestWithParam<RealValueTextCase> { };

// The suffix keeps a whole real apart from an integer: real 1 gives "1.0" where integer 1 gives
// "1". It is added only to whole finite values; 0.5 already has a point, and NAN and -INF stay as
// they are.
TEST_P(RealValueTextTest, MarksWholeNumbersWithPointZero)
{
    TData value;
    MakeReal(value, GetParam().value);
    EXPECT_EQ(ValueText(value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealValueTextTest,
    testing::Values(
        RealValueTextCase { 1.0, "1.0" },
        RealValueTextCase { 2.0, "2.0" },
        RealValueTextCase { 0.0, "0.0" },
        RealValueTextCase { -3.0, "-3.0" },
        RealValueTextCase { 0.5, "0.5" },
        RealValueTextCase { 1e-7, "0.0000001" },
        RealValueTextCase { 1e20, "100000000000000000000.0" },
        RealValueTextCase { NaN, "NAN" },
        RealValueTextCase { -Inf, "-INF" }));

// The outer pair of quotes is all that is added, and inner quotes and line breaks are copied
// unchanged. An empty string still gives two quotes, which sets it apart from the kinds whose text
// is empty.
TEST(ValueText, QuotesStringsWithoutEscaping)
{
    TData value;
    MakeText(value, "abc");
    EXPECT_EQ(ValueText(value), "\"abc\"");
    MakeText(value, "");
    EXPECT_EQ(ValueText(value), "\"\"");
    MakeText(value, "say \"hi\"\r\n");
    EXPECT_EQ(ValueText(value), "\"say \"hi\"\r\n\"");
}

// The identifier is kept in RealValue, so it is written like a real but without the ".0" mark:
// 42.0 gives "ID: 42", while a fraction or a sign is still shown.
TEST(ValueText, ObjectIdentifierHasNoPointZero)
{
    TData value;
    value.Kind = dkObject;
    value.RealValue = 42.0;
    EXPECT_EQ(ValueText(value), "ID: 42");
    value.RealValue = -1.5;
    EXPECT_EQ(ValueText(value), "ID: -1.5");
}

TData RealOf(double r)
{
    TData value;
    MakeReal(value, r);
    return value;
}

TData TextOf(std::string const& s)
{
    TData value;
    MakeText(value, s);
    return value;
}

TData IntegerOf(std::int32_t n)
{
    TData value;
    MakeInteger(value, n);
    return value;
}

// Sets the kind without a Make function, for kinds that have no such helper here. The real matters
// only for dkObject in the cases below, where it is the identifier.
TData OfKind(std::uint8_t kind, double real = 0.0)
{
    TData value;
    value.Kind = kind;
    value.RealValue = real;
    return value;
}

// The conversion is a function pointer, so one test body can measure both ToText and ValueText;
// allocations is the exact number expected from one call, not an upper limit.
struct AllocationCase {
    const char* name;
    TData value;
    RefString (*convert)(const TData&);
    std::size_t allocations;
};

// GoogleTest finds this overload through the namespace of its argument and prints the case by
// name; otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(AllocationCase const& c, std::ostream* os)
{
    *os << c.name;
}

class ConversionAllocationTest : public testing::TestWithParam<AllocationCase> { };

// A conversion allocates its result text and nothing on the way there; a text
// it already holds or a fixed text is shared, which allocates nothing.
TEST_P(ConversionAllocationTest, AllocatesOnlyTheResult)
{
    auto const& c = GetParam();
    // The fixed texts are made on their first use.
    RefString const first = c.convert(c.value);
    // Read after the first conversion, so that neither the setup nor the making of a fixed text is
    // included in the difference.
    std::size_t const before = test::AllocationCount();
    RefString const text = c.convert(c.value);
    // The counter does not go down on delete, so a temporary buffer that was allocated and already
    // freed would still show up here.
    EXPECT_EQ(test::AllocationCount() - before, c.allocations);
    EXPECT_EQ(text, first);
}

// The extremes of double show that even a text of over 300 characters is built without a heap
// buffer besides the result. The strings have 100 characters, too long for the usual small-string
// storage, so a copy would be counted: ToText shares the text and needs 0, while ValueText has to
// add quotes and needs 1. The names become part of the test names, so they must be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ConversionAllocationTest,
    testing::Values(
        AllocationCase { "ToTextOfAThird", RealOf(1.0 / 3.0), &ToText, 1 },
        AllocationCase { "ToTextOfTheLargestReal", RealOf(std::numeric_limits<double>::max()), &ToText, 1 },
        AllocationCase { "ToTextOfTheSmallestReal", RealOf(5e-324), &ToText, 1 },
        AllocationCase { "ToTextOfAnInteger", IntegerOf(-2147483647 - 1), &ToText, 1 },
        AllocationCase { "ToTextOfAStringShares", TextOf(std::string(100, 's')), &ToText, 0 },
        AllocationCase { "ToTextOfNull", OfKind(dkNull), &ToText, 0 },
        AllocationCase { "ValueTextOfALongString", TextOf(std::string(100, 's')), &ValueText, 1 },
        AllocationCase { "ValueTextOfAWholeReal", RealOf(2.0), &ValueText, 1 },
        AllocationCase { "ValueTextOfAnObject", OfKind(dkObject, 0.25), &ValueText, 1 },
        AllocationCase { "ValueTextOfNull", OfKind(dkNull), &ValueText, 0 },
        AllocationCase { "ValueTextOfBreak", OfKind(dkBreak), &ValueText, 0 },
        AllocationCase { "ValueTextOfAStreamWithoutObject", OfKind(dkStream), &ValueText, 0 }),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
} // namespace kesto
