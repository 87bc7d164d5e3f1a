/*
 * Checks how a data record refers to an object and how that object is shown as text. A record
 * holds an integer handle in IntValue, not a pointer, so TextOf stores the handle through
 * MakeObjectValue and ValueText finds the object again from it. The fakes stand in for the object
 * classes and return fixed numbers. The later tests destroy objects, swap kinds and plant made-up
 * handles to show that a failed lookup gives the text for a missing object.
 */
#include "runtime/Data.h"
#include "runtime/DataObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kesto {
namespace {

class FakeStream : public TStreamObject {
public:
    FakeStream(std::int32_t size, std::int32_t position) : m_size(size), m_position(position) { }
    std::int32_t Size() const override { return m_size; }
    std::int32_t Position() const override { return m_position; }

private:
    std::int32_t m_size;
    std::int32_t m_position;
};

class FakeBitmap : public TBitmapObject {
public:
    FakeBitmap(std::int32_t width, std::int32_t height) : m_width(width), m_height(height) { }
    std::int32_t Width() const override { return m_width; }
    std::int32_t Height() const override { return m_height; }

private:
    std::int32_t m_width;
    std::int32_t m_height;
};

class FakeArray : public TArrayAccess {
public:
    explicit FakeArray(std::int32_t count) : m_count(count) { }
    std::int32_t Count() const override { return m_count; }

private:
    std::int32_t m_count;
};

// Rows and columns need to differ in a test, because the text puts columns first: 2 rows and 3
// columns read as 3x2, and a square matrix would hide a swap.
class FakeMatrix : public TMatrixAccess {
public:
    FakeMatrix(std::int32_t rows, std::int32_t cols) : m_rows(rows), m_cols(cols) { }
    std::int32_t Rows() const override { return m_rows; }
    std::int32_t Cols() const override { return m_cols; }

private:
    std::int32_t m_rows;
    std::int32_t m_cols;
};

// Puts the object into a new record and reads it back by its handle. The object may be null, and
// the kind then decides which text comes out, such as noStream for dkStream.
RefString TextOf(TDataKind kind, TDataObject* object)
{
    TData value;
    MakeObjectValue(value, kind, object);
    return ValueText(value);
}

TEST(DataObjects, ValueTextReadsTheObject)
{
    FakeStream stream(100, 25);
    FakeBitmap bitmap(32, 16);
    FakeArray array(7);
    FakeMatrix matrix(2, 3);
    TTypeInfo info { 5, "TPoint" };
    TTypeDescriptor type(&info);

    EXPECT_EQ(TextOf(dkStream, &stream), "stSize=100, stPosition=25");
    EXPECT_EQ(TextOf(dkBitmap, &bitmap), "bmpSize: 32x16");
    EXPECT_EQ(TextOf(dkArray, &array), "arrCount: 7");
    // Fourth method first, then the third.
    EXPECT_EQ(TextOf(dkMatrix, &matrix), "mtxSize: 3x2");
    EXPECT_EQ(TextOf(dkType, &type), "Name: \"TPoint\", Count: 5");
}

TEST(DataObjects, NoObjectHasItsOwnText)
{
    EXPECT_EQ(TextOf(dkStream, nullptr), "noStream");
    EXPECT_EQ(TextOf(dkBitmap, nullptr), "noBitmap");
    EXPECT_EQ(TextOf(dkArray, nullptr), "noArray");
    EXPECT_EQ(TextOf(dkMatrix, nullptr), "noMatrix");
    EXPECT_EQ(TextOf(dkType, nullptr), "noType");
}

// The general conversions treat an object kind as having no value, so the handle must not leak out
// as a number. ValueText is the call that describes the object.
TEST(DataObjects, ObjectKindsConvertToNothing)
{
    FakeStream stream(1, 2);
    TData value;
    MakeObjectValue(value, dkStream, &stream);
    EXPECT_EQ(ToText(value), "");
    EXPECT_EQ(ToInteger(value), 0);
}

TEST(DataObjects, HandleOfADestroyedObjectFindsNothing)
{
    TData value;
    auto bitmap = std::make_unique<FakeBitmap>(4, 4);
    MakeObjectValue(value, dkBitmap, bitmap.get());
    // The handle is kept apart from the record so that it can be looked up directly after the
    // object is gone.
    std::int32_t handle = value.IntValue;
    EXPECT_NE(handle, 0);
    EXPECT_EQ(ObjectFromHandle(handle), bitmap.get());
    bitmap.reset();
    EXPECT_EQ(ObjectFromHandle(handle), nullptr);
    EXPECT_EQ(ValueText(value), "noBitmap");

    // A new object does not inherit the old handle.
    FakeBitmap next(8, 8);
    // If handles were reused at once, the old record would now show the new 8x8 bitmap.
    EXPECT_NE(next.Handle(), handle);
    EXPECT_EQ(ValueText(value), "noBitmap");
}

TEST(DataObjects, HandleOfTheWrongClassOrUnknownFindsNothing)
{
    FakeStream stream(10, 0);
    TData value;
    // The handle here belongs to a live stream, but the record claims a bitmap. The lookup
    // succeeds and the class check is what turns it into noBitmap.
    MakeObjectValue(value, dkBitmap, &stream);
    EXPECT_EQ(ValueText(value), "noBitmap");
    value.Kind = dkStream;
    EXPECT_EQ(ValueText(value), "stSize=10, stPosition=0");

    // The lowest value is written as a subtraction because 2147483648 does not fit in a 32-bit int
    // before the minus sign is applied.
    for (std::int32_t bogus : { -1, 0x7FFFFFFF, -2147483647 - 1 }) {
        value.IntValue = bogus;
        EXPECT_EQ(ValueText(value), "noStream") << bogus;
    }
}

TEST(DataObjects, HandleIsStablePerObjectAndNonZero)
{
    FakeArray a(1);
    FakeArray b(2);
    std::int32_t first = a.Handle();
    EXPECT_NE(first, 0);
    EXPECT_EQ(a.Handle(), first);
    EXPECT_NE(b.Handle(), first);
}

struct TypeInfoCase {
    std::string name;
    std::uint16_t count;
    std::string text;
};

class TypeInfoTextTest : public testing::TestWithParam<TypeInfoCase> { };

TEST_P(TypeInfoTextTest, NamesAndCounts)
{
    TTypeInfo info { GetParam().count, RefString(GetParam().name) };
    TTypeDescriptor descriptor(&info);
    EXPECT_EQ(TypeInfoText(descriptor), GetParam().text);
}

// The last case passes lengths explicitly, since a plain literal would end at the NUL. Its
// expected text has 20 characters: 7 up to the opening quote, 2 for the name and 11 for the rest.
INSTANTIATE_TEST_SUITE_P(Cases, TypeInfoTextTest,
    testing::Values(
        TypeInfoCase { "", 3, "Name: \"\", Count: 3" },
        TypeInfoCase { "Rec", 0, "Name: \"Rec\", Count: 0" },
        TypeInfoCase { "Rec", 65535, "Name: \"Rec\", Count: 65535" },
        TypeInfoCase { std::string(1, '\0'), 9, "" },
        // Only the lone NUL is special; a NUL inside a longer name is kept.
        TypeInfoCase { std::string("a\0", 2), 1, std::string("Name: \"a\0\", Count: 1", 20) }));

TEST(DataObjects, DescriptorWithoutTypeInformationGivesEmptyText)
{
    // Built without a TTypeInfo, so there is a descriptor but no name or count. This differs from
    // a null object, which gives noType.
    TTypeDescriptor descriptor;
    EXPECT_EQ(TypeInfoText(descriptor), "");
    TData value;
    MakeObjectValue(value, dkType, &descriptor);
    EXPECT_EQ(ValueText(value), "");
}

} // namespace
} // namespace kesto
