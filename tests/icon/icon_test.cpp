// Decodes the committed icon files independently of make_icons.py and checks every pixel
// against the picture: a black plus (columns and rows 10..21) on four red corner squares,
// at 32 pixels and, exactly scaled, at the desktop's larger sizes.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kSize = 32;

// A default Rgba is transparent, so a pixel that no decoder painted matches neither kBlack nor
// kRed and fails the comparison.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0; // a = 0: nothing painted there
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};

std::string toString(Rgba c) {
    std::ostringstream s;
    s << '(' << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ", alpha " << int(c.a) << ')';
    return s.str();
}

// Written from the description of the picture, not from the generator's constants: at
// `size` pixels a pixel is black when its centre falls on a bar of the 32-pixel picture,
// 10 <= (i + 0.5) * 32 / size < 22, here in whole numbers.
Rgba expectedPixel(int x, int y, int size) {
    // Both sides of the inequality are multiplied by 2 * size, so no rounding can move an edge. At
    // size 48 the limits are 960 and 2112: i = 14 gives 928 and is off the bar, 15 gives 992 and
    // is on, 32 gives 2080 and is on, 33 gives 2144 and is off. The bar is 18 pixels wide, which
    // is 12 scaled by 1.5.
    auto onBar = [size](int i) {
        const int centre = (2 * i + 1) * kSize; // (i + 0.5) * 32, doubled to stay whole
        return centre >= 2 * 10 * size && centre < 2 * 22 * size;
    };
    return onBar(x) || onBar(y) ? kBlack : kRed;
}

// A square picture stored row by row from the top left; each decoder turns its file's own row
// order into this one.
struct Image {
    explicit Image(int n = kSize) : size(n), px(std::size_t(n * n)) {}
    int size;
    std::vector<Rgba> px;
    // There is no range check here: x and y must lie in 0..size-1, and an x that is too large
    // would land silently in a later row.
    Rgba& at(int x, int y) { return px[std::size_t(y * size + x)]; }
    Rgba at(int x, int y) const { return px[std::size_t(y * size + x)]; }
};

using Bytes = std::vector<std::uint8_t>;

