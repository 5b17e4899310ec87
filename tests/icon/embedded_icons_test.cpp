// The program carries each icon file's pixels under the name the window asks for: a file
// built in under another size's name would show up blurred or cropped, and nothing else
// would tell.

#include "vcl/Resources.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

std::uint32_t Number(std::string_view data, std::size_t at) {
    std::uint32_t n = 0;
    for (int b = 3; b >= 0; --b)
        n = n << 8 | static_cast<unsigned char>(data[at + static_cast<std::size_t>(b)]);
    return n;
}

TEST(EmbeddedIcons, EachNameHoldsItsFilePixelForPixel) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"MAINICON", "glasgow.png"},         {"MAINICON_48", "glasgow-48.png"},
        {"MAINICON_64", "glasgow-64.png"},   {"MAINICON_128", "glasgow-128.png"},
        {"MAINICON_256", "glasgow-256.png"},
    };
    for (const auto& c : cases) {
        const vcl::TResource* found = vcl::FindRegistered(c.name);
        ASSERT_NE(found, nullptr) << c.name << " is not built in";
        const QImage image = QImage(QString(GLASGOW_RESOURCES_DIR "/") + c.file)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(image.isNull()) << "cannot read resources/" << c.file;
        const std::string_view data = found->Data;
        ASSERT_EQ(data.substr(0, 8), "RGB32OPQ") << c.name;
        ASSERT_EQ(data.size(), 16 + std::size_t(image.width()) * image.height() * 4) << c.name;
        EXPECT_EQ(Number(data, 8), std::uint32_t(image.width())) << c.name;
        EXPECT_EQ(Number(data, 12), std::uint32_t(image.height())) << c.name;
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(std::memcmp(data.data() + 16 + std::size_t(y) * image.width() * 4,
                                  image.constScanLine(y), std::size_t(image.width()) * 4),
                      0)
                << c.name << " is not " << c.file << " in row " << y;
    }
}

} // namespace
