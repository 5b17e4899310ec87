// The program carries each icon file under the name the window asks for: a file built in
// under another size's name would show up blurred or cropped, and nothing else would tell.

#include "vcl/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

std::string readResource(const std::string& name) {
    std::ifstream in(std::string(GLASGOW_RESOURCES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open resources/" << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EmbeddedIcons, EachNameHoldsItsFileByteForByte) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"MAINICON", "mainicon.ico"},        {"MAINICON_48", "glasgow-48.png"},
        {"MAINICON_64", "glasgow-64.png"},   {"MAINICON_128", "glasgow-128.png"},
        {"MAINICON_256", "glasgow-256.png"},
    };
    for (const auto& c : cases) {
        const vcl::TResource* found = vcl::FindRegistered(c.name);
        ASSERT_NE(found, nullptr) << c.name << " is not built in";
        EXPECT_EQ(found->Source, std::string_view(c.file)) << c.name;
        EXPECT_TRUE(found->Data == readResource(c.file)) << c.name << " is not " << c.file;
    }
}

} // namespace