// The pixel test catches this exception to report it with the file's name, and the rasteriser test
// expects exactly this type, so a refusal must stay a std::runtime_error.
[[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error(why);
}

Bytes readResource(const std::string& name) {
    const std::string path = std::string(GLASGOW_RESOURCES_DIR) + "/" + name;
    // Binary mode matters on Windows, where text mode would turn CR LF pairs into LF and so damage
    // the PNG signature and the image data.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot open " + path);
    // Stream buffer iterators take every byte; istream_iterator would skip those that look like
    // white space. An empty file gives an empty vector, which each decoder then refuses.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bounds-checked little/big-endian reads, so a truncated file fails instead of crashing.
unsigned readUnsigned(const Bytes& d, std::size_t off, int n, bool bigEndian) {
    // The whole field is checked before its first byte is read, so a field that straddles the end
    // of the file fails too.
    if (off + std::size_t(n) > d.size())
        fail("read past end of file at offset " + std::to_string(off));
    unsigned v = 0;
    for (int i = 0; i < n; ++i) {
        // The most significant byte is taken first in either order; for little-endian that is the
        // one at the far end. The bytes 28 00 00 00 (hex) are read from offset 3 down to 0 and
        // give 40. A field may have at most 4 bytes, or the shift would push the top ones out of
        // v.
        const std::size_t at = bigEndian ? off + std::size_t(i) : off + std::size_t(n - 1 - i);
        v = (v << 8) | d[at];
    }
    return v;
}
// Byte order means nothing for one byte; going through readUnsigned brings the bounds check.
unsigned le8(const Bytes& d, std::size_t off) {
    return readUnsigned(d, off, 1, false);
}
unsigned le16(const Bytes& d, std::size_t off) {
    return readUnsigned(d, off, 2, false);
}
unsigned le32(const Bytes& d, std::size_t off) {
    return readUnsigned(d, off, 4, false);
}
unsigned be32(const Bytes& d, std::size_t off) {
    return readUnsigned(d, off, 4, true);
}

// ---- ICO -------------------------------------------------------------------------------

// Standard 16-colour Windows palette as (r, g, b), in index order.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kVgaPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

constexpr std::size_t kIcoDirSize = 6, kIcoEntrySize = 16, kBmpHeaderSize = 40;
constexpr std::size_t kXorStride = kSize / 2; // 4 bpp, already a multiple of 4 bytes
constexpr std::size_t kAndStride = 4;         // 32 one-bit pixels
// Header, palette, colour rows and mask rows: 40 + 64 + 512 + 128 = 744 bytes. With the 6-byte
// directory and its one 16-byte entry in front, the file comes to 766.
constexpr std::size_t kIcoImageSize =
    kBmpHeaderSize + 16 * 4 + kXorStride * kSize + kAndStride * kSize;

// Reads the offset stored in the first directory entry, at byte 18 of the file, rather than
// assuming that the image follows at once; the header test is what pins it to 22.
std::size_t icoImageOffset(const Bytes& d) {
    return le32(d, kIcoDirSize + 12);
}

// Header fields are checked in their own test; this decodes whatever 4-bpp bitmap is there.
// AND-mask bits set become transparent pixels, which the pixel comparison then rejects.
Image decodeIco(const Bytes& d) {
    const std::size_t img = icoImageOffset(d);
    // The nibble arithmetic below holds for 4 bits per pixel only; another depth would decode into
    // nonsense colours instead of a clear message.
    if (le16(d, img + 14) != 4)
        fail("ICO bitmap is not 4 bits per pixel");
    // The bitmap header begins with its own length, so the palette is found by what the file says.
    // With the image at 22 and a 40-byte header, the palette is at 62, the colour rows at 126 and
    // the mask at 638.
    const std::size_t palette = img + le32(d, img);
    const std::size_t xorAt = palette + 16 * 4;
    const std::size_t andAt = xorAt + kXorStride * kSize;
    Image out;
    for (int y = 0; y < kSize; ++y) {
        // The top row of the picture is the last one stored: y = 0 reads row 31, whose colours
        // start 31 * 16 = 496 bytes after xorAt. The mask rows run the same way.
        const std::size_t row = std::size_t(kSize - 1 - y); // bottom-up
        for (int x = 0; x < kSize; ++x) {
            const unsigned byte = le8(d, xorAt + row * kXorStride + std::size_t(x / 2));
            // Two pixels share a byte, the left one in the high half. The index cannot exceed 15,
            // so it stays within the 16 palette entries.
            const unsigned index = x % 2 == 0 ? byte >> 4 : byte & 0xF;
            const std::size_t q = palette + 4 * index; // stored as B, G, R, 0
            const unsigned andByte = le8(d, andAt + row * kAndStride + std::size_t(x / 8));
            // The leftmost of the eight pixels in a mask byte is its top bit: x = 10 is bit 5 of
            // the row's second byte.
            const bool transparent = (andByte >> (7 - x % 8)) & 1;
            out.at(x, y) = {std::uint8_t(le8(d, q + 2)), std::uint8_t(le8(d, q + 1)),
                            std::uint8_t(le8(d, q)), std::uint8_t(transparent ? 0 : 255)};
        }
    }
    return out;
}

// The checks do not stop at the first difference, so one run lists every wrong field; only a read
// past the end of the file throws and cuts the test short.
TEST(IcoFile, HeaderDescribesOne32x32SixteenColourImageWithTheStandardPalette) {
    const Bytes d = readResource("mainicon.ico");
    // ICONDIR
    EXPECT_EQ(le16(d, 0), 0u) << "reserved";
    EXPECT_EQ(le16(d, 2), 1u) << "type must be icon";
    EXPECT_EQ(le16(d, 4), 1u) << "image count";
    // ICONDIRENTRY
    const std::size_t e = kIcoDirSize;
    EXPECT_EQ(le8(d, e + 0), 32u) << "width";
    EXPECT_EQ(le8(d, e + 1), 32u) << "height";
    EXPECT_EQ(le8(d, e + 2), 16u) << "bColorCount";
    EXPECT_EQ(le8(d, e + 3), 0u) << "reserved";
    EXPECT_EQ(le16(d, e + 4), 1u) << "wPlanes";
    EXPECT_EQ(le16(d, e + 6), 4u) << "wBitCount";
    EXPECT_EQ(le32(d, e + 8), kIcoImageSize) << "dwBytesInRes";
    const std::size_t img = icoImageOffset(d);
    EXPECT_EQ(img, kIcoDirSize + kIcoEntrySize) << "image follows the single entry";
    EXPECT_EQ(d.size(), img + kIcoImageSize) << "file size";
    // BITMAPINFOHEADER
    EXPECT_EQ(le32(d, img + 0), kBmpHeaderSize) << "biSize";
    EXPECT_EQ(le32(d, img + 4), 32u) << "biWidth";
    EXPECT_EQ(le32(d, img + 8), 64u) << "biHeight covers XOR and AND bitmaps";
    EXPECT_EQ(le16(d, img + 12), 1u) << "biPlanes";
    EXPECT_EQ(le16(d, img + 14), 4u) << "biBitCount";
    EXPECT_EQ(le32(d, img + 16), 0u) << "biCompression must be BI_RGB";
    // Zero stands for the full palette of the bit depth, 2^4 = 16 entries, so both values describe
    // the same file.
    const unsigned used = le32(d, img + 32);
    EXPECT_TRUE(used == 0 || used == 16) << "biClrUsed " << used;
    // Palette, stored as B, G, R, reserved
    const std::size_t p = img + kBmpHeaderSize;
    // The table holds red, green, blue and the file blue, green, red, which is why c[0] is
    // compared with the byte at + 2.
    for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
        const auto& c = kVgaPalette[i];
        EXPECT_EQ(le8(d, p + 4 * i + 2), c[0]) << "palette " << i << " red";
        EXPECT_EQ(le8(d, p + 4 * i + 1), c[1]) << "palette " << i << " green";
        EXPECT_EQ(le8(d, p + 4 * i + 0), c[2]) << "palette " << i << " blue";
        EXPECT_EQ(le8(d, p + 4 * i + 3), 0u) << "palette " << i << " reserved";
    }
}

// ---- PNG -------------------------------------------------------------------------------

int paeth(int a, int b, int c) {
    // Picks whichever of left, above and above-left is nearest to a + b - c. With a = 3, b = 9, c
    // = 4 the estimate is 8, the distances are 5, 1 and 4, and b is returned.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // On a tie a comes before b and b before c. The encoder used the same order, so changing it
    // would decode some bytes wrongly.
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Only a size x size image is accepted, so a file of the wrong size fails here.
Image decodePng(const Bytes& d, int size) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (d.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), d.begin()))
        fail("not a PNG signature");
    std::size_t off = 8;
    Bytes idat;
    int channels = 0;
    bool ended = false;
    // Each pass handles one chunk: 4 bytes of length, 4 of type, the data and 4 of CRC, hence the
    // 12 + len. Only IEND ends the loop; a file without it runs out of bytes and fails in be32 or
    // at the length check.
    while (!ended) {
        const std::size_t len = be32(d, off);
        if (off + 12 + len > d.size())
            fail("PNG chunk runs past end of file");
        const std::string type(d.begin() + std::ptrdiff_t(off + 4),
                               d.begin() + std::ptrdiff_t(off + 8));
        // The CRC covers the type and the data but not the length, so it starts 4 bytes into the
        // chunk and runs for len + 4.
        const std::uint8_t* body = d.data() + off + 4;
        const auto crc = std::uint32_t(crc32(0, body, uInt(len + 4)));
        if (crc != be32(d, off + 8 + len))
            fail("PNG CRC mismatch in " + type);
        const std::size_t data = off + 8;
        // Offset 8 is the first chunk after the signature. Having IHDR there means channels is set
        // before any image data is collected.
        if (off == 8 && type != "IHDR")
            fail("PNG does not start with IHDR");
        if (type == "IHDR") {
            // The size is compared with the expected one before the buffers are allocated, so
            // their size follows from the caller's number and not from the file's.
            if (len != 13 || be32(d, data) != unsigned(size) || be32(d, data + 4) != unsigned(size))
                fail("PNG is not " + std::to_string(size) + "x" + std::to_string(size));
            const unsigned depth = le8(d, data + 8), colour = le8(d, data + 9);
            if (depth != 8 || (colour != 2 && colour != 6))
                fail("PNG is not 8-bit RGB or RGBA");
            // Interlaced data would arrive in several passes, which the row loop below does not
            // model.
            if (le8(d, data + 10) != 0 || le8(d, data + 11) != 0 || le8(d, data + 12) != 0)
                fail("PNG uses unknown compression/filter or interlacing");
            channels = colour == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of a single zlib stream that may be cut at any byte, so
            // they are joined before inflating.
            idat.insert(idat.end(), d.begin() + std::ptrdiff_t(data),
                        d.begin() + std::ptrdiff_t(data + len));
        } else if (type == "tRNS") {
            // This chunk counts as optional by its lower-case first letter and would otherwise be
            // passed over, and an RGB file with transparent pixels would decode as fully opaque.
            fail("PNG has a transparency chunk");
        } else if (type == "IEND") {
            ended = true;
        } else if (type[0] >= 'A' && type[0] <= 'Z') {
            // An upper-case first letter marks a chunk that a decoder must understand. PLTE is
            // refused here as well, while optional ones such as tEXt are skipped once their CRC
            // has been checked.
            fail("PNG has unknown critical chunk " + type);
        }
        off += 12 + len;
    }
    if (off != d.size())
        fail("data after PNG IEND");
    if (channels == 0 || idat.empty())
        fail("PNG lacks IHDR or IDAT");

    const std::size_t stride = std::size_t(size * channels);
    // Every row has one filter byte in front of its pixels: 32 RGB pixels take 97 bytes, and 32
    // such rows 3104.
    const std::size_t expected = (stride + 1) * std::size_t(size);
    Bytes raw(expected + 1); // one spare byte so surplus data shows up as a size mismatch
    uLongf rawLen = uLongf(raw.size());
    // On success rawLen becomes the number of bytes written. For 3104 expected bytes, a stream one
    // byte too long gives 3105, a longer one does not fit and returns an error, and a short one
    // gives less.
    const int rc = uncompress(raw.data(), &rawLen, idat.data(), uLong(idat.size()));
    if (rc != Z_OK || rawLen != expected)
        fail("PNG image data does not inflate to " + std::to_string(size) + " rows of " +
             std::to_string(size) + " pixels");

    // The row above the first counts as all zeros. Both vectors hold bytes with the filter already
    // undone, since the filters predict from those and not from the stored ones.
    Bytes prev(stride, 0), cur(stride);
    Image out(size);
    for (int y = 0; y < size; ++y) {
        const std::uint8_t* line = raw.data() + std::size_t(y) * (stride + 1);
        const unsigned filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            // a is the same channel one pixel to the left, b the one above and c the one above a.
            // The distance is a whole pixel, 3 or 4 bytes, and the first pixel of a row has zeros
            // on its left.
            const int a = i >= std::size_t(channels) ? cur[i - std::size_t(channels)] : 0;
            const int b = prev[i];
            const int c = i >= std::size_t(channels) ? prev[i - std::size_t(channels)] : 0;
            int pred = 0;
            switch (filter) {
            case 0:
                pred = 0;
                break;
            case 1:
                pred = a;
                break;
            case 2:
                pred = b;
                break;
            case 3:
                // The sum is made in int, so it does not wrap at 256: 200 and 100 give 150.
                pred = (a + b) / 2;
                break;
            case 4:
                pred = paeth(a, b, c);
                break;
            default:
                fail("PNG row " + std::to_string(y) + " has bad filter type");
            }
            // The addition wraps at 256, as the encoder's subtraction did: a stored 250 with a
            // prediction of 10 gives 4.
            cur[i] = std::uint8_t((line[1 + i] + pred) & 0xFF);
        }
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = cur.data() + std::size_t(x * channels);
            out.at(x, y) = {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t(255)};
        }
        // This has to wait until the row is complete, because b and c still read the old row while
        // cur is being filled.
        prev = cur;
    }
    return out;
}

