#include "vcl/qt/QtBuiltInImage.h"

#include <cstdint>

namespace vcl::qt {

QImage BuiltInImage(std::string_view data) {
    constexpr std::size_t header = 16;
    const std::string_view kind = data.substr(0, 8);
    // Opaque pixels read the same as ARGB: the format X11 takes a window's icon in, so
    // that nothing converts them on their way there.
    const QImage::Format format = kind == "RGB32OPQ"   ? QImage::Format_ARGB32
                                  : kind == "ARGB32PM" ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_Invalid;
    if (format == QImage::Format_Invalid || data.size() < header)
        return {};
    const auto number = [&data](std::size_t at) {
        std::uint32_t n = 0;
        for (int b = 3; b >= 0; --b)
            n = n << 8 | static_cast<unsigned char>(data[at + static_cast<std::size_t>(b)]);
        return n;
    };
    const std::uint32_t width = number(8), height = number(12);
    if (width > 4096 || height > 4096 || data.size() != header + std::size_t{width} * height * 4)
        return {};
    return QImage(reinterpret_cast<const uchar*>(data.data() + header), static_cast<int>(width),
                  static_cast<int>(height), static_cast<qsizetype>(width) * 4, format);
}

} // namespace vcl::qt
