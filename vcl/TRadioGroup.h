#pragma once

#include "vcl/TWinControl.h"

#include <string>
#include <vector>

namespace vcl {

// A captioned group of radio buttons in one column. ItemIndex is the chosen item,
// -1 for none. OnClick runs only when the user makes a different item the chosen
// one; setting ItemIndex from code raises nothing.
//
// Its keyboard: Tab stops at one item, the chosen one or else the first; the arrows,
// with Shift or Ctrl too, move round the items and choose the one they land on, as a
// click does. The caption's access key focuses the group; an item's chooses that item.
class TRadioGroup : public TWinControl {
public:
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

protected:
    explicit TRadioGroup(TForm& owner);

    std::unique_ptr<TControlPeer> CreatePeer() override;
    void ShowState() override;
    void Loaded() override;
    void FocusPeer() override;
    bool FocusShown() const override;
    void ShowCaption() override;
    bool KeyDown(Word key, TShiftState shift) override;
    bool AccessKey(Word key) override;

private:
    void UserChose(int index);
    // Makes a different item the chosen one, as the user asks; false when nothing changed.
    bool Take(int index);
    void Clicked();
    // -1 or one of the items.
    bool Holds(int index) const;
    std::string NoItem(int index) const;
    void ShowChoice();
    void ShowItems();

    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

} // namespace vcl