// ---- SVG -------------------------------------------------------------------------------
// Understands exactly what an icon of axis-aligned integer rectangles needs; anything
// else is rejected rather than guessed at, so a richer SVG cannot pass by accident.

using Attributes = std::map<std::string, std::string>;

// These are XML's four white-space characters; std::isspace would accept more and depends on the
// locale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Nothing is copied: the result points into the caller's text and is valid only as long as that
// is.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Parses `name="v" name='v' ...` (the text of a tag after its name).
Attributes parseAttributes(std::string_view s) {
    Attributes out;
    // Each pass cuts one attribute off the front: x="1" y="2" becomes y="2" and then nothing.
    // Trimming first lets trailing spaces end the loop normally.
    for (;;) {
        s = trim(s);
        if (s.empty())
            return out;
        const std::size_t eq = s.find('=');
        if (eq == std::string_view::npos)
            fail("SVG attribute without value: " + std::string(s));
        // The name is everything up to the equals sign, so a stray word joins it: foo x="1" gives
        // the name "foo x", which requireOnly then refuses.
        const std::string name(trim(s.substr(0, eq)));
        s = trim(s.substr(eq + 1));
        if (s.empty() || (s[0] != '"' && s[0] != '\''))
            fail("SVG attribute " + name + " is not quoted");
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        const std::size_t close = s.find(s[0], 1);
        if (close == std::string_view::npos)
            fail("SVG attribute " + name + " is not terminated");
        // emplace leaves an existing entry alone and reports false, which turns a repeated
        // attribute into a failure instead of letting one of the two values win quietly.
        if (name.empty() || !out.emplace(name, std::string(s.substr(1, close - 1))).second)
            fail("SVG attribute name empty or repeated: " + name);
        s.remove_prefix(close + 1);
        if (!s.empty() && !isSpace(s[0]))
            fail("SVG attributes not separated by space");
    }
}

