// Build tool: an icon's image as the raw pixels the Qt backend shows without decoding them,
// so that the program decodes no image while it starts.
//   glasgow_icon_pixels IN OUT
// OUT: "RGB32OPQ" for an opaque image, else "ARGB32PM"; width and height as 32-bit
// little-endian numbers; then the rows of pixels as Qt's Format_RGB32 or
// Format_ARGB32_Premultiplied holds them, each a 32-bit number in the build machine's byte
// order. An opaque image is shown from the program's own pages, never copied.
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {
bool Opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glasgow_icon_pixels IN OUT\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "glasgow_icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    const bool opaque = Opaque(image);
    image =
        image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(opaque ? "RGB32OPQ" : "ARGB32PM", 8);
    for (const std::uint32_t n :
         {static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height())})
        for (int shift = 0; shift < 32; shift += 8)
            out.put(static_cast<char>((n >> shift) & 0xff));
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    if (!out) {
        std::fprintf(stderr, "glasgow_icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
