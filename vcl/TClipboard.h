#pragma once

#include "vcl/TObject.h"

#include <string>

namespace vcl {

// The system's clipboard. Text put on it replaces what it held.
class TClipboard : public TObject {
public:
    void SetAsText(const std::string& text);
};

TClipboard* Clipboard();

} // namespace vcl