// A fallback makes the attribute optional; std::nullopt makes it required.
int parseCoordinate(const Attributes& a, const std::string& name, std::optional<int> fallback) {
    const auto it = a.find(name);
    if (it == a.end()) {
        if (!fallback)
            fail("SVG rect lacks " + name);
        return *fallback;
    }
    const std::string& v = it->second;
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character it cannot use, so the whole text must have been
    // consumed: "0.5" stops after the 0 and "32px" after the 32, and both are refused. A number
    // too large for int comes back as an error code.
    if (ec != std::errc() || end != v.data() + v.size() || v.empty() || n < 0)
        fail("SVG rect " + name + "=\"" + v + "\" is not a non-negative integer");
    return n;
}

Rgba parseFill(const Attributes& a) {
    const auto it = a.find("fill");
    if (it == a.end())
        return kBlack; // SVG's initial fill
    static const std::map<std::string, Rgba> kColours = {
        {"black", kBlack}, {"#000", kBlack}, {"#000000", kBlack},
        {"red", kRed},     {"#f00", kRed},   {"#ff0000", kRed},
    };
    std::string v = it->second;
    // Only a copy is lowered, so "#FF0000" and "Red" are found while the failure message still
    // quotes the file's own spelling.
    for (char& c : v)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    const auto colour = kColours.find(v);
    if (colour == kColours.end())
        fail("SVG fill \"" + it->second + "\" is not plain black or red");
    return colour->second;
}

