#pragma once

#include "vcl/TControl.h"

namespace vcl {

// Static text that sizes itself to its caption, keeping its top-left corner.
class TLabel : public TControl {
public:
    static const TClassInfo& StaticClass();
    const char* ClassName() const override { return "TLabel"; }
    void SetBounds(int left, int top, int width, int height) override;

protected:
    explicit TLabel(TForm& owner);

    std::unique_ptr<TControlPeer> CreatePeer() override;
    void ShowCaption() override;
    void CaptionChanged() override;
    void FontChanged() override;
};

} // namespace vcl
