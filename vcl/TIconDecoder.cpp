/*
 * Turns the first image of an icon file into ARGB pixels, top row first. DecodeIcon checks the
 * headers, works out where the palette, colour rows and mask rows begin, and then builds one pixel
 * at a time. Its reads all go through TReader, which throws for an offset at or past the end.
 */
#include "vcl/TIconDecoder.h"

#include "vcl/Exceptions.h"

#include <cstdint>

namespace vcl {

namespace {
class TReader {
public:
    explicit TReader(std::string_view data) : data_(data) {}

    std::uint32_t U8(std::size_t at) const { return Byte(at); }
    // Low byte first: bytes 34 12 (hex) give 0x1234.
    std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }

private:
    std::uint32_t Byte(std::size_t at) const {
        if (at >= data_.size())
            throw Exception("icon file is truncated");
        return static_cast<unsigned char>(data_[at]);
    }
    std::string_view data_;
};
} // namespace

TIconImage DecodeIcon(std::string_view ico) {
    TReader r(ico);
    if (r.U16(0) != 0 || r.U16(2) != 1 || r.U16(4) == 0)
        throw Exception("not an icon file");
    // The first directory entry starts at byte 6 and keeps its image's offset 12 bytes in.
    const std::size_t image = r.U32(6 + 12);
    if (r.U32(image) != 40)
        throw Exception("icon image is not an uncompressed bitmap");
    const int width = r.S32(image + 4);
    const int height = r.S32(image + 8) / 2; // the AND mask doubles it
    const unsigned bits = r.U16(image + 14);
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || r.U32(image + 16) != 0)
        throw Exception("unsupported icon image");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        throw Exception("unsupported icon colour depth");

    std::size_t palette = image + 40;
    // A stored count of zero means the full 2^bits colours. Above 8 bits no palette is skipped.
    std::size_t colours = bits <= 8 ? (r.U32(image + 32) ? r.U32(image + 32) : 1u << bits) : 0;
    std::size_t pixels = palette + 4 * colours;
    // Rows are padded to whole 4-byte units: 17 pixels of 4 bits are 68 bits, so 12 bytes, and
    // their mask row takes 4.
    const std::size_t stride = ((width * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((width + 31) / 32) * 4;
    const std::size_t mask = pixels + stride * height;

    TIconImage out{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (int y = 0; y < height; ++y) {
        const std::size_t row = pixels + stride * (height - 1 - y); // bottom-up
        const std::size_t maskRow = mask + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb;
            if (bits <= 8) {
                const std::size_t bit = std::size_t(x) * bits;
                const std::uint32_t byte = r.U8(row + bit / 8);
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 gives bit 4 and
                // shift 0, the low half of the byte.
                const std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index >= colours)
                    throw Exception("icon pixel outside its palette");
                const std::size_t p = palette + 4 * index;
                argb = 0xFF000000u | r.U8(p + 2) << 16 | r.U8(p + 1) << 8 | r.U8(p);
            } else {
                const std::size_t p = row + std::size_t(x) * (bits / 8);
                const std::uint32_t alpha = bits == 32 ? r.U8(p + 3) : 0xFFu;
                argb = alpha << 24 | r.U8(p + 2) << 16 | r.U8(p + 1) << 8 | r.U8(p);
            }
            // A set mask bit clears the whole pixel, whatever its colour or alpha.
            const bool transparent = (r.U8(maskRow + x / 8) >> (7 - x % 8)) & 1u;
            out.Pixels[std::size_t(y) * width + x] = transparent ? 0u : argb;
        }
    }
    return out;
}

} // namespace vcl
