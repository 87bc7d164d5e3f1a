// A schema's parts: kept in the order they were made, freed the other way round.

#include "bridge/SchemaParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto::testing {
namespace {

std::vector<std::string> g_freed;

// A part that needs the part made before it until its own end, as a control needs its
// parent's placeholder: freeing in the wrong order reads a freed part.
struct TPart {
    TPart(std::string name, const TPart* before)
        : Name(std::move(name))
        , Before(before)
    {
    }
    ~TPart()
    {
        g_freed.push_back(Before ? Name + " after " + Before->Name : Name);
    }
    std::string Name;
    const TPart* Before;
};

struct TOtherPart {
    ~TOtherPart() { g_freed.push_back("other"); }
};

TEST(SchemaParts, FreesEveryPartOnceTheLastMadeFirstWhateverItsType)
{
    g_freed.clear();
    {
        TSchemaParts parts;
        TPart* form = parts.Own(new TPart("form", nullptr));
        TPart* button = parts.Own(new TPart("button", form));
        parts.Own(new TOtherPart());
        parts.Own(new TPart("label", button));
        EXPECT_EQ(parts.Count(), 4);
        EXPECT_TRUE(g_freed.empty());
    }
    EXPECT_EQ(g_freed, (std::vector<std::string> { "label after button", "other", "button after form", "form" }));
}

} // namespace
} // namespace kesto::testing
