#pragma once

#include "vcl/backend/Peers.h"

#include <string_view>

namespace vcl {

// Decodes the first image of a Windows .ico (uncompressed bitmap, 1 to 32 bits
// per pixel, with its AND mask). Throws vcl::Exception on a malformed file.
TIconImage DecodeIcon(std::string_view ico);

} // namespace vcl
