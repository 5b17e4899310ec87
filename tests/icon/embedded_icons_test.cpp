// The program carries each icon file's pixels under the name the window asks for: a file
// built in under another size's name would show up blurred or cropped, and nothing else
// would tell.

#include "vcl/Resources.h"
#include "vcl/qt/QtBuiltInImage.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <string_view>

namespace {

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
        ASSERT_EQ(data.substr(0, 8), "RGB32OPQ") << c.name << " is built in as opaque pixels";
        const QImage shown = vcl::qt::BuiltInImage(data);
        ASSERT_FALSE(shown.isNull()) << c.name << ": its size and its pixels disagree";
        EXPECT_EQ(reinterpret_cast<const char*>(shown.constBits()), data.data() + 16)
            << c.name << " is shown from the program's own pages";
        EXPECT_EQ(shown.size(), image.size()) << c.name;
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) == image)
            << c.name << " is not " << c.file;
    }
}

} // namespace
