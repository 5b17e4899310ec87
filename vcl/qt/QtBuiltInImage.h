#pragma once

#include <QImage>

#include <string_view>

namespace vcl::qt {

// A built-in image: raw pixels as resources/icon_pixels.cpp writes them, wrapped where they
// lie (never copied); a null image for anything else, which the build never embeds.
QImage BuiltInImage(std::string_view data);

} // namespace vcl::qt
