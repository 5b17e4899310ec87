#pragma once

#include "vcl/TControl.h"

#include <memory>

namespace vcl {

class TLabelPeer;

// Static text that sizes itself to its caption, keeping its top-left corner.
class TLabel : public TControl {
public:
    explicit TLabel(TForm& owner);
    ~TLabel() override;

    static const TClassInfo& StaticClass();
    const char* ClassName() const override { return "TLabel"; }

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void CaptionChanged() override;
    void FontChanged() override;

private:
    std::unique_ptr<TLabelPeer> peer_;
};

} // namespace vcl
