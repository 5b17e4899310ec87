#pragma once

// The program's two windows on the Qt backend, driven with real Qt input: mouse and key
// events sent to the widgets the designs name, as tests/support/QtWidgets.h finds them.

#include "model/ExplorerDriver.h"

#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QtAssessmentDriver : public glasgow_model::ExplorerDriver {
public:
    QtAssessmentDriver();
    ~QtAssessmentDriver() override;
    QtAssessmentDriver(const QtAssessmentDriver&) = delete;
    QtAssessmentDriver& operator=(const QtAssessmentDriver&) = delete;

    void Reset() override;
    void ResetFully() override;
    void Apply(const glasgow_model::UserEvent& event) override;
    glasgow_model::WindowView Observe() override;

private:
    void Start();
    void Stop();
    void FindAbout();
    void ToFront(QWidget* window);
    void ClickOn(QWidget* widget);
    void PointAt(QWidget* widget);
    void PointAtSurface(QWidget* window);
    void SendKey(glasgow_model::Key key);
    QWidget* SpotWidget(glasgow_model::Spot spot) const;

    std::vector<std::string> errors_;
    std::array<int, glasgow_model::GroupCount> clicks_{};
    QWidget* main_ = nullptr;
    QWidget* about_ = nullptr;
    std::array<QWidget*, glasgow_model::GroupCount> groups_{};
    std::array<std::vector<QRadioButton*>, glasgow_model::GroupCount> items_;
    std::array<QWidget*, glasgow_model::ButtonCount> buttons_{};
    std::array<QLabel*, 4> labels_{};
    QWidget* memo_ = nullptr;
    QPoint mainBare_, aboutBare_;
};