// Without this, an attribute such as transform or opacity would be ignored and the picture painted
// as if it were not there. Only names are checked here; the values are left to the caller.
void requireOnly(const Attributes& a, std::initializer_list<std::string_view> allowed,
                 const std::string& element) {
    for (const auto& [name, value] : a) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            fail("SVG <" + element + "> has unsupported attribute " + name);
    }
}

// Walks the text tag by tag and paints each rectangle as it is met, so a later one covers an
// earlier one. Pixels that no rectangle reaches stay transparent.
Image rasteriseSvg(std::string_view s) {
    Image out;
    // inSvg holds only between the opening and closing root tags, while seenSvg stays set, so a
    // second root element is refused and so is a rect after the first root has closed.
    bool inSvg = false, seenSvg = false;
    std::size_t pos = 0;
    while (pos < s.size()) {
        // Anything but white space between two tags, or after the last one, is a failure; once no
        // further tag follows, the loop ends.
        const std::size_t lt = s.find('<', pos);
        if (!trim(s.substr(pos, lt == std::string_view::npos ? s.npos : lt - pos)).empty())
            fail("SVG has text content");
        if (lt == std::string_view::npos)
            break;
        // Comments are taken out before the search for '>', because a comment may contain that
        // character itself.
        if (s.substr(lt, 4) == "<!--") {
            const std::size_t end = s.find("-->", lt + 4);
            if (end == std::string_view::npos)
                fail("SVG comment not terminated");
            pos = end + 3;
            continue;
        }
        // The first '>' ends the tag even inside quotes; the value is then cut off and
        // parseAttributes refuses it as not terminated.
        const std::size_t gt = s.find('>', lt);
        if (gt == std::string_view::npos)
            fail("SVG tag not terminated");
        std::string_view tag = s.substr(lt + 1, gt - lt - 1);
        pos = gt + 1;
        if (tag.size() >= 2 && tag.front() == '?' && tag.back() == '?' &&
            tag.substr(0, 4) == "?xml")
            continue;
        // This is the only closing tag accepted. A rect must close itself, so </rect> ends up
        // among the unsupported elements.
        if (tag == "/svg") {
            if (!inSvg)
                fail("SVG has stray </svg>");
            inSvg = false;
            continue;
        }
        // The slash is dropped before the attributes are parsed, or it would be read as the start
        // of another attribute.
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        if (selfClosing)
            tag.remove_suffix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && !isSpace(tag[nameEnd]))
            ++nameEnd;
        const std::string name(tag.substr(0, nameEnd));
        const Attributes attrs = parseAttributes(tag.substr(nameEnd));
        if (name == "svg" && !seenSvg && !selfClosing) {
            requireOnly(
                attrs, {"xmlns", "version", "viewBox", "width", "height", "shape-rendering"}, name);
            const auto vb = attrs.find("viewBox");
            // The four numbers are compared as text, so "32.0" is refused as well. A missing
            // viewBox yields no words and fails the same way, and rest catches a fifth.
            std::istringstream nums(vb == attrs.end() ? "" : vb->second);
            std::string w[4], rest;
            if (!(nums >> w[0] >> w[1] >> w[2] >> w[3]) || (nums >> rest) || w[0] != "0" ||
                w[1] != "0" || w[2] != "32" || w[3] != "32")
                fail("SVG viewBox is not \"0 0 32 32\"");
            // Without crispEdges a viewer may blend the edges when it scales the picture, and
            // whole red or black pixels would no longer describe what is seen.
            const auto sr = attrs.find("shape-rendering");
            if (sr == attrs.end() || sr->second != "crispEdges")
                fail("SVG root lacks shape-rendering=\"crispEdges\"");
            for (const char* dim : {"width", "height"}) {
                const auto it = attrs.find(dim);
                if (it != attrs.end() && it->second != "32")
                    fail(std::string("SVG ") + dim + " is not 32");
            }
            inSvg = seenSvg = true;
        } else if (name == "rect" && inSvg && selfClosing) {
            requireOnly(attrs, {"x", "y", "width", "height", "fill"}, name);
            const int x = parseCoordinate(attrs, "x", 0), y = parseCoordinate(attrs, "y", 0);
            const int w = parseCoordinate(attrs, "width", std::nullopt);
            const int h = parseCoordinate(attrs, "height", std::nullopt);
            if (x + w > kSize || y + h > kSize)
                fail("SVG rect extends past the 32x32 view");
            const Rgba fill = parseFill(attrs);
            // The far edges are left out: x = 10 with a width of 12 paints columns 10 to 21. A
            // width or height of 0 paints nothing.
            for (int j = y; j < y + h; ++j)
                for (int i = x; i < x + w; ++i)
                    out.at(i, j) = fill;
        } else {
            fail("SVG has unsupported element <" + std::string(tag) + ">");
        }
    }
    // This catches both a document without a root, such as an empty file, and one that stops
    // before </svg>.
    if (!seenSvg || inSvg)
        fail("SVG root element missing or not closed");
    return out;
}

