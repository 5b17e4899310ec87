#pragma once

#include "vcl/qt/QtControl.h"

class QGroupBox;
class QRadioButton;

namespace vcl::qt {

// A group box with one column of radio buttons. Only the checks the user gives are
// reported as picks; checks shown for the control are silent.
class QtRadioGroupPeer : public QtPeer<TRadioGroupPeer> {
public:
    explicit QtRadioGroupPeer(QWidget* parent);
    void SetCaption(const TShownCaption& caption) override;
    void SetName(std::string_view name) override;
    void SetItems(const std::vector<TShownCaption>& items) override;
    void SetChecked(int index) override;
    void FocusItem(int index) override;
    int FocusedItem() const override;
    bool Focused() const override;

private:
    QGroupBox* box_;
    std::vector<QRadioButton*> buttons_;
    bool showing_ = false; // while the checks follow the control, not the user
};

} // namespace vcl::qt
