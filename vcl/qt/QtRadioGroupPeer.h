#pragma once

#include "vcl/qt/QtControl.h"

#include <QObject>

class QGroupBox;
class QRadioButton;

namespace vcl::qt {

// A group box with one column of radio buttons. Only the user's clicks and arrow
// keys are reported; checking from code is silent.
class QtRadioGroupPeer : public QObject, public TRadioGroupPeer, public QtControl {
public:
    explicit QtRadioGroupPeer(QWidget* parent);
    void SetText(std::string_view text) override;
    void SetName(std::string_view name) override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetChecked(int index) override;
    void SetFocus() override;
    bool Focused() const override;
    std::vector<QWidget*> TabWidgets() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CheckedIndex() const;
    void UpdateTabStop();

    QGroupBox* box_;
    std::vector<QRadioButton*> buttons_;
};

} // namespace vcl::qt