Image decodeSvg(const Bytes& d) {
    return rasteriseSvg(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

// ---- every pixel of every form --------------------------------------------------------

struct IconForm {
    const char* file;
    int size;
    std::function<Image(const Bytes&)> decode;
};

// size is captured by value because the lambda is called long after this function has returned.
// The wrapper gives every form the same one-argument decode.
IconForm png(const char* file, int size) {
    return {file, size, [size](const Bytes& d) { return decodePng(d, size); }};
}

// Names the case in gtest output instead of dumping the struct's bytes.
void PrintTo(const IconForm& form, std::ostream* os) {
    *os << form.file;
}

class IconForms : public ::testing::TestWithParam<IconForm> {};

TEST_P(IconForms, EveryPixelIsTheOpaquePlusOnRed) {
    const IconForm& form = GetParam();
    Image img;
    try {
        img = form.decode(readResource(form.file));
    } catch (const std::exception& e) {
        FAIL() << form.file << ": " << e.what();
    }
    // This must stop the test: the loop runs to form.size, and a smaller image would be read out
    // of range.
    ASSERT_EQ(img.size, form.size) << form.file;
    int wrong = 0;
    for (int y = 0; y < form.size; ++y) {
        for (int x = 0; x < form.size; ++x) {
            const Rgba want = expectedPixel(x, y, form.size);
            if (img.at(x, y) == want)
                continue;
            // Only the first five wrong pixels are described, since a bad 256-pixel file could
            // have 65536 of them; the total is reported after the loop.
            if (++wrong <= 5)
                ADD_FAILURE() << form.file << " pixel (" << x << ',' << y << ") is "
                              << toString(img.at(x, y)) << ", expected " << toString(want);
        }
    }
    EXPECT_EQ(wrong, 0) << "wrong pixels in " << form.file;
}

INSTANTIATE_TEST_SUITE_P(MainIcon, IconForms,
                         ::testing::Values(IconForm{"mainicon.ico", kSize, decodeIco},
                                           png("glasgow.png", kSize),
                                           IconForm{"glasgow.svg", kSize, decodeSvg},
                                           png("glasgow-48.png", 48), png("glasgow-64.png", 64),
                                           png("glasgow-128.png", 128),
                                           png("glasgow-256.png", 256)),
                         [](const auto& form) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so glasgow-48.png becomes glasgow_48_png.
                             std::string n = form.param.file;
                             for (char& c : n)
                                 if (c == '.' || c == '-')
                                     c = '_';
                             return n;
                         });

// The rasteriser must refuse what it does not model, or a wrong SVG could pass.
TEST(SvgRasteriser, RejectsWhatItCannotRenderExactly) {
    const std::string head =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" shape-rendering="crispEdges">)";
    // The transform case uses R"x( as its delimiter because rotate(45) is followed by a quote, and
    // that pair would end a plain R"( string.
    const struct {
        const char* what;
        std::string svg;
    } cases[] = {
        {"fractional coordinate", head + R"(<rect x="0.5" width="32" height="32"/></svg>)"},
        {"unit suffix", head + R"(<rect width="32px" height="32"/></svg>)"},
        {"transform", head + R"x(<rect width="32" height="32" transform="rotate(45)"/></svg>)x"},
        {"rounded corners", head + R"(<rect width="32" height="32" rx="2"/></svg>)"},
        {"opacity", head + R"(<rect width="32" height="32" opacity="0.5"/></svg>)"},
        {"style attribute", head + R"(<rect width="32" height="32" style="fill:red"/></svg>)"},
        {"other colour", head + R"(<rect width="32" height="32" fill="#fe0000"/></svg>)"},
        {"other shape", head + R"(<circle cx="16" cy="16" r="16"/></svg>)"},
        {"group", head + R"(<g><rect width="32" height="32"/></g></svg>)"},
        {"rect outside view", head + R"(<rect x="1" width="32" height="32"/></svg>)"},
        {"missing height", head + R"(<rect width="32"/></svg>)"},
        {"other viewBox",
         R"(<svg viewBox="0 0 64 64" shape-rendering="crispEdges"><rect width="32" height="32"/></svg>)"},
        {"no crispEdges", R"(<svg viewBox="0 0 32 32"><rect width="32" height="32"/></svg>)"},
        {"unclosed root", head + R"(<rect width="32" height="32"/>)"},
        {"text content", head + R"(hello<rect width="32" height="32"/></svg>)"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(rasteriseSvg(c.svg), std::runtime_error) << c.what;
    // A minimal acceptable document, so the rejections above are not all for one reason.
    const Image ok = rasteriseSvg(head + R"(<rect width="32" height="32" fill="red"/></svg>)");
    // The far corner is reached only if the rectangle is painted over its full width and height.
    EXPECT_EQ(ok.at(31, 31), kRed);
}

} // namespace
