/*
 * Builds the text of a schema file in memory: one form, then a button, a counter and a label for
 * each pass of the loop, then the links that join each such three.
 */
#include "bench/support/GeneratedSchema.h"

namespace kesto::bench {

std::string GeneratedSchema(int count)
{
    std::string text = "class = \"TClassSimpleForm_1000000\"\n"
                       "[[component]]\nid = \"Form\"\nkind = \"SimpleForm\"\nWidth = 800\nHeight = 600\n";
    std::string links;
    // Each pass adds three components, so the count rounds up to a multiple of three: 1000 gives
    // 334 passes and 1002 components.
    for (int i = 0; i < count; i += 3) {
        std::string const n = std::to_string(i);
        text += "[[component]]\nid = \"Button" + n + "\"\nkind = \"Button\"\nLeft = " + std::to_string(i % 700)
            + "\nTop = 10\nWidth = 85\nHeight = 24\nCaption = \"Step " + n + "\"\n";
        text += "[[component]]\nid = \"Counter" + n + "\"\nkind = \"Counter\"\nMax = 1000\n";
        text += "[[component]]\nid = \"Label" + n + "\"\nkind = \"Label\"\nLeft = 100\nTop = 40\nCaption = \"0\"\n";
        links += "[[link]]\nfrom = \"Button" + n + ".onPress\"\nto = \"Counter" + n + ".doNext\"\n";
        links += "[[link]]\nfrom = \"Counter" + n + ".onCount\"\nto = \"Label" + n + ".doText\"\n";
    }
    return text + links;
}

} // namespace kesto::bench
