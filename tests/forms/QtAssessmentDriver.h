/*
 * Keeps, for one run, the widgets behind the forms' controls, so that input and observation need
 * no new search. Start fills the lookups, FindAbout completes them later, and the base class
 * reaches the rest through the private overrides.
 */
#pragma once

// The program's two windows on the Qt backend, driven with real Qt input: mouse and key
// events sent to the widgets the designs name, as tests/support/QtWidgets.h finds them.

#include "model/AssessmentDriver.h"

#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <map>
#include <string>
#include <vector>

class QtAssessmentDriver final : public glasgow_model::AssessmentDriver {
public:
    QtAssessmentDriver();
    ~QtAssessmentDriver() override;
    // Each destructor calls Stop on the same global forms, so a copy would stop them a second
    // time.
    QtAssessmentDriver(const QtAssessmentDriver&) = delete;
    QtAssessmentDriver& operator=(const QtAssessmentDriver&) = delete;

    void Apply(const glasgow_model::UserEvent& event) override;

private:
    void Start() override;
    void Stop() override;
    void Settle() override;
    void ToFront(const vcl::TForm& form) override;
    void FindAbout() override;
    std::optional<Shown> ShownOf(const vcl::TControl& control) override;
    bool Checked(int group, int item) override;
    std::string TextOf(const vcl::TControl& label) override;
    std::string ActiveWindow() override;
    std::string Focus() override;
    int OtherWindows() override;
    std::string Clipboard() override;
    void PutBackTheClipboard() override;

    void Know(const vcl::TControl& control, QWidget* widget);
    void ToFront(QWidget* window);
    void ClickOn(QWidget* widget);
    void PointAt(QWidget* widget);
    void PointAtSurface(QWidget* window);
    void SendKey(glasgow_model::Key key);
    QWidget* SpotWidget(glasgow_model::Spot spot) const;

    QWidget* main_ = nullptr;
    QWidget* about_ = nullptr;
    std::array<QWidget*, glasgow_model::GroupCount> groups_{};
    // The inner index is the answer's position in its group, starting at zero, as UserEvent's item
    // gives it.
    std::array<std::vector<QRadioButton*>, glasgow_model::GroupCount> items_;
    // Indexed by the value of Button.
    std::array<QWidget*, glasgow_model::ButtonCount> buttons_{};
    std::array<QLabel*, 4> labels_{};
    QWidget* memo_ = nullptr;
    std::map<const vcl::TControl*, QWidget*> widgets_; // what the observation asks about
    // Bare points of the two windows, reused by PointAtSurface until a control covers them.
    QPoint mainBare_, aboutBare_;
};
