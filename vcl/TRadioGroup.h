#pragma once

#include "vcl/TWinControl.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TRadioGroupPeer;

// A captioned group of radio buttons in one column. ItemIndex is the chosen item,
// -1 for none. OnClick runs only when the user makes a different item the chosen
// one; setting ItemIndex from code raises nothing.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TForm& owner);
    ~TRadioGroup() override;

    static const TClassInfo& StaticClass();
    const char* ClassName() const override { return "TRadioGroup"; }

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);

    int GetItemIndex() const { return itemIndex_; }
    // Throws std::out_of_range for an index below -1 or past the last item.
    void SetItemIndex(int index);
    TProperty<TRadioGroup, int, &TRadioGroup::GetItemIndex, &TRadioGroup::SetItemIndex> ItemIndex{
        this};

    TNotifyEvent OnClick;

private:
    void UserChose(int index);

    std::unique_ptr<TRadioGroupPeer> peer_;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    bool updating_ = false; // set while the program moves the check itself
};

} // namespace vcl
