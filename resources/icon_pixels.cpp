// Build tool: an icon's image as the raw pixels the Qt backend shows without decoding them,
// so that the program decodes no image while it starts.
//   glasgow_icon_pixels IN OUT
// OUT: "ARGB32PM", width and height as 32-bit little-endian numbers, then the rows of
// premultiplied ARGB pixels, each a 32-bit number in the build machine's byte order.
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glasgow_icon_pixels IN OUT\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1]))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "glasgow_icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write("ARGB32PM", 8);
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
